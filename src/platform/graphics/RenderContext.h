#pragma once
#include <optional>

struct SDL_Renderer;

namespace platform {

// What a display object needs to draw itself while the display list is
// rendered: the renderer, the object's full transform to window pixels
// (x' = a x + c y + tx, y' = b x + d y + ty), its combined alpha and the
// clip in window pixels, if any. Passed by value down the tree.
struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double alpha = 1;
    struct Clip { int x, y, w, h; };
    std::optional<Clip> clip;

    // Applies a child's local transform (translation, rotation in degrees,
    // scale) in front of this one.
    RenderContext then(double x, double y, double rotationDeg, double scaleX, double scaleY) const;
    void mapPoint(double x, double y, double& outX, double& outY) const {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }
};

} // namespace platform
