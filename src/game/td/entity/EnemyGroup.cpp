#include "game/td/entity/EnemyGroup.h"

#include "game/td/entity/Enemies.h"
#include "gx/addons/effects/GxTrail.h"

namespace game {

gx::Ref<Enemy> EnemyGroup::addEnemy(int32_t cellX, int32_t cellY, const std::string& kind, TDGameEngine* engine) {
    auto enemy = gx::make<Enemy>(cellX * 32, cellY * 32, kind, engine);
    // Added first, so drawn beneath its enemy.
    if (Enemies::getHasTrail(kind)) add(gx::make<gx::GxTrail>(enemy->getSprite(), gx::GraphicSource{}, 20, 3, 0.4, 0.03));
    add(enemy);
    _enemies.push_back(enemy);
    ++_nTargetableEnemies;
    return enemy;
}

gx::Ref<Enemy> EnemyGroup::search(int32_t x, int32_t y, int32_t range) const {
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
}

} // namespace game
