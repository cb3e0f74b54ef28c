#pragma once
#include <cstdint>
#include <string>

#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"

namespace game {

// One weapon placed on a cell: its picture, facing up the field, with the
// four direction animations of the animated kinds.
class Weapon : public gx::GxGroup {
public:
    Weapon(int32_t cellX, int32_t cellY, std::string weaponId);
    void postConstruct();
    void destroy() override;

    const std::string& getWeaponId() const { return _weaponId; }
    int32_t getCellX() const { return _cellX; }
    int32_t getCellY() const { return _cellY; }
    // The centre of the weapon's cell.
    int32_t getX() const { return _x; }
    int32_t getY() const { return _y; }
    const gx::Ref<gx::GxSprite>& getSprite() const { return _sprite; }

protected:
    gx::Ref<gx::GxSprite> _sprite;
    int32_t _x = 0, _y = 0;
    bool _bAnimation = false;
    int32_t _cellX, _cellY;
    std::string _weaponId;
};

} // namespace game
