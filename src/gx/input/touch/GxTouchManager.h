#pragma once
#include "gx/interfaces/IGxInput.h"

namespace gx {

// Placeholder of the touch device; the full class replaces this file.
class GxTouchManager : public IGxInput {
public:
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};

} // namespace gx
