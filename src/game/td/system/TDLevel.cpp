/*
 * Builds a stage's level from its id: the map and starting money come through TDLevels, and the
 * height is taken from the loaded map. Enemy routes are searched on the map's collidable layer and
 * cached per start column, goal column and zigZag flag until those cells change. Two flag grids
 * record the support vehicles' boost areas, and placement questions pass straight through to the
 * map.
 */
#include "game/td/system/TDLevel.h"

#include "game/td/algorithm/TDGameFindPath.h"
#include "game/td/system/TDLevels.h"

namespace game {

TDLevel::TDLevel(const std::string& level) {
    _levelMap = gx::make<TDLevelMap>(TDLevels::getAssetPath(level), level);
    _initialMoney = TDLevels::getInitMoney(level);
    _levelHeight = _levelMap->height;
    // One flag per cell, indexed row * 12 + column, so a 12 x 10 map holds 120 flags; mark and
    // marked use the same index.
    _extendedPower.assign(static_cast<size_t>(getLevelHeight() * getLevelWidth()), false);
    _extendedDefense.assign(static_cast<size_t>(getLevelHeight() * getLevelWidth()), false);
}

std::vector<gx::Ref<gx::GxPoint>> TDLevel::findPath(int32_t x, int32_t y, int32_t goalX, bool zigZag) const {
    std::vector<int32_t> cells;
    // With no map or no collidable layer, cells stays empty and the search runs on an empty grid.
    if (auto collidable = _levelMap ? _levelMap->getCollidableTileMap() : nullptr) cells = collidable->getData();
    // A whole wave asks for the same few routes at once: each search is made
    // once per map, its points copied into fresh pooled ones.
    if (cells != _routeCells) {
        _routes.clear();
        _routeCells = cells;
    }
    const Route* found = nullptr;
    for (const Route& r : _routes)
        if (r.x == x && r.goalX == goalX && r.zigZag == zigZag) {
            found = &r;
            break;
        }
    if (!found) {
        Route r{x, goalX, zigZag, {}};
        // The grid is one row taller than the map, so a route can end in the row just below the
        // field.
        for (const auto& p : TDGameFindPath::findPath(cells, kLevelWidth, _levelHeight + 1, x, 0, goalX, kTileSize, zigZag)) {
            // Only the coordinates are kept and each pooled point goes back with put(), so the
            // cache holds plain doubles.
            r.points.emplace_back(p->x, p->y);
            p->put();
        }
        _routes.push_back(std::move(r));
        found = &_routes.back();
    }
    std::vector<gx::Ref<gx::GxPoint>> route;
    route.reserve(found->points.size() + 1);
    // The centre of the cell, e.g. cell (2, 3) gives (80, 112).
    route.push_back(gx::GxPoint::get(x * kTileSize + kTileSize * 0.5, y * kTileSize + kTileSize * 0.5));
    // Fresh pooled points on every call, so the caller may put() them without touching the cached
    // route.
    for (const auto& [px, py] : found->points) route.push_back(gx::GxPoint::get(px, py));
    return route;
}

bool TDLevel::isLocatabletile(int32_t x, int32_t y) const { return _levelMap && _levelMap->isLocatableTile(x, y); }

void TDLevel::setWeapon(int32_t x, int32_t y) {
    if (_levelMap) _levelMap->setWeapon(x, y);
}

void TDLevel::mark(std::vector<bool>& marks, int32_t x, int32_t y) {
    for (int32_t j = -1; j <= 1; ++j) {
        for (int32_t i = -1; i <= 1; ++i) {
            const int32_t c = x + i, r = y + j;
            // Clipped at the edges: a vehicle at (0, 0) marks only 4 cells.
            if (c < 0 || c >= kLevelWidth || r < 0 || r >= _levelHeight) continue;
            marks[static_cast<size_t>(r * kLevelWidth + c)] = true;
        }
    }
}

bool TDLevel::marked(const std::vector<bool>& marks, int32_t x, int32_t y) const {
    // The product is taken in 64 bits, and an index outside the grid answers false instead of
    // reading past it.
    const int64_t i = static_cast<int64_t>(y) * kLevelWidth + x;
    return i >= 0 && i < static_cast<int64_t>(marks.size()) && marks[static_cast<size_t>(i)];
}

void TDLevel::destroy() {
    if (_levelMap) _levelMap->destroy();
}

} // namespace game
