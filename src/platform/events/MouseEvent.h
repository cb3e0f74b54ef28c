#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// Mouse button, wheel and motion events of the stage. Positions are stage
// pixels (the window's drawable pixels, so high-density screens count
// physical pixels).
class MouseEvent : public Event {
public:
    inline static const std::string MOUSE_DOWN = "mouseDown";
    inline static const std::string MOUSE_UP = "mouseUp";
    inline static const std::string MIDDLE_MOUSE_DOWN = "middleMouseDown";
    inline static const std::string MIDDLE_MOUSE_UP = "middleMouseUp";
    inline static const std::string RIGHT_MOUSE_DOWN = "rightMouseDown";
    inline static const std::string RIGHT_MOUSE_UP = "rightMouseUp";
    inline static const std::string MOUSE_MOVE = "mouseMove";
    // One notch of the wheel is a delta of 1; positive when the wheel turns
    // away from the user.
    inline static const std::string MOUSE_WHEEL = "mouseWheel";

    MouseEvent(std::string type, double stageX = 0, double stageY = 0, int32_t delta = 0)
        : Event(std::move(type)), stageX(stageX), stageY(stageY), delta(delta) {}

    double stageX;
    double stageY;
    int32_t delta;
};

} // namespace platform
