#pragma once
#include "gx/interfaces/IGxInput.h"

namespace gx {

// Placeholder of the gamepad device; the full class replaces this file.
class GxGamepadManager : public IGxInput {
public:
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};

} // namespace gx
