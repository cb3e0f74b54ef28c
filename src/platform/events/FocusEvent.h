#pragma once
#include "platform/events/Event.h"

namespace platform {

// Sent to the stage when the window gains or loses the input focus.
class FocusEvent : public Event {
public:
    inline static const std::string FOCUS_IN = "focusIn";
    inline static const std::string FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type) : Event(std::move(type)) {}
};

} // namespace platform
