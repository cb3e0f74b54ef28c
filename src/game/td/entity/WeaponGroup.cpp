#include "game/td/entity/WeaponGroup.h"

#include "game/td/entity/Weapons.h"

namespace game {

gx::Ref<Weapon> WeaponGroup::addWeapon(int32_t cellX, int32_t cellY, const std::string& weaponId, TDGameEngine*) {
    auto weapon = gx::make<Weapon>(cellX, cellY, weaponId);
    _weapons.push_back(weapon);
    if (Weapons::getTargetable(weaponId)) ++_nTargetables;
    add(weapon);
    return weapon;
}

void WeaponGroup::destroy() {
    gx::GxGroup::destroy();
    _weapons.clear();
}

} // namespace game
