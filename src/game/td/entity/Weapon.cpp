#include "game/td/entity/Weapon.h"

#include "game/td/entity/Weapons.h"
#include "gx/animation/GxAnimationController.h"

namespace game {

Weapon::Weapon(int32_t cellX, int32_t cellY, std::string weaponId)
    : _cellX(cellX), _cellY(cellY), _weaponId(std::move(weaponId)) {}

void Weapon::postConstruct() {
    gx::GxGroup::postConstruct();
    const auto& kind = Weapons::get(_weaponId);
    _x = _cellX * 32 + 16;
    _y = _cellY * 32 + 16;
    _bAnimation = kind.animation.has_value();
    _sprite = gx::make<gx::GxSprite>(_cellX * 32, _cellY * 32);
    if (_bAnimation) {
        _sprite->loadGraphic(kind.source, true, 32, 32);
        const auto& a = *kind.animation;
        _sprite->animation->add("front", a.front, 30, false);
        _sprite->animation->add("left", a.left, 30, false);
        _sprite->animation->add("right", a.right, 30, false);
        _sprite->animation->add("back", a.back, 30, false);
        _sprite->animation->play(std::string("front"));
    } else {
        _sprite->loadGraphic(kind.source);
    }
    _sprite->health = Weapons::getHealth(_weaponId);
    add(_sprite);
}

void Weapon::destroy() {
    gx::GxGroup::destroy();
    _sprite = nullptr;
}

} // namespace game
