/*
 * Routes the stage's joystick events to one GxGamepad per device number, making a pad the first
 * time any event or getByID names that number. postConstruct must run after the manager is owned
 * by a shared pointer, because it registers the handlers through shared_from_this. Handlers write
 * button, axis, ball and hat state between steps. update settles every pad's buttons once per
 * step, and the queries scan the pads in device order. destroy detaches the listeners before it
 * drops the pads.
 */
#include "gx/input/gamepad/GxGamepadManager.h"

#include <cmath>

#include "gx/util/GxPoint.h"
#include "platform/events/JoystickEvent.h"

namespace gx {

void GxGamepadManager::postConstruct() {
    auto self = shared_from_this();
    _listeners.add(platform::JoystickEvent::AXIS_MOVE, self, &GxGamepadManager::handleAxisMove);
    _listeners.add(platform::JoystickEvent::BALL_MOVE, self, &GxGamepadManager::handleBallMove);
    _listeners.add(platform::JoystickEvent::BUTTON_DOWN, self, &GxGamepadManager::handleButtonDown);
    _listeners.add(platform::JoystickEvent::BUTTON_UP, self, &GxGamepadManager::handleButtonUp);
    _listeners.add(platform::JoystickEvent::HAT_MOVE, self, &GxGamepadManager::handleHatMove);
}

Ref<GxGamepad> GxGamepadManager::getByID(int32_t gamepadID) {
    // A negative device number makes no pad and leaves firstActive and lastActive unchanged.
    if (gamepadID < 0) return nullptr;
    size_t i = static_cast<size_t>(gamepadID);
    // Every lookup, each event's included, makes this pad lastActive; firstActive is the first pad
    // ever looked up and stays until destroy.
    Ref<GxGamepad> pad = i < _gamepads.size() ? _gamepads[i] : nullptr;
    if (!pad) {
        pad = std::make_shared<GxGamepad>(gamepadID, globalDeadZone);
        if (_gamepads.size() <= i) _gamepads.resize(i + 1);
        _gamepads[i] = pad;
    }
    if (!firstActive) firstActive = pad;
    lastActive = pad;
    return pad;
}

std::vector<int32_t> GxGamepadManager::getActiveGamepadIDs(std::vector<int32_t>* idsArray) const {
    // A given array is copied, extended with the matching IDs and written back, so its earlier
    // entries are kept and the result equals it.
    std::vector<int32_t> ids = idsArray ? *idsArray : std::vector<int32_t>{};
    for (const auto& pad : _gamepads) {
        if (pad && pad->anyInput()) ids.push_back(pad->id);
    }
    if (idsArray) *idsArray = ids;
    return ids;
}

std::vector<Ref<GxGamepad>> GxGamepadManager::getActiveGamepads(std::vector<Ref<GxGamepad>>* gamepadArray) const {
    std::vector<Ref<GxGamepad>> pads = gamepadArray ? *gamepadArray : std::vector<Ref<GxGamepad>>{};
    for (const auto& pad : _gamepads) {
        if (pad && pad->anyInput()) pads.push_back(pad);
    }
    if (gamepadArray) *gamepadArray = pads;
    return pads;
}

Ref<GxGamepad> GxGamepadManager::getFirstActiveGamepad() const {
    for (const auto& pad : _gamepads) {
        if (pad && pad->anyInput()) return pad;
    }
    return nullptr;
}

int32_t GxGamepadManager::getFirstActiveGamepadID() const {
    auto pad = getFirstActiveGamepad();
    return pad ? pad->id : -1;
}

bool GxGamepadManager::anyButton() const {
    for (const auto& pad : _gamepads) {
        if (pad && pad->anyButton()) return true;
    }
    return false;
}

bool GxGamepadManager::anyInput() const {
    for (const auto& pad : _gamepads) {
        if (pad && pad->anyInput()) return true;
    }
    return false;
}

bool GxGamepadManager::anyPressed(int32_t buttonID) const {
    for (const auto& pad : _gamepads) {
        if (pad && pad->pressed(buttonID)) return true;
    }
    return false;
}

bool GxGamepadManager::anyJustPressed(int32_t buttonID) const {
    for (const auto& pad : _gamepads) {
        if (pad && pad->justPressed(buttonID)) return true;
    }
    return false;
}

bool GxGamepadManager::anyJustReleased(int32_t buttonID) const {
    for (const auto& pad : _gamepads) {
        if (pad && pad->justReleased(buttonID)) return true;
    }
    return false;
}

int32_t GxGamepadManager::get_numActiveGamepads() const {
    int32_t n = 0;
    for (const auto& pad : _gamepads) {
        // Counts every pad ever made, whether or not it has input now.
        if (pad) ++n;
    }
    return n;
}

double GxGamepadManager::set_globalDeadZone(double deadZone) {
    globalDeadZone = deadZone;
    for (const auto& pad : _gamepads) {
        // Existing pads take the new value at once; pads made later get it through getByID.
        if (pad) pad->deadZone = deadZone;
    }
    return deadZone;
}

void GxGamepadManager::handleButtonDown(const platform::JoystickEvent& e) {
    auto pad = getByID(e.device);
    if (!pad) return;
    // getButton makes the button's record on the first event that names it.
    if (auto b = pad->getButton(e.id)) b->press();
}

void GxGamepadManager::handleButtonUp(const platform::JoystickEvent& e) {
    auto pad = getByID(e.device);
    if (!pad) return;
    if (auto b = pad->getButton(e.id)) b->release();
}

void GxGamepadManager::handleAxisMove(const platform::JoystickEvent& e) {
    auto pad = getByID(e.device);
    // The whole vector is replaced, so the pad's axis count follows the event's.
    if (pad) pad->axis = e.axis;
}

namespace {
// Keeps a magnitude equal to the dead zone, where GxGamepad::getAxisValue drops it: at a dead zone
// of 0.15, a value of 0.15 survives here.
double outsideDeadZone(double v, double deadZone) { return std::abs(v) < deadZone ? 0 : v; }
} // namespace

void GxGamepadManager::handleBallMove(const platform::JoystickEvent& e) {
    auto pad = getByID(e.device);
    if (!pad || !pad->ball) return;
    // Ball and hat values are stored already filtered, so later reads of them apply no dead zone.
    pad->ball->set(outsideDeadZone(e.x, pad->deadZone), outsideDeadZone(e.y, pad->deadZone));
}

void GxGamepadManager::handleHatMove(const platform::JoystickEvent& e) {
    auto pad = getByID(e.device);
    if (!pad || !pad->hat) return;
    pad->hat->set(outsideDeadZone(e.x, pad->deadZone), outsideDeadZone(e.y, pad->deadZone));
}

void GxGamepadManager::update() {
    for (size_t i = 0; i < _gamepads.size(); ++i) {
        if (auto pad = _gamepads[i]) pad->update();
    }
}

void GxGamepadManager::reset() {
    for (size_t i = 0; i < _gamepads.size(); ++i) {
        if (auto pad = _gamepads[i]) pad->reset();
    }
}

void GxGamepadManager::destroy() {
    // Joystick events after this would only make new pads nobody reads.
    _listeners.removeAll();
    for (const auto& pad : _gamepads) {
        // Each pad gives back its hat and ball points before the table is emptied.
        if (pad) pad->destroy();
    }
    firstActive = nullptr;
    lastActive = nullptr;
    _gamepads.clear();
}

} // namespace gx
