#pragma once
#include <cstdint>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

// A joystick's axis, ball, button or hat changed.
class JoystickEvent : public Event {
public:
    inline static const std::string AXIS_MOVE = "axisMove";
    inline static const std::string BALL_MOVE = "ballMove";
    inline static const std::string BUTTON_DOWN = "buttonDown";
    inline static const std::string BUTTON_UP = "buttonUp";
    inline static const std::string HAT_MOVE = "hatMove";

    explicit JoystickEvent(std::string type, int32_t device = 0, int32_t id = 0)
        : Event(std::move(type)), device(device), id(id) {}

    // Device number: 0 for the first joystick seen, counting up; stable while
    // the program runs.
    int32_t device;
    // Button, axis, ball or hat number within the device.
    int32_t id;
    // Every axis of the device, each from -1 to 1 (axis events).
    std::vector<double> axis;
    // Ball motion in pixels, or the hat direction (-1, 0 or 1 each).
    double x = 0;
    double y = 0;
};

} // namespace platform
