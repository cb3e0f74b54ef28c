#include "game/td/system/CameraController.h"

#include "game/Reg.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {
constexpr int32_t kUp = 38, kDown = 40, kW = 87, kS = 83;
}

void CameraController::postConstruct() {
    gx::GxObject::postConstruct();
    _isAuto = false;
    maxVelocity->y = 2.0 * gx::GxG::height;
    drag->y = 4.0 * maxVelocity->y;
    _lowerBound = 0.5 * gx::GxG::height;
    _upperBound = (Reg::level ? Reg::level->getFullHeight() : 0) - _lowerBound;
}

void CameraController::update() {
    gx::GxObject::update();
    if (_isAuto) return;

    acceleration->y = 0;
    const auto& keys = gx::GxG::keys;
    if (gx::GxG::mouse && gx::GxG::mouse->wheel != 0)
        acceleration->y = -gx::GxG::mouse->wheel * maxVelocity->y * 80;
    if (keys && (keys->checkStatus(kUp, gx::GxKey::PRESSED) || keys->checkStatus(kW, gx::GxKey::PRESSED)))
        acceleration->y = maxVelocity->y * -3;
    if (keys && (keys->checkStatus(kDown, gx::GxKey::PRESSED) || keys->checkStatus(kS, gx::GxKey::PRESSED)))
        acceleration->y = maxVelocity->y * 3;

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
