#pragma once
#include "gx/interfaces/IGxInput.h"

namespace gx {

// Placeholder of the keyboard device; the full class replaces this file.
class GxKeyboard : public IGxInput {
public:
    bool enabled = true;
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};

} // namespace gx
