#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Touch input settings. Touch points always arrive as touch events; the mode
// is recorded for callers that ask.
class Multitouch {
public:
    inline static std::string inputMode = "none";
    // The most touch points the platform tracks at once.
    inline static const int32_t maxTouchPoints = 10;
};

} // namespace platform
