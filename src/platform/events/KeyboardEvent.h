#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// Sent to the stage for every key press (auto-repeats included) and release.
class KeyboardEvent : public Event {
public:
    inline static const std::string KEY_DOWN = "keyDown";
    inline static const std::string KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int32_t charCode = 0, int32_t keyCode = 0)
        : Event(std::move(type)), charCode(charCode), keyCode(keyCode) {}

    // See KeyCodes for what the two codes hold.
    int32_t charCode;
    int32_t keyCode;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};

} // namespace platform
