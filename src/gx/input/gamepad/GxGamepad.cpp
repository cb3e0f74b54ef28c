/*
 * Holds one pad's input: button records made on first event, a raw axis vector, and hat and ball
 * points taken from GxPoint::get. Events change button states directly, and update settles them
 * once per step. The queries compare each button's current state with the four state constants.
 * Axis reads pass through the dead zone. After destroy every query answers false, 0 or -1.
 */
#include "gx/input/gamepad/GxGamepad.h"

#include <cmath>

#include "gx/util/GxPoint.h"

namespace gx {

GxGamepad::GxGamepad(int32_t ID, double GlobalDeadZone) : id(ID), axis(6, 0.0) {
    // A zero argument keeps the 0.15 default, so a manager whose global dead zone is still 0 makes
    // pads with 0.15.
    if (GlobalDeadZone != 0) deadZone = GlobalDeadZone;
    ball = GxPoint::get();
    hat = GxPoint::get();
}

Ref<GxGamepadButton> GxGamepad::getButton(int32_t buttonID) {
    // Button numbers come from the platform and are never negative.
    if (buttonID < 0) return nullptr;
    size_t i = static_cast<size_t>(buttonID);
    if (i < buttons.size() && buttons[i]) return buttons[i];
    // Grows the table to reach the number and leaves the gaps empty: a first button 5 on an empty
    // pad gives six slots, with 0 to 4 empty.
    if (buttons.size() <= i) buttons.resize(i + 1);
    buttons[i] = std::make_shared<GxGamepadButton>(buttonID);
    return buttons[i];
}

void GxGamepad::update() {
    for (const auto& b : buttons) {
        if (!b) continue;
        // A press or release leaves a JUST_ state. The first update only copies it into last; the
        // second finds it in both fields and settles it, so the JUST_ state is seen for one step.
        if (b->last == JUST_RELEASED && b->current == JUST_RELEASED) b->current = RELEASED;
        else if (b->last == JUST_PRESSED && b->current == JUST_PRESSED) b->current = PRESSED;
        b->last = b->current;
    }
}

void GxGamepad::reset() {
    for (const auto& b : buttons) {
        if (b) b->reset();
    }
    for (double& v : axis) v = 0;
    if (hat) hat->set(0, 0);
    if (ball) ball->set(0, 0);
}

void GxGamepad::destroy() {
    buttons.clear();
    axis.clear();
    if (hat) hat->put();
    if (ball) ball->put();
    hat = nullptr;
    ball = nullptr;
}

const GxGamepadButton* GxGamepad::button(int32_t buttonID) const {
    // The unsigned cast turns a negative number into a huge one, so this one test rejects it too;
    // an empty slot also gives null.
    if (static_cast<uint32_t>(buttonID) >= buttons.size()) return nullptr;
    return buttons[static_cast<size_t>(buttonID)].get();
}

bool GxGamepad::checkStatus(int32_t buttonID, int32_t status) const {
    const GxGamepadButton* b = button(buttonID);
    return b && b->current == status;
}

bool GxGamepad::pressed(int32_t buttonID) const {
    const GxGamepadButton* b = button(buttonID);
    return b && b->current > RELEASED;
}

bool GxGamepad::justPressed(int32_t buttonID) const {
    const GxGamepadButton* b = button(buttonID);
    return b && b->current == JUST_PRESSED;
}

bool GxGamepad::justReleased(int32_t buttonID) const {
    const GxGamepadButton* b = button(buttonID);
    return b && b->current == JUST_RELEASED;
}

bool GxGamepad::anyPressed(const std::vector<int32_t>& buttonArray) const {
    for (int32_t b : buttonArray) {
        if (pressed(b)) return true;
    }
    return false;
}

bool GxGamepad::anyJustPressed(const std::vector<int32_t>& buttonArray) const {
    for (int32_t b : buttonArray) {
        if (justPressed(b)) return true;
    }
    return false;
}

bool GxGamepad::anyJustReleased(const std::vector<int32_t>& buttonArray) const {
    for (int32_t b : buttonArray) {
        if (justReleased(b)) return true;
    }
    return false;
}

int32_t GxGamepad::firstWith(bool (*test)(int32_t)) const {
    for (const auto& b : buttons) {
        // Buttons are held in number order, so the lowest matching number wins; -1 when none
        // matches.
        if (b && test(b->current)) return b->id;
    }
    return -1;
}

int32_t GxGamepad::firstPressedButtonID() const {
    return firstWith([](int32_t s) { return s > RELEASED; });
}

int32_t GxGamepad::firstJustPressedButtonID() const {
    return firstWith([](int32_t s) { return s == JUST_PRESSED; });
}

int32_t GxGamepad::firstJustReleasedButtonID() const {
    return firstWith([](int32_t s) { return s == JUST_RELEASED; });
}

double GxGamepad::getAxisValue(int32_t axisID) const {
    if (axisID < 0 || static_cast<size_t>(axisID) >= axis.size()) return 0;
    double v = axis[static_cast<size_t>(axisID)];
    // The test is strictly above: with a dead zone of 0.15, both 0.15 and -0.1 read 0, while -0.4
    // reads -0.4.
    return std::abs(v) > deadZone ? v : 0;
}

bool GxGamepad::anyButton() const {
    for (const auto& b : buttons) {
        if (b && b->current > RELEASED) return true;
    }
    return false;
}

bool GxGamepad::anyInput() const {
    if (anyButton()) return true;
    // Axis values are read raw here, not through the dead zone, so any nonzero value counts.
    for (double v : axis) {
        if (v != 0) return true;
    }
    if (ball && (ball->x != 0 || ball->y != 0)) return true;
    return hat && (hat->x != 0 || hat->y != 0);
}

bool GxGamepad::get_dpadUp() const { return hat && hat->y < 0; }
bool GxGamepad::get_dpadDown() const { return hat && hat->y > 0; }
bool GxGamepad::get_dpadLeft() const { return hat && hat->x < 0; }
bool GxGamepad::get_dpadRight() const { return hat && hat->x > 0; }

} // namespace gx
