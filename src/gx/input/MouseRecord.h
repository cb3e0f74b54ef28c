#pragma once
#include <cstdint>

namespace gx {

// The mouse's recorded state of one step: position in whole pixels, the
// left button's state and the wheel.
struct MouseRecord {
    MouseRecord(int32_t X = 0, int32_t Y = 0, int32_t Button = 0, int32_t Wheel = 0)
        : x(X), y(Y), button(Button), wheel(Wheel) {}
    double x;
    double y;
    int32_t button;
    int32_t wheel;
};

} // namespace gx
