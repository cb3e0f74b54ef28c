#pragma once
#include <cstdint>

namespace game {

// One node of the path search. The parent is an index into the search's own
// node list (-1 for the start), so nodes never own one another.
struct TileMapNode {
    TileMapNode(int32_t X, int32_t Y, int32_t Parent) : parent(Parent), x(X), y(Y) {}

    int32_t huristic = 0;  // rows left to the goal row
    int32_t cost = 0;      // steps from the start cell
    int32_t parent = -1;
    int32_t x = 0;
    int32_t y = 0;

    int32_t getScore() const { return cost + huristic; }
};

} // namespace game
