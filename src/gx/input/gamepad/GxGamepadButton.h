#pragma once
#include <cstdint>

namespace gx {

// One gamepad button's state: `current` now, `last` before the latest change or step.
class GxGamepadButton {
public:
    explicit GxGamepadButton(int32_t ID, int32_t Current = 0, int32_t Last = 0)
        : id(ID), current(Current), last(Last) {}

    int32_t id;
    int32_t current;
    int32_t last;

    void reset() {
        current = 0;
        last = 0;
    }
    void release() {
        last = current;
        current = current > 0 ? -1 : 0;
    }
    void press() {
        last = current;
        current = current > 0 ? 1 : 2;
    }
};

} // namespace gx
