#pragma once
#include "platform/BlendMode.h"
#include "platform/ColorTransform.h"
#include "platform/Matrix.h"

#include <cstdint>
#include <functional>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

struct DrawClip {
    double x = 0, y = 0, width = 0, height = 0;
};

// Straight ARGB pixels (0xAARRGGBB per pixel) and cairo's premultiplied ones.
uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t pargb);

// Renders paint (which draws in its own coordinates onto the cairo context
// it is given) into straight-ARGB pixels through matrix, with a colour
// transform, a blend mode and a clip rectangle in pixel coordinates. Only the
// touched area is converted to and from cairo's premultiplied form.
void drawOntoPixels(uint32_t* pixels, int width, int height, int stride,
                    const std::function<void(cairo_t*)>& paint, const Matrix* matrix = nullptr,
                    const ColorTransform* colorTransform = nullptr, BlendMode blend = BlendMode::NORMAL,
                    const DrawClip* clip = nullptr);

// A premultiplied cairo copy of straight-ARGB pixels (the caller destroys it).
cairo_surface_t* surfaceFromPixels(const uint32_t* pixels, int width, int height, int stride);

} // namespace platform
