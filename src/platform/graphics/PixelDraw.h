#pragma once
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/ColorTransform.h"
#include "platform/graphics/Matrix.h"

#include <cstdint>
#include <functional>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class BitmapData;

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
// Takes a premultiplied surface back into straight pixels, leaving pixels
// whose value the surface did not change exactly as they were.
void pixelsFromSurface(cairo_surface_t* source, uint32_t* pixels, int width, int height, int stride);
// drawOntoPixels' painting on a premultiplied surface whose pixel (0, 0) is
// the picture's (x0, y0); a batch of draws shares one surface this way.
void paintOnSurface(cairo_surface_t* target, int x0, int y0, int w, int h, const std::function<void(cairo_t*)>& paint,
                    const Matrix* matrix, const ColorTransform* ct, BlendMode blend, const DrawClip* clip);

} // namespace platform

namespace platform {

// While it lives, draws of text fields, drawings and shapes into the bitmap
// paint on one premultiplied copy of its pixels, converted once each way
// instead of once per draw (an outlined text is many draws). Nothing else
// may read or write the bitmap's pixels meanwhile. Batches on one bitmap nest.
class PixelDrawBatch {
public:
    explicit PixelDrawBatch(BitmapData& target);
    ~PixelDrawBatch();
    PixelDrawBatch(const PixelDrawBatch&) = delete;
    PixelDrawBatch& operator=(const PixelDrawBatch&) = delete;

    // The open batch's surface for a bitmap, or null.
    static cairo_surface_t* surfaceOf(const BitmapData& target);

private:
    BitmapData& _target;
};

} // namespace platform
