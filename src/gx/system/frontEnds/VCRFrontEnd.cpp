#include "gx/system/frontEnds/VCRFrontEnd.h"

#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "platform/Mouse.h"

namespace gx {

// While paused the platform cursor is shown, unless the mouse shows it anyway.
void VCRFrontEnd::pause() {
    if (paused) return;
    if (GxG::mouse && !GxG::mouse->useSystemCursor) platform::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (GxG::mouse && !GxG::mouse->useSystemCursor) platform::Mouse::hide();
    paused = false;
}

} // namespace gx
