#include "gx/system/frontEnds/VCRFrontEnd.h"

namespace gx {

void VCRFrontEnd::pause() {
    if (paused) return;
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    paused = false;
}

} // namespace gx
