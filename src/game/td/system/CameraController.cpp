/*
 * Moves the camera target up and down the field from wheel and keys, with a top speed and drag.
 * While not in auto mode, it clamps the target half a screen inside the field's top and bottom.
 */
#include "game/td/system/CameraController.h"

#include "game/Reg.h"
#include "game/common/KeyInput.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxPoint.h"

namespace game {

void CameraController::postConstruct() {
    gx::GxObject::postConstruct();
    _isAuto = false;
    maxVelocity->y = 2.0 * gx::GxG::height;
    drag->y = 4.0 * maxVelocity->y;
    _lowerBound = 0.5 * gx::GxG::height;
    // With a screen 480 high: top speed 960, drag 3840, lower bound 240. Without a level the upper
    // bound is -240; the lower clamp runs first, then the upper one wins.
    _upperBound = (Reg::level ? Reg::level->getFullHeight() : 0) - _lowerBound;
}

void CameraController::update() {
    gx::GxObject::update();
    if (_isAuto) return;

    acceleration->y = 0;
    if (gx::GxG::mouse && gx::GxG::mouse->wheel != 0)
        acceleration->y = -gx::GxG::mouse->wheel * maxVelocity->y * 80;
    // Keys are read after the wheel and Down after Up, so a held key overrides the wheel, and Down
    // wins over Up.
    if (KeyInput::pressed(gx::GxKey::UP) || KeyInput::pressed(gx::GxKey::W))
        acceleration->y = maxVelocity->y * -3;
    if (KeyInput::pressed(gx::GxKey::DOWN) || KeyInput::pressed(gx::GxKey::S))
        acceleration->y = maxVelocity->y * 3;

    // Clamped after the parent update has moved it this step.
    if (_lowerBound > y) {
        set_y(_lowerBound);
        velocity->y = 0;
    }
    if (y > _upperBound) {
        set_y(_upperBound);
        velocity->y = 0;
    }
}

} // namespace game
