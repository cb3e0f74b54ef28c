#pragma once

namespace platform {

// Per-channel multiply then add: c' = c * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am), redOffset(ro),
          greenOffset(go), blueOffset(bo), alphaOffset(ao) {}
};

} // namespace platform
