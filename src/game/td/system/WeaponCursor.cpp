/*
 * Follows the mouse across the field in 32-pixel cells, using three sprites: a pulsing cell fill,
 * the selected weapon's range circle and its thumbnail. update reads the mouse and Reg::level each
 * frame and moves the sprites. When the left button is released over a cell while the weapon
 * sprite is active, it calls _onClickCell with that cell. setWeapon loads the thumbnail and
 * redraws the circle. pause, resume, disable and enable switch the weapon and range sprites, and
 * the weapon's active flag gates clicks.
 */
#include "game/td/system/WeaponCursor.h"

#include <cmath>

#include "game/Reg.h"
#include "game/td/entity/Weapons.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/mouse/GxMouseButton.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxSpriteUtil.h"

namespace game {

namespace {

int32_t cellOf(double v, int32_t full) {
    // Outside 0 to full - 1 is off the field and answers -1.
    if (v < 0 || v > full - 1) return -1;
    // Multiplying by 0.03125 divides by 32: v = 100 gives cell 3, and v = 383 gives cell 11.
    return static_cast<int32_t>(std::floor(v * 0.03125));
}

} // namespace

void WeaponCursor::postConstruct() {
    gx::GxGroup::postConstruct();
    _cellFiller = gx::make<gx::GxSprite>();
    _cellFiller->makeGraphic(32, 32, kFillColor);
    add(_cellFiller);
    gx::Dynamic to = gx::Dynamic::object();
    to.set("alpha", 0.5);
    gx::TweenOptions o;
    o.type = gx::GxTween::PINGPONG;
    o.ease = &gx::GxEase::sineIn;
    // Pulses the fill between its alpha and 0.5 each second, for the cursor's whole life.
    _pulse = gx::GxTween::tween(_cellFiller, to, 1.0, o);

    _attackRange = gx::make<gx::GxSprite>();
    _attackRange->set_visible(false);
    add(_attackRange);
    _weapon = gx::make<gx::GxSprite>();
    _weapon->scale->set(1.3, 1.3);
    _weapon->set_visible(false);
    add(_weapon);
}

int32_t WeaponCursor::getCellCursorX() const {
    // With no mouse or level, -1 puts the cursor off the field.
    if (!gx::GxG::mouse || !Reg::level) return -1;
    return cellOf(gx::GxG::mouse->x, Reg::level->getFullWidth());
}

int32_t WeaponCursor::getCellCursorY() const {
    if (!gx::GxG::mouse || !Reg::level) return -1;
    return cellOf(gx::GxG::mouse->y, Reg::level->getFullHeight());
}

void WeaponCursor::update() {
    gx::GxGroup::update();
    if (!_cellFiller) return;
    const int32_t cx = getCellCursorX(), cy = getCellCursorY();
    const double px = cx * 32.0, py = cy * 32.0;
    const double w = _attackRange->width;
    _cellFiller->set_x(px);
    _cellFiller->set_y(py);
    _weapon->set_x(px);
    _weapon->set_y(py);
    // Centres the circle on the cell: at px 64 with range 48 (width 96), x is 64 - 48 + 16 = 32,
    // so the centre is 80.
    _attackRange->set_x(px - w / 2 + 16);
    _attackRange->set_y(py - w / 2 + 16);
    if (cx != -1 && cy != -1) {
        _cellFiller->set_visible(true);
        // The range shows only while a weapon is shown and the cell can still take one.
        _attackRange->set_visible(_weapon->visible() && Reg::level->isLocatabletile(cx, cy));
        const auto& left = gx::GxG::mouse->leftButton();
        const int32_t state = left ? left->current : 0;
        // Paused or disabled weapons are inactive, so no click gets through.
        if ((state == gx::GxMouseButton::JUST_RELEASED || state == gx::GxMouseButton::FAST_PRESS_RELEASE) &&
            _weapon->active() && _onClickCell) {
            auto call = _onClickCell;  // the callback may end this cursor
            call(cx, cy);
        }
    } else {
        _cellFiller->set_visible(false);
        _attackRange->set_visible(false);
        // Off the field, the thumbnail follows the mouse with its 32-pixel frame centred on the
        // pointer.
        _weapon->set_x(gx::GxG::mouse ? gx::GxG::mouse->x - 16 : 0);
        _weapon->set_y(gx::GxG::mouse ? gx::GxG::mouse->y - 16 : 0);
    }
}

void WeaponCursor::setWeapon(const std::optional<std::string>& weaponId) {
    if (!weaponId) {
        _weapon->set_visible(false);
        _attackRange->set_visible(false);
        return;
    }
    _weapon->set_visible(true);
    // Shown at once; the next update hides it again if the cell is not placeable.
    _attackRange->set_visible(true);
    _weapon->loadGraphic(Weapons::getThumb(*weaponId));
    const int32_t r = Weapons::getRange(*weaponId);
    // A bitmap of its own each time: drawing into a shared one would lay
    // circle over circle.
    _attackRange->makeGraphic(2 * r, 2 * r, 0x00000000, true);
    const double w = _attackRange->width;
    // The bitmap is 2r wide, so the circle of radius r centred at r fills it.
    gx::GxSpriteUtil::drawCircle(_attackRange, w / 2, w / 2, r, kFillColor);
}

void WeaponCursor::pause() {
    // Visibility stays as it is; only clicks and the sprites' updates stop.
    _attackRange->set_active(false);
    _weapon->set_active(false);
}

void WeaponCursor::resume() {
    _attackRange->set_active(true);
    _weapon->set_active(true);
}

void WeaponCursor::disable() {
    _attackRange->set_visible(false);
    _attackRange->set_active(false);
    _weapon->set_visible(false);
    _weapon->set_active(false);
}

void WeaponCursor::enable() {
    _attackRange->set_visible(true);
    _attackRange->set_active(true);
    _weapon->set_visible(true);
    _weapon->set_active(true);
}

void WeaponCursor::destroy() {
    // Stopped before the group is destroyed, so it cannot tween the freed fill.
    if (_pulse) _pulse->cancel();
    _pulse = nullptr;
    gx::GxGroup::destroy();
    _cellFiller = _attackRange = _weapon = nullptr;
    // Dropping the callback releases whatever it captured.
    _onClickCell = nullptr;
}

} // namespace game
