/*
 * Keeps the stage's weapons in placement order beside the group's own members and counts those of
 * a targetable kind. It answers range queries through a TargetGrid built lazily: placing a weapon
 * marks the grid stale, and the next search rebuilds it.
 */
#include "game/td/entity/WeaponGroup.h"

#include "game/td/entity/Weapons.h"

namespace game {

gx::Ref<Weapon> WeaponGroup::addWeapon(int32_t cellX, int32_t cellY, const std::string& weaponId, TDGameEngine* engine) {
    auto weapon = gx::make<Weapon>(cellX, cellY, weaponId, engine);
    _weapons.push_back(weapon);
    // The grid lacks the new weapon now, so the next search rebuilds it.
    _gridBuilt = false;
    if (Weapons::getTargetable(weaponId)) ++_nTargetables;
    add(weapon);
    return weapon;
}

gx::Ref<Weapon> WeaponGroup::search(int32_t x, int32_t y, int32_t range) const {
    if (!_gridBuilt) {
        std::vector<TargetGrid::Body> bodies;
        bodies.reserve(_weapons.size());
        for (size_t i = 0; i < _weapons.size(); ++i) {
            const auto& w = _weapons[i];
            // Each body's id is its index in _weapons, so the id the grid answers maps straight
            // back to the weapon.
            bodies.push_back({static_cast<int32_t>(i), w->getX(), w->getY(), w->getCollision()});
        }
        _grid.build(bodies);
        _gridBuilt = true;
    }
    // Fallen weapons stay in the grid and the filter skips them; a negative answer means no living
    // weapon was in reach.
    const int32_t i = _grid.first(x, y, range, [this](int32_t k) { return _weapons[static_cast<size_t>(k)]->isAlive(); });
    return i < 0 ? nullptr : _weapons[static_cast<size_t>(i)];
}

void WeaponGroup::enableExtendedSkill() {
    for (size_t i = 0; i < _weapons.size(); ++i) _weapons[i]->enableExtendedSkill();
}

void WeaponGroup::destroy() {
    gx::GxGroup::destroy();
    _weapons.clear();
    _grid.clear();
    _gridBuilt = false;
}

} // namespace game
