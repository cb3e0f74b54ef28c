/*
 * Finds an enemy's cell route to the bottom row and turns it into pixel way points. findFallPath
 * copies the caller's cells into a search grid of free and blocked cells. It then runs a
 * best-first search from the start, scoring each node by steps taken plus rows left, and stops at
 * the first bottom-row node it expands; parent indices into the node list rebuild the route.
 * findPath wraps this, falls back to the start cell alone, and hands the route to a converter that
 * puts points at cell centres. The zig-zag converter adds a corner point at each diagonal step.
 */
#include "game/td/algorithm/TDGameFindPath.h"

#include <queue>
#include <string>
#include <tuple>

#include "game/td/algorithm/TileMapNode.h"
#include "gx/util/GxTrace.h"

namespace game {

namespace {

// A cell of the caller's list; cells past its end are free (0).
int32_t cellAt(const std::vector<int32_t>& cells, int64_t index) {
    // Negative indices also read as free.
    if (index < 0 || index >= static_cast<int64_t>(cells.size())) return 0;
    return cells[static_cast<size_t>(index)];
}

void mark(std::vector<int32_t>& grid, int64_t index) {
    if (index < 0) return;
    // Marking past the end first grows the grid with free cells, so cells below the caller's data
    // can be queued.
    if (index >= static_cast<int64_t>(grid.size())) grid.resize(static_cast<size_t>(index) + 1, 0);
    grid[static_cast<size_t>(index)] = 2;
}

gx::Ref<gx::GxPoint> centre(const TDGameFindPath::Cell& c, int32_t tileSize) {
    // For cell (2, 3) and tileSize 32 the point is (80, 112).
    return gx::GxPoint::get(c.x * tileSize + tileSize * 0.5, c.y * tileSize + tileSize * 0.5);
}

} // namespace

std::optional<TDGameFindPath::Route> TDGameFindPath::findFallPath(const std::vector<int32_t>& cells, int32_t width,
                                                                  int32_t height, int32_t startX, int32_t startY,
                                                                  int32_t goalX, std::vector<Cell>* expanded) {
    // goalX is not range-checked; it only orders the sideways moves.
    if (width <= 0 || height <= 0 || startX < 0 || startX >= width || startY < 0 || startY >= height)
        return std::nullopt;

    std::vector<int32_t> grid;
    grid.reserve(cells.size());
    // Any positive value blocks; zero and negative values are free.
    for (int32_t v : cells) grid.push_back(v > 0 ? 1 : 0);
    const int32_t goalY = height - 1;

    // The open list is expanded lowest score first and, among equal scores,
    // in the order the nodes were queued (a stable re-sort before every
    // expansion gives exactly this order, since scores never change).
    std::vector<TileMapNode> nodes;
    using Entry = std::tuple<int32_t, int32_t>;  // score, node index (= queue order)
    // A min-heap on (score, index): equal scores pop in the order nodes were queued, since each
    // new node's index is larger.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    nodes.emplace_back(startX, startY, -1);
    open.emplace(0, 0);

    while (!open.empty()) {
        const int32_t ni = std::get<1>(open.top());
        open.pop();
        // A copy, not a reference: the push_back below may reallocate nodes.
        const TileMapNode n = nodes[static_cast<size_t>(ni)];
        if (expanded) expanded->push_back({n.x, n.y});
        // The goal test happens when a node is expanded, not when it is queued.
        if (n.y == goalY) {
            Route route;
            // Parent indices lead back to the start, whose parent is -1; the cells are collected
            // goal-first and then reversed.
            for (int32_t i = ni; i >= 0; i = nodes[static_cast<size_t>(i)].parent)
                route.push_back({nodes[static_cast<size_t>(i)].x, nodes[static_cast<size_t>(i)].y});
            return Route(route.rbegin(), route.rend());
        }
        // The start cell is marked here; every other cell was already marked when it was queued.
        mark(grid, static_cast<int64_t>(n.y) * width + n.x);

        int32_t dxs[3];
        // Moves toward goalX come first, then straight, then away: with goalX 5 and n.x 2 the
        // order is 1, 0, -1. Since ties pop in queue order, this order breaks ties.
        if (goalX < n.x) {
            dxs[0] = -1, dxs[1] = 0, dxs[2] = 1;
        } else if (goalX > n.x) {
            dxs[0] = 1, dxs[1] = 0, dxs[2] = -1;
        } else {
            dxs[0] = 0, dxs[1] = -1, dxs[2] = 1;
        }
        // Within each column step, up is tried before down and level last.
        static constexpr int32_t dys[3] = {-1, 1, 0};
        for (int32_t dx : dxs) {
            for (int32_t dy : dys) {
                if (dx == 0 && dy == 0) continue;
                if (!canOpen(grid, width, height, n.x, n.y, dx, dy)) continue;
                TileMapNode c(n.x + dx, n.y + dy, ni);
                // Diagonal steps cost 1 like straight ones. Example: with height 10, a child on
                // row 1 after one step scores 1 + 8 = 9.
                c.huristic = goalY - c.y;
                c.cost = n.cost + 1;
                // Marking at queue time means each cell enters the open list at most once.
                mark(grid, static_cast<int64_t>(c.y) * width + c.x);
                nodes.push_back(c);
                open.emplace(c.getScore(), static_cast<int32_t>(nodes.size() - 1));
            }
        }
    }
    return std::nullopt;
}

bool TDGameFindPath::canOpen(const std::vector<int32_t>& grid, int32_t width, int32_t height, int32_t x, int32_t y,
                             int32_t dx, int32_t dy) {
    const int32_t nx = x + dx, ny = y + dy;
    if (nx < 0 || nx >= width || ny < 0 || ny >= height) return false;
    // A diagonal is refused only when both cells beside the step read 1; a cell already marked 2
    // does not stop the cut.
    if (dx != 0 && dy != 0) {
        const int64_t vertical = static_cast<int64_t>(y + dy) * width + x;
        const int64_t horizontal = static_cast<int64_t>(y) * width + x + dx;
        if (cellAt(grid, vertical) == 1 && cellAt(grid, horizontal) == 1) return false;
    }
    // The target must still read 0: neither blocked nor queued.
    return cellAt(grid, static_cast<int64_t>(ny) * width + nx) == 0;
}

TDGameFindPath::Cell TDGameFindPath::corner(const std::vector<int32_t>& cells, const Cell& c, const Cell& d,
                                            int32_t width) {
    // This reads the caller's cells, not the search grid. For c (2, 3) and d (3, 4), cell (2, 4)
    // is taken when it is 0, else (3, 3).
    if (cellAt(cells, static_cast<int64_t>(d.y) * width + c.x) == 0) return {c.x, d.y};
    return {d.x, c.y};
}

TDGameFindPath::Points TDGameFindPath::toTDGamePath(const std::vector<int32_t>& cells, const Route& route,
                                                    int32_t width, int32_t tileSize) {
    Points points;
    // An empty route gives no points; findPath never passes one.
    if (route.empty()) return points;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Cell& c = route[i];
        const Cell& d = route[i + 1];
        points.push_back(centre(c, tileSize));
        // A corner point is added only when both x and y change.
        if (c.x != d.x && c.y != d.y) points.push_back(centre(corner(cells, c, d, width), tileSize));
    }
    // The loop stops one short, so the last cell's centre is added here.
    points.push_back(centre(route.back(), tileSize));
    return points;
}

TDGameFindPath::Points TDGameFindPath::toTDGamePathNonZigZag(const std::vector<int32_t>& cells, const Route& route,
                                                             int32_t width, int32_t tileSize) {
    Points points;
    points.reserve(route.size());
    // One point per cell, with no corners added.
    for (const Cell& c : route) points.push_back(centre(c, tileSize));
    return points;
}

TDGameFindPath::Points TDGameFindPath::findPath(const std::vector<int32_t>& cells, int32_t width, int32_t height,
                                                int32_t startX, int32_t startY, int32_t goalX, int32_t tileSize,
                                                bool zigZag) {
    auto route = findFallPath(cells, width, height, startX, startY, goalX);
    if (!route) {
        // The converters need at least one cell: stay where the walk began.
        gx::GxTrace::trace("TDGameFindPath: no route from cell (" + std::to_string(startX) + ", " +
                           std::to_string(startY) + ") to row " + std::to_string(height - 1) +
                           "; the walker stays at its start");
        // A one-cell route, so either converter gives the start cell's centre alone.
        route = Route{{startX, startY}};
    }
    return zigZag ? toTDGamePath(cells, *route, width, tileSize)
                  : toTDGamePathNonZigZag(cells, *route, width, tileSize);
}

bool TDGameFindPath::canFall(const std::vector<int32_t>& cells, int32_t width, int32_t height, int32_t x,
                             int32_t y) {
    // With no width there is no column to scan, so the answer is yes.
    if (width <= 0) return true;
    // The scan steps one row (width cells) at a time down column x, from row y + 1 to the end of
    // the data.
    for (int64_t i = static_cast<int64_t>(y + 1) * width + x; i < static_cast<int64_t>(cells.size()); i += width)
        if (i >= 0 && cells[static_cast<size_t>(i)] != 0) return false;
    return true;
}

TDGameFindPath::Route TDGameFindPath::toZigZagPath(const std::vector<int32_t>& cells, const Route& route,
                                                   int32_t width) {
    Route out;
    if (route.empty()) return out;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Cell& c = route[i];
        const Cell& d = route[i + 1];
        out.push_back(c);
        if (c.x != d.x && c.y != d.y) {
            // Each diagonal step is traced as its corner cell is inserted.
            gx::GxTrace::trace("toZigZagPath: diagonal step from (" + std::to_string(c.x) + ", " +
                               std::to_string(c.y) + ")");
            out.push_back(corner(cells, c, d, width));
        }
    }
    out.push_back(route.back());
    return out;
}

} // namespace game
