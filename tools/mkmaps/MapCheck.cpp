#include "MapLayout.h"

#include "game/td/algorithm/TDGameFindPath.h"

namespace mkmaps {

std::vector<int> unreachableColumns(const MapLayout& layout) {
    // As the battle asks: start in row 0 of the column, prefer that column,
    // the goal row lies just below the field.
    std::vector<int> out;
    const auto cells = layout.blockedCells();
    for (int x = 0; x < kColumns; ++x)
        if (!game::TDGameFindPath::findFallPath(cells, kColumns, layout.height() + 1, x, 0, x)) out.push_back(x);
    return out;
}

} // namespace mkmaps
