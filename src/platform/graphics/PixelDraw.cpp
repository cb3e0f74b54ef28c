/*
 * Converts between straight ARGB pixels and cairo's premultiplied surfaces, and uses these
 * conversions to draw with cairo into a straight pixel buffer. drawOntoPixels cuts out the touched
 * rectangle, copies it premultiplied into a surface, paints through a matrix, colour transform,
 * blend operator and clip, then writes changed pixels back straight. All per-pixel conversions
 * share one pair of lookup tables built on first use.
 */
#include "platform/graphics/PixelDraw.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Per-channel conversions by alpha, looked up instead of divided: the same
// rounding as (v * a + 127) / 255 and (v * 255 + a / 2) / a.
struct AlphaTables {
    // Indexed [alpha][channel]. For a = 128, mul maps 255 to 128 and div maps 128 back to 255, so
    // 0x80FF0000 premultiplies to 0x80800000 and returns unchanged. Alpha 0 divides to 0, and
    // results are capped at 255.
    uint8_t mul[256][256];
    uint8_t div[256][256];
    AlphaTables() {
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t v = 0; v < 256; ++v) {
                mul[a][v] = static_cast<uint8_t>((v * a + 127) / 255);
                div[a][v] = a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
            }
    }
};

const AlphaTables& tables() {
    static const AlphaTables t;
    return t;
}

// The conversions with the tables in hand, for the loops over whole bitmaps.
inline uint32_t premultiplyBy(const AlphaTables& t, uint32_t c) {
    uint32_t a = c >> 24;
    if (a == 255) return c;
    // A fully transparent pixel becomes 0 and loses its colour.
    if (a == 0) return 0;
    const uint8_t* m = t.mul[a];
    return (a << 24) | (uint32_t(m[(c >> 16) & 0xFF]) << 16) | (uint32_t(m[(c >> 8) & 0xFF]) << 8) | m[c & 0xFF];
}

inline uint32_t unpremultiplyBy(const AlphaTables& t, uint32_t c) {
    uint32_t a = c >> 24;
    if (a == 255) return c;
    if (a == 0) return 0;
    const uint8_t* d = t.div[a];
    return (a << 24) | (uint32_t(d[(c >> 16) & 0xFF]) << 16) | (uint32_t(d[(c >> 8) & 0xFF]) << 8) | d[c & 0xFF];
}

} // namespace

uint32_t premultiply(uint32_t c) { return premultiplyBy(tables(), c); }

uint32_t unpremultiply(uint32_t c) { return unpremultiplyBy(tables(), c); }

cairo_surface_t* surfaceFromPixels(const uint32_t* pixels, int width, int height, int stride) {
    // Sizes are raised to at least 1 so an empty area still gets a surface. flush and mark_dirty
    // bracket the direct writes as cairo requires. The source stride counts pixels, the surface
    // stride bytes.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int sstride = cairo_image_surface_get_stride(s);
    const AlphaTables& t = tables();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * sstride);
        const uint32_t* src = pixels + size_t(y) * stride;
        for (int x = 0; x < width; ++x) row[x] = premultiplyBy(t, src[x]);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

namespace {

bool isIdentity(const ColorTransform& t) {
    return t.redMultiplier == 1 && t.greenMultiplier == 1 && t.blueMultiplier == 1 && t.alphaMultiplier == 1 &&
           t.redOffset == 0 && t.greenOffset == 0 && t.blueOffset == 0 && t.alphaOffset == 0;
}

// Each channel becomes v*m + o, clamped to 0..255 and truncated: v=200, m=0.5, o=10 gives 110. NaN
// gives 0.
uint32_t applyTransform(const ColorTransform& t, uint32_t argb) {
    auto ch = [](uint32_t v, double m, double o) -> uint32_t {
        double r = v * m + o;
        if (!(r > 0)) return 0;
        if (r >= 255) return 255;
        return static_cast<uint32_t>(r);
    };
    return (ch(argb >> 24, t.alphaMultiplier, t.alphaOffset) << 24) |
           (ch((argb >> 16) & 0xFF, t.redMultiplier, t.redOffset) << 16) |
           (ch((argb >> 8) & 0xFF, t.greenMultiplier, t.greenOffset) << 8) | ch(argb & 0xFF, t.blueMultiplier, t.blueOffset);
}

cairo_operator_t toOperator(BlendMode b) {
    switch (b) {
    case BlendMode::ADD: return CAIRO_OPERATOR_ADD;
    case BlendMode::MULTIPLY: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::SCREEN: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::ERASE: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::ALPHA: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DARKEN: return CAIRO_OPERATOR_DARKEN;
    case BlendMode::LIGHTEN: return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::DIFFERENCE: return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::OVERLAY: return CAIRO_OPERATOR_OVERLAY;
    default: return CAIRO_OPERATOR_OVER;
    }
}

} // namespace

void paintOnSurface(cairo_surface_t* target, int x0, int y0, int w, int h, const std::function<void(cairo_t*)>& paint,
                    const Matrix* matrix, const ColorTransform* ct, BlendMode blend, const DrawClip* clip) {
    cairo_t* cr = cairo_create(target);
    // The surface covers only the area from (x0, y0), so shifting by -x0, -y0 lets paint and the
    // clip use whole-picture coordinates. The clip is set before the matrix and is not transformed
    // by it.
    cairo_translate(cr, -x0, -y0);
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    cairo_matrix_t cm;
    Matrix m = matrix ? *matrix : Matrix();
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);

    bool transformColours = ct && !isIdentity(*ct);
    if (!transformColours) {
        cairo_save(cr);
        cairo_transform(cr, &cm);
        cairo_set_operator(cr, toOperator(blend));
        paint(cr);
        cairo_restore(cr);
    } else {
        // Render alone, transform the colours, then composite.
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lc = cairo_create(layer);
        cairo_translate(lc, -x0, -y0);
        cairo_transform(lc, &cm);
        paint(lc);
        cairo_destroy(lc);
        cairo_surface_flush(layer);
        unsigned char* data = cairo_image_surface_get_data(layer);
        int ls = cairo_image_surface_get_stride(layer);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * ls);
            for (int x = 0; x < w; ++x) row[x] = premultiply(applyTransform(*ct, unpremultiply(row[x])));
        }
        cairo_surface_mark_dirty(layer);
        cairo_set_operator(cr, toOperator(blend));
        cairo_set_source_surface(cr, layer, x0, y0);
        cairo_paint(cr);
        cairo_surface_destroy(layer);
    }
    cairo_destroy(cr);
}

void pixelsFromSurface(cairo_surface_t* source, uint32_t* pixels, int width, int height, int stride) {
    cairo_surface_flush(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    int ts = cairo_image_surface_get_stride(source);
    const AlphaTables& t = tables();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * ts);
        uint32_t* dst = pixels + size_t(y) * stride;
        // Pixels the drawing left alone keep their exact straight values.
        for (int x = 0; x < width; ++x)
            if (row[x] != premultiplyBy(t, dst[x])) dst[x] = unpremultiplyBy(t, row[x]);
    }
}

void drawOntoPixels(uint32_t* pixels, int width, int height, int stride, const std::function<void(cairo_t*)>& paint,
                    const Matrix* matrix, const ColorTransform* ct, BlendMode blend, const DrawClip* clip) {
    if (!pixels || width <= 0 || height <= 0) return;
    // The touched area: the clip (whole pixels around it) inside the bitmap.
    int x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (clip) {
        // A clip with no positive width or height, NaN included, draws nothing. Otherwise it
        // widens to whole pixels and is cut to the bitmap: x = 2.5 and width = 3 give columns
        // 2..5.
        if (!(clip->width > 0) || !(clip->height > 0)) return;
        x0 = std::max(x0, int(std::floor(clip->x)));
        y0 = std::max(y0, int(std::floor(clip->y)));
        x1 = std::min(x1, int(std::ceil(clip->x + clip->width)));
        y1 = std::min(y1, int(std::ceil(clip->y + clip->height)));
        if (x1 <= x0 || y1 <= y0) return;
    }
    int w = x1 - x0, h = y1 - y0;
    // The area starts at (x0, y0) and keeps the bitmap's stride, so the conversions skip the
    // columns outside it.
    uint32_t* area = pixels + size_t(y0) * stride + x0;
    cairo_surface_t* target = surfaceFromPixels(area, w, h, stride);
    paintOnSurface(target, x0, y0, w, h, paint, matrix, ct, blend, clip);
    pixelsFromSurface(target, area, w, h, stride);
    cairo_surface_destroy(target);
}

} // namespace platform
