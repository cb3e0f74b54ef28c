/*
 * String values for Multitouch::inputMode, whose default equals NONE.
 */
#pragma once
#include <string>

namespace platform {

class MultitouchInputMode {
public:
    inline static const std::string NONE = "none";
    inline static const std::string TOUCH_POINT = "touchPoint";
};

} // namespace platform
