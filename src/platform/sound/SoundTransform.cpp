/*
 * Clamps both fields through one helper: NaN becomes 0, while an infinite volume or pan lands on
 * its nearest bound.
 */
#include "platform/sound/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double clampFinite(double v, double lo, double hi) {
    if (std::isnan(v)) return 0.0;
    return std::clamp(v, lo, hi);
}
} // namespace

SoundTransform SoundTransform::sanitized() const {
    return SoundTransform(clampFinite(volume, 0.0, 1.0), clampFinite(pan, -1.0, 1.0));
}

} // namespace platform
