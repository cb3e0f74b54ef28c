#pragma once
#include <string>
#include <vector>

namespace game {

// The production credits, shared by the end roll and the gallery's staff
// page. The names belong to this project's own imaginary workshop.
struct Credits {
    struct RollBlock {
        int height;  // from the top of this block to the top of the next
        std::string text;
    };
    struct StaffBlock {
        std::string heading;  // ends in a line break
        double x, y;          // the heading; the lines sit 20 right, 25 down
        std::string lines;
    };

    // The end roll's twelve blocks, in roll order.
    static const std::vector<RollBlock>& staffs();
    // The gallery's eight headings with their lines.
    static const std::vector<StaffBlock>& staffPage();
    // The closing message under the last block.
    static const char* const kMessage;
};

} // namespace game
