/*
 * Draws text fields, vector graphics and shapes into a bitmap's pixels through Cairo. Each draw
 * overload wraps its source's render call in a paint function and hands it to drawInto. drawInto
 * applies the matrix, color transform, blend mode and optional clip. A shape is drawn through its
 * graphics.
 */
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/PixelDraw.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace platform {
namespace {

void drawInto(BitmapData& target, const std::function<void(cairo_t*)>& paint, const Matrix* matrix,
              const ColorTransform* ct, BlendMode blend, const Rectangle* clipRect) {
    // Disposed or zero-sized bitmaps are skipped, so drawOntoPixels never gets an empty pixel
    // buffer.
    if (target.disposed() || target.width() <= 0 || target.height() <= 0) return;
    DrawClip clip;
    if (clipRect) clip = DrawClip{clipRect->x, clipRect->y, clipRect->width, clipRect->height};
    // The width is passed a second time, as the stride argument.
    drawOntoPixels(target.mutableData(), target.width(), target.height(), target.width(), paint, matrix, ct, blend,
                   clipRect ? &clip : nullptr);
}

} // namespace

void BitmapData::draw(const TextField& source, const Matrix* matrix, const ColorTransform* ct, BlendMode blend,
                      const Rectangle* clipRect, bool) {
    drawInto(*this, [&](cairo_t* cr) { source.render(cr); }, matrix, ct, blend, clipRect);
}

void BitmapData::draw(const Graphics& source, const Matrix* matrix, const ColorTransform* ct, BlendMode blend,
                      const Rectangle* clipRect, bool) {
    // Empty graphics return early, so no pixel pass is made.
    if (source.empty()) return;
    drawInto(*this, [&](cairo_t* cr) { source.render(cr); }, matrix, ct, blend, clipRect);
}

void BitmapData::draw(const Shape& source, const Matrix* matrix, const ColorTransform* ct, BlendMode blend,
                      const Rectangle* clipRect, bool smoothing) {
    draw(source.graphics(), matrix, ct, blend, clipRect, smoothing);
}

} // namespace platform
