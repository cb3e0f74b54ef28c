#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/td/entity/TargetGrid.h"
#include "game/td/entity/Weapon.h"
#include "gx/group/GxGroup.h"

namespace game {

class TDGameEngine;

// Every weapon of the stage, in the order of placement.
class WeaponGroup final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    WeaponGroup() = default;

public:
    void destroy() override;

    // A new weapon of that kind on the cell; answers it.
    virtual gx::Ref<Weapon> addWeapon(int32_t cellX, int32_t cellY, const std::string& weaponId,
                                      TDGameEngine* engine);

    const std::vector<gx::Ref<Weapon>>& getWeapons() const { return _weapons; }
    // Weapons of a kind that enemies attack, placed and not yet fallen.
    int32_t getTargetables() const { return _nTargetables; }

    // The first living weapon, in placement order, whose centre lies within
    // range + its body radius of (x, y).
    gx::Ref<Weapon> search(int32_t x, int32_t y, int32_t range) const;
    void killedWeapon() { --_nTargetables; }
    // No weapon that enemies can attack is left standing.
    bool isGameOver() const { return _nTargetables < 1; }
    // The battle begins: every weapon takes the boosts marked on its cell.
    void enableExtendedSkill();

protected:
    std::vector<gx::Ref<Weapon>> _weapons;
    // Weapons never move: the grid changes only when one is placed.
    mutable bool _gridBuilt = false;
    mutable TargetGrid _grid;
    int32_t _nTargetables = 0;
};

} // namespace game
