#include "MapLayout.h"

#include "game/td/algorithm/TDGameFindPath.h"

namespace mkmaps {

std::vector<CellRoute> topRoutes(const MapLayout& layout) {
    // As the battle asks: start in row 0 of the column, prefer that column,
    // the goal row lies just below the field.
    std::vector<CellRoute> out;
    const auto cells = layout.blockedCells();
    for (int x = 0; x < kColumns; ++x) {
        CellRoute route;
        if (auto r = game::TDGameFindPath::findFallPath(cells, kColumns, layout.height() + 1, x, 0, x))
            for (const auto& c : *r) route.emplace_back(c.x, c.y);
        out.push_back(std::move(route));
    }
    return out;
}

std::vector<int> unreachableColumns(const MapLayout& layout) {
    std::vector<int> out;
    const auto routes = topRoutes(layout);
    for (int x = 0; x < kColumns; ++x)
        if (routes[static_cast<size_t>(x)].empty()) out.push_back(x);
    return out;
}

} // namespace mkmaps
