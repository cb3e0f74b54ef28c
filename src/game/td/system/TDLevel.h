#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/td/system/TDLevelMap.h"
#include "gx/GxRef.h"
#include "gx/util/GxPoint.h"

namespace game {

// The running stage's level: its map, the field's size, the starting money,
// the cells that take a weapon (and those already taken), the support
// vehicles' boost areas and the enemies' routes. Cells are (column, row),
// 12 columns of 32 pixels, row 0 at the field's top edge.
class TDLevel {
public:
    static constexpr int32_t kTileSize = 32;
    static constexpr int32_t kLevelWidth = 12;

    // `level` is a stage id "1" to "6"; any other is an error naming it.
    explicit TDLevel(const std::string& level);
    TDLevel(const TDLevel&) = delete;
    TDLevel& operator=(const TDLevel&) = delete;

    int32_t getTileSize() const { return kTileSize; }
    int32_t getLevelHeight() const { return _levelHeight; }
    int32_t getLevelWidth() const { return kLevelWidth; }
    int32_t getInitialMoney() const { return _initialMoney; }
    int32_t getFullHeight() const { return _levelHeight * kTileSize; }
    int32_t getFullWidth() const { return kLevelWidth * kTileSize; }
    const gx::Ref<TDLevelMap>& getLevelMap() const { return _levelMap; }

    // Way points (pooled, the caller's) from the centre of cell (x, y) down
    // to the row below the field, preferring column goalX. The search always
    // starts at row 0 of column x; (x, y) only gives the first point.
    std::vector<gx::Ref<gx::GxPoint>> findPath(int32_t x, int32_t y, int32_t goalX, bool zigZag = true) const;

    // Placeable on the map and not yet taken.
    bool isLocatabletile(int32_t x, int32_t y) const;
    // A weapon now stands on the cell, for the rest of the stage.
    void setWeapon(int32_t x, int32_t y);

    // The 3 x 3 cells around a support vehicle's cell, cut at the field's edges.
    void setExtendedDefense(int32_t x, int32_t y) { mark(_extendedDefense, x, y); }
    void setExtendedPower(int32_t x, int32_t y) { mark(_extendedPower, x, y); }
    bool getExtendedDefense(int32_t x, int32_t y) const { return marked(_extendedDefense, x, y); }
    bool getExtendedPower(int32_t x, int32_t y) const { return marked(_extendedPower, x, y); }

    // Lets the map's tilemaps go; the level answers nothing useful after it.
    void destroy();

private:
    void mark(std::vector<bool>& marks, int32_t x, int32_t y);
    bool marked(const std::vector<bool>& marks, int32_t x, int32_t y) const;

    struct Route {
        int32_t x, goalX;
        bool zigZag;
        std::vector<std::pair<double, double>> points;
    };
    // Searched routes, valid while the map's blocking cells stay as they were.
    mutable std::vector<int32_t> _routeCells;
    mutable std::vector<Route> _routes;

    int32_t _levelHeight = 0;
    gx::Ref<TDLevelMap> _levelMap;
    std::vector<bool> _extendedDefense;
    std::vector<bool> _extendedPower;
    int32_t _initialMoney = 0;
};

} // namespace game
