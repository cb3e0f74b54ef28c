/*
 * Applies shadow and glow effects to a picture drawn into a padded cairo layer. drawFiltered adds
 * up the margins of all filters, paints into a layer that much larger on every side, copies the
 * premultiplied pixels into a tight buffer, runs each filter on it in turn, and paints the result
 * back. Both filters go through shapeEffect: it builds an alpha mask, shifted and inverted for
 * inner effects, blurs it with boxBlur, and mixes the coloured mask with the picture by
 * premultiplied over.
 */
#include "platform/graphics/BitmapFilter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {



// Separable box blur of a coverage mask, `passes` times (more passes come
// closer to a gaussian). size is the full width of the box in pixels.
void boxBlur(std::vector<float>& m, int w, int h, double sizeX, double sizeY, int passes) {
    std::vector<float> line;
    // A sliding-window mean: the window sum is kept running, so each line costs O(n) whatever the
    // radius. Samples beyond the ends count as zero, so edges fade toward transparent.
    auto blur1d = [&](float* p, int n, int stride, int radius) {
        if (radius <= 0) return;
        line.assign(n, 0);
        for (int i = 0; i < n; ++i) line[i] = p[i * stride];
        double sum = 0;
        // The divisor is always the full window, 2 * radius + 1; with a radius of 2, each output
        // is the sum of 5 samples divided by 5.
        const double scale = 1.0 / (2 * radius + 1);
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < n) sum += line[i];
        for (int i = 0; i < n; ++i) {
            p[i * stride] = float(sum * scale);
            int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[out];
            if (in < n) sum += line[in];
        }
    };
    // The radius is half the box size, rounded down, so a size of 4 gives 2 and a size of 1 gives
    // 0, which leaves that direction unblurred.
    int rx = int(std::floor(std::max(0.0, sizeX) / 2)), ry = int(std::floor(std::max(0.0, sizeY) / 2));
    // Passes are clamped to between 1 and 3; each pass blurs all rows and then all columns.
    for (int pass = 0; pass < std::clamp(passes, 1, 3); ++pass) {
        for (int y = 0; y < h; ++y) blur1d(m.data() + size_t(y) * w, w, 1, rx);
        for (int x = 0; x < w; ++x) blur1d(m.data() + x, h, w, ry);
    }
}

// Turns an RGB colour and a fraction into premultiplied ARGB; 0xFF8000 at a = 0.5 gives alpha 128,
// red 128, green 64 and blue 0.
uint32_t premultiplied(uint32_t rgb, double a) {
    a = std::clamp(a, 0.0, 1.0);
    auto ch = [&](int s) { return uint32_t(std::lround(((rgb >> s) & 0xFF) * a)) << s; };
    return uint32_t(std::lround(a * 255)) << 24 | ch(16) | ch(8) | ch(0);
}

// a over b, premultiplied.
uint32_t overPremultiplied(uint32_t a, uint32_t b) {
    // Each of the four bytes is computed as a + b * (255 - alpha of a) / 255, rounded and capped
    // at 255.
    uint32_t inv = 255 - (a >> 24);
    uint32_t out = 0;
    for (int s = 0; s <= 24; s += 8) {
        uint32_t v = ((a >> s) & 0xFF) + (((b >> s) & 0xFF) * inv + 127) / 255;
        out |= std::min<uint32_t>(v, 255) << s;
    }
    return out;
}

// Shared by the shadow and the glow: the blurred shape, shifted by dx, dy,
// drawn behind the picture (outer) or inside its edges (inner).
void shapeEffect(uint32_t* px, int w, int h, double dx, double dy, uint32_t color, double alpha, double blurX,
                 double blurY, double strength, int quality, bool inner, bool knockout, bool hideObject) {
    size_t n = size_t(w) * h;
    // The shift is rounded to whole pixels; a 45° shadow at distance 4 moves by about 2.83 on each
    // axis, which rounds to 3 and 3.
    int sx = int(std::lround(dx)), sy = int(std::lround(dy));
    std::vector<float> m(n, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int fx = x - sx, fy = y - sy;
            float a = 0;
            // Mask positions that map outside the picture read 0 coverage.
            if (fx >= 0 && fy >= 0 && fx < w && fy < h) a = float(px[size_t(fy) * w + fx] >> 24) / 255.0f;
            // An inner effect grows from the outside of the shape inwards.
            m[size_t(y) * w + x] = inner ? 1.0f - a : a;
        }
    boxBlur(m, w, h, blurX, blurY, quality);
    for (size_t i = 0; i < n; ++i) {
        double srcA = double(px[i] >> 24) / 255.0;
        // Strength scales the blurred coverage before it is capped at 1, so a strength of 2 makes
        // half coverage solid; alpha then scales the result.
        double e = std::min(1.0, m[i] * strength) * alpha;
        uint32_t src = px[i];
        if (inner) {
            // An inner effect is weighted by the picture's own alpha, so it never shows outside
            // the shape.
            uint32_t effect = premultiplied(color, e * srcA);
            px[i] = knockout ? effect : overPremultiplied(effect, src);
        } else {
            uint32_t effect = premultiplied(color, e);
            // Knockout keeps only the part of the effect outside the shape; hideObject shows the
            // whole effect without the picture; otherwise the picture is drawn over the effect.
            if (knockout) px[i] = premultiplied(color, e * (1 - srcA));
            else if (hideObject) px[i] = effect;
            else px[i] = overPremultiplied(src, effect);
        }
    }
}

int blurMargin(double blurX, double blurY, int quality) {
    // Returns the blur's reach times the passes, plus one pixel; a blur of 4 at quality 1 gives
    // ceil(2) + 1 = 3.
    return int(std::ceil(std::max(blurX, blurY) / 2 * std::clamp(quality, 1, 3))) + 1;
}

} // namespace

// Adds the shadow's offset to the blur's reach, so a shifted shadow is not cut off by the layer.
int DropShadowFilter::margin() const { return blurMargin(blurX, blurY, quality) + int(std::ceil(std::fabs(distance))); }

void DropShadowFilter::apply(uint32_t* px, int w, int h) const {
    // Converts degrees to radians; 0 points right and 90 points down, because y grows downward.
    double rad = angle * std::numbers::pi / 180;
    shapeEffect(px, w, h, std::cos(rad) * distance, std::sin(rad) * distance, color, alpha, blurX, blurY, strength,
                quality, inner, knockout, hideObject);
}

int GlowFilter::margin() const { return blurMargin(blurX, blurY, quality); }

void GlowFilter::apply(uint32_t* px, int w, int h) const {
    shapeEffect(px, w, h, 0, 0, color, alpha, blurX, blurY, strength, quality, inner, knockout, false);
}

void drawFiltered(cairo_t* cr, double w, double h, const std::vector<std::shared_ptr<BitmapFilter>>& filters,
                  const std::function<void(cairo_t*)>& paint) {
    int pad = 0;
    for (const auto& f : filters)
        if (f) pad += f->margin();
    // Every filter's margin is added on each side, since each filter works on the output of the
    // one before it.
    int lw = int(std::ceil(w)) + 2 * pad, lh = int(std::ceil(h)) + 2 * pad;
    if (lw <= 0 || lh <= 0) return;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lw, lh);
    // If the layer cannot be created, nothing is drawn at all.
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(layer);
        return;
    }
    cairo_t* lcr = cairo_create(layer);
    // Drawn in the field's own units, with room around the box for the effects.
    cairo_translate(lcr, pad, pad);
    paint(lcr);
    cairo_destroy(lcr);
    cairo_surface_flush(layer);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(layer));
    int stride = cairo_image_surface_get_stride(layer) / 4;
    std::vector<uint32_t> buf(size_t(lw) * lh);
    // The layer's rows may be wider than lw, so they are copied into a packed buffer that the
    // filters index as y * w + x.
    for (int y = 0; y < lh; ++y) std::copy(px + size_t(y) * stride, px + size_t(y) * stride + lw, buf.data() + size_t(y) * lw);
    for (const auto& f : filters)
        if (f) f->apply(buf.data(), lw, lh);
    for (int y = 0; y < lh; ++y) std::copy(buf.data() + size_t(y) * lw, buf.data() + size_t(y + 1) * lw, px + size_t(y) * stride);
    // Tells cairo the surface memory was written directly, so the new pixels are used when
    // painting.
    cairo_surface_mark_dirty(layer);
    cairo_save(cr);
    // Placing the layer at -pad, -pad puts the box back at 0, 0 on cr; nearest sampling avoids
    // resampling while the offset is whole.
    cairo_set_source_surface(cr, layer, -pad, -pad);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

} // namespace platform
