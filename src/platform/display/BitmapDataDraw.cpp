/*
 * Draws vector graphics and text into a BitmapData's pixels with cairo, either directly or through
 * a batch. The outermost PixelDrawBatch on a bitmap makes one cairo surface from its pixels.
 * Nested batches on the same bitmap only count depth, and draws made meanwhile paint onto that
 * surface. When the outermost batch ends, the surface is copied back into the pixels and
 * destroyed, so batched drawing reaches the pixels only then.
 */
#include "platform/display/Shape.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelDraw.h"
#include "platform/text/TextField.h"

#include <cairo.h>

#include <vector>

namespace platform {

namespace {

// Open batches by bitmap; only the main thread draws.
struct OpenBatch {
    const BitmapData* bitmap;
    cairo_surface_t* surface;
    int depth;
};
// A function-local static built on first use; entries are matched by bitmap address.
std::vector<OpenBatch>& openBatches() {
    static std::vector<OpenBatch> batches;
    return batches;
}

} // namespace

PixelDrawBatch::PixelDrawBatch(BitmapData& target) : _target(target) {
    for (auto& b : openBatches())
        if (b.bitmap == &target) {
            ++b.depth;
            return;
        }
    cairo_surface_t* s = nullptr;
    if (!target.disposed() && target.width() > 0 && target.height() > 0)
        s = surfaceFromPixels(target.data(), target.width(), target.height(), target.width());
    // Recorded even with no surface, for a disposed or empty bitmap, so the matching destructor
    // still finds and pops its entry.
    openBatches().push_back(OpenBatch{&target, s, 1});
}

PixelDrawBatch::~PixelDrawBatch() {
    auto& all = openBatches();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].bitmap != &_target) continue;
        // Only the outermost batch writes back; inner ones just lower the depth.
        if (--all[i].depth > 0) return;
        cairo_surface_t* s = all[i].surface;
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        if (!s) return;
        // Skips the copy when the bitmap was disposed or emptied while the batch was open; the
        // surface is freed either way.
        if (!_target.disposed() && _target.width() > 0)
            pixelsFromSurface(s, _target.mutableData(), _target.width(), _target.height(), _target.width());
        cairo_surface_destroy(s);
        return;
    }
}

cairo_surface_t* PixelDrawBatch::surfaceOf(const BitmapData& target) {
    for (const auto& b : openBatches())
        if (b.bitmap == &target) return b.surface;
    return nullptr;
}

namespace {

void drawInto(BitmapData& target, const std::function<void(cairo_t*)>& paint, const Matrix* matrix,
              const ColorTransform* ct, BlendMode blend, const Rectangle* clipRect) {
    if (target.disposed() || target.width() <= 0 || target.height() <= 0) return;
    DrawClip clip;
    if (clipRect) clip = DrawClip{clipRect->x, clipRect->y, clipRect->width, clipRect->height};
    if (cairo_surface_t* batch = PixelDrawBatch::surfaceOf(target)) {
        // On the batch path, an empty or NaN clip draws nothing.
        if (clipRect && (!(clip.width > 0) || !(clip.height > 0))) return;
        paintOnSurface(batch, 0, 0, target.width(), target.height(), paint, matrix, ct, blend,
                       clipRect ? &clip : nullptr);
        return;
    }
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
    // An empty Graphics returns before the bitmap is touched.
    if (source.empty()) return;
    drawInto(*this, [&](cairo_t* cr) { source.render(cr); }, matrix, ct, blend, clipRect);
}

void BitmapData::draw(const Shape& source, const Matrix* matrix, const ColorTransform* ct, BlendMode blend,
                      const Rectangle* clipRect, bool smoothing) {
    draw(source.graphics(), matrix, ct, blend, clipRect, smoothing);
}

} // namespace platform
