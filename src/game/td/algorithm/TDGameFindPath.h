#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "gx/GxRef.h"
#include "gx/util/GxPoint.h"

namespace game {

// Walking routes of enemies: a best-first search down a grid of cells,
// turned into pixel way points for the path follower.
//
// Cells are row-major (index = y * width + x); a value above 0 blocks.
// The cell list may be shorter than width x height: cells past its end are
// free, so a caller can put the goal row just below its data.
class TDGameFindPath {
public:
    struct Cell {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Cell&) const = default;
    };
    using Route = std::vector<Cell>;
    using Points = std::vector<gx::Ref<gx::GxPoint>>;

    // Way points from (startX, startY) to the goal row (height - 1): at the
    // route's cell centres, with a corner point at each diagonal step when
    // zigZag. Points come from the engine's point pool and belong to the
    // caller. When no route exists the answer is the start cell's centre
    // alone (and a trace line says so): a route is never empty.
    static Points findPath(const std::vector<int32_t>& cells, int32_t width, int32_t height, int32_t startX,
                           int32_t startY, int32_t goalX, int32_t tileSize, bool zigZag = true);

    // The cell route from the start to the first goal-row cell reached, or
    // nothing when no goal-row cell can be reached (or the start lies off
    // the grid). `expanded`, when given, receives the cells in the order the
    // search expanded them.
    static std::optional<Route> findFallPath(const std::vector<int32_t>& cells, int32_t width, int32_t height,
                                             int32_t startX, int32_t startY, int32_t goalX,
                                             std::vector<Cell>* expanded = nullptr);

    // Search grid values: 0 free, 1 blocked, 2 queued or expanded. Cells
    // past the end of the grid read as 0.
    static bool canOpen(const std::vector<int32_t>& grid, int32_t width, int32_t height, int32_t x, int32_t y,
                        int32_t dx, int32_t dy);

    static Points toTDGamePath(const std::vector<int32_t>& cells, const Route& route, int32_t width,
                               int32_t tileSize);
    static Points toTDGamePathNonZigZag(const std::vector<int32_t>& cells, const Route& route, int32_t width,
                                        int32_t tileSize);

    // Every cell of column x below row y, down to the end of the data, is 0.
    static bool canFall(const std::vector<int32_t>& cells, int32_t width, int32_t height, int32_t x, int32_t y);
    // The route with the corner cell of each diagonal step inserted.
    static Route toZigZagPath(const std::vector<int32_t>& cells, const Route& route, int32_t width);

private:
    // The corner cell of the diagonal step c -> d: beside c in the direction
    // of the vertical move when that cell is free, else beside c sideways.
    static Cell corner(const std::vector<int32_t>& cells, const Cell& c, const Cell& d, int32_t width);
};

} // namespace game
