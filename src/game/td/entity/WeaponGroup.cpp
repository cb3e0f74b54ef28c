#include "game/td/entity/WeaponGroup.h"

#include "game/td/entity/Weapons.h"

namespace game {

gx::Ref<Weapon> WeaponGroup::addWeapon(int32_t cellX, int32_t cellY, const std::string& weaponId, TDGameEngine* engine) {
    auto weapon = gx::make<Weapon>(cellX, cellY, weaponId, engine);
    _weapons.push_back(weapon);
    if (Weapons::getTargetable(weaponId)) ++_nTargetables;
    add(weapon);
    return weapon;
}

gx::Ref<Weapon> WeaponGroup::search(int32_t x, int32_t y, int32_t range) const {
    for (const auto& w : _weapons) {
        if (!w->isAlive()) continue;
        const int64_t dx = w->getX() - x, dy = w->getY() - y;
        const int64_t reach = range + w->getCollision();
        if (dx * dx + dy * dy <= reach * reach) return w;
    }
    return nullptr;
}

void WeaponGroup::enableExtendedSkill() {
    for (size_t i = 0; i < _weapons.size(); ++i) _weapons[i]->enableExtendedSkill();
}

void WeaponGroup::destroy() {
    gx::GxGroup::destroy();
    _weapons.clear();
}

} // namespace game
