/*
 * Holds the stage's enemies in creation order and answers weapon searches for the first living one
 * in reach. It uses a TargetGrid while the enemies stand still and a linear scan once they may
 * move.
 */
#include "game/td/entity/EnemyGroup.h"

#include "game/td/entity/Enemies.h"
#include "gx/addons/effects/GxTrail.h"

namespace game {

gx::Ref<Enemy> EnemyGroup::addEnemy(int32_t cellX, int32_t cellY, const std::string& kind, TDGameEngine* engine) {
    // Cells are 32 px: cell (3, -2) spawns at (96, -64).
    auto enemy = gx::make<Enemy>(cellX * 32, cellY * 32, kind, engine);
    // Added first, so drawn beneath its enemy.
    if (Enemies::getHasTrail(kind)) add(gx::make<gx::GxTrail>(enemy->getSprite(), gx::GraphicSource{}, 20, 3, 0.4, 0.03));
    add(enemy);
    _enemies.push_back(enemy);
    // A new enemy makes the grid stale.
    _gridBuilt = false;
    ++_nTargetableEnemies;
    return enemy;
}

void EnemyGroup::update() {
    // From here enemies may move, so searches fall back to scan until holdStill is called again.
    _still = false;
    _gridBuilt = false;
    gx::GxGroup::update();
}

gx::Ref<Enemy> EnemyGroup::search(int32_t x, int32_t y, int32_t range) const {
    if (!_still) return scan(x, y, range);
    if (!_gridBuilt) {
        std::vector<TargetGrid::Body> bodies;
        bodies.reserve(_enemies.size());
        for (size_t i = 0; i < _enemies.size(); ++i) {
            const auto& e = _enemies[i];
            // The body's index is its place in _enemies, so the grid's smallest index is the same
            // enemy scan would return first.
            if (e->isAlive()) bodies.push_back({static_cast<int32_t>(i), e->getX(), e->getY(), e->getCollision()});
        }
        _grid.build(bodies);
        _gridBuilt = true;
    }
    // One that died since the grid was built is passed over, as the scan would.
    const int32_t i = _grid.first(x, y, range, [this](int32_t k) { return _enemies[static_cast<size_t>(k)]->isAlive(); });
    return i < 0 ? nullptr : _enemies[static_cast<size_t>(i)];
}

gx::Ref<Enemy> EnemyGroup::scan(int32_t x, int32_t y, int32_t range) const {
    for (const auto& e : _enemies) {
        if (!e->isAlive()) continue;
        const int64_t dx = e->getX() - x, dy = e->getY() - y;
        const int64_t reach = range + e->getCollision();
        if (dx * dx + dy * dy <= reach * reach) return e;
    }
    return nullptr;
}

void EnemyGroup::destroy() {
    gx::GxGroup::destroy();
    _enemies.clear();
    _grid.clear();
    _gridBuilt = false;
}

} // namespace game
