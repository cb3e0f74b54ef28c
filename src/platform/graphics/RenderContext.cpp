/*
 * Composes a child's local placement onto a parent's transform to window pixels.
 */
#include "platform/graphics/RenderContext.h"
#include <cmath>
#include <numbers>

namespace platform {

RenderContext RenderContext::then(double x, double y, double rotationDeg, double scaleX, double scaleY) const {
    // Local matrix: scale, then rotate, then translate.
    double la = scaleX, lb = 0, lc = 0, ld = scaleY;
    if (rotationDeg != 0) {
        double r = rotationDeg * std::numbers::pi / 180.0, cs = std::cos(r), sn = std::sin(r);
        la = scaleX * cs;
        lb = scaleX * sn;
        lc = -scaleY * sn;
        ld = scaleY * cs;
    }
    RenderContext out = *this;
    // Parent linear part times local matrix, so the local scale and rotation act first, then the
    // parent's.
    out.a = a * la + c * lb;
    out.b = b * la + d * lb;
    out.c = a * lc + c * ld;
    out.d = b * lc + d * ld;
    // The child's origin, mapped through the parent, becomes the new translation.
    out.tx = a * x + c * y + tx;
    out.ty = b * x + d * y + ty;
    return out;
}

} // namespace platform
