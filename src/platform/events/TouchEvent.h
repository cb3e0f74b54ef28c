#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// One touch point beginning, moving or ending on the stage.
class TouchEvent : public Event {
public:
    inline static const std::string TOUCH_BEGIN = "touchBegin";
    inline static const std::string TOUCH_END = "touchEnd";
    inline static const std::string TOUCH_MOVE = "touchMove";

    TouchEvent(std::string type, int32_t touchPointID = 0, double stageX = 0, double stageY = 0)
        : Event(std::move(type)), touchPointID(touchPointID), stageX(stageX), stageY(stageY) {}

    // Small, stable while the finger is down; reused after it lifts.
    int32_t touchPointID;
    double stageX;
    double stageY;
};

} // namespace platform
