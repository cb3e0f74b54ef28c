#pragma once
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/util/GxTypedSignal.h"

namespace gx {

// Without the debugger overlay only the stored flags and the number precision
// of debug strings have an effect.
class DebuggerFrontEnd {
public:
    int precision = 3;
    std::vector<std::string> toggleKeys{"GRAVEACCENT", "BACKSLASH"};
    const Ref<GxSignal0> drawDebugChanged = std::make_shared<GxSignal0>();

    bool drawDebug() const { return _drawDebug; }
    bool visible() const { return _visible; }

    void resetLayout() {}
    // No button or tracker window is made.
    std::nullptr_t addButton() { return nullptr; }
    std::nullptr_t track() { return nullptr; }

    bool set_drawDebug(bool value) { return _drawDebug = value; }
    bool set_visible(bool value) { return _visible = value; }

private:
    bool _drawDebug = false;
    bool _visible = false;
};

} // namespace gx
