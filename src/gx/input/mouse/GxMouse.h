#pragma once
#include "gx/interfaces/IGxInput.h"

namespace gx {

// Placeholder of the mouse device; the full class replaces this file.
class GxMouse : public IGxInput {
public:
    GxMouse() = default;
    template <class Container>
    explicit GxMouse(const Container& cursorContainer) {}
    bool useSystemCursor = false;
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};

} // namespace gx
