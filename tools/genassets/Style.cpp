/*
 * Drawing helpers over Cairo that work on 0xRRGGBB colours. Path builders only add sub-paths,
 * while fill helpers paint and consume the current path, so each shape is built and then filled.
 * Scene pieces (sky, hills, trees, houses, town rows, snow) draw from an Rng seeded by the caller,
 * so the same seed gives the same picture as long as the order of random draws stays fixed. Text
 * is laid out with Pango over a private fontconfig setup loaded once from font files, at 72 dpi so
 * sizes are in pixels. Several helpers leave line width, join or cap changed on cr.
 */
#include "Style.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <stdexcept>

namespace style {

// For f <= 1 each channel is scaled toward 0; for f > 1 it moves toward 255 by the fraction f - 1.
// A channel of 100 gives 50 at f = 0.5 and 177.5, rounded to 178, at f = 1.5. Results are clamped
// to 0..255, and any bits above the low 24 are dropped.
uint32_t shade(uint32_t c, double f) {
    auto ch = [&](int sh) {
        double v = (c >> sh) & 0xFF;
        v = f <= 1 ? v * f : v + (255 - v) * (f - 1);
        return static_cast<uint32_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Per-channel linear blend, where t = 0 gives a and t = 1 gives b. For example, 0x000000 and
// 0xFF0000 at t = 0.5 give a red channel of 127.5, rounded to 128, which is 0x800000.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int sh) {
        double va = (a >> sh) & 0xFF, vb = (b >> sh) & 0xFF;
        return static_cast<uint32_t>(std::lround(va + (vb - va) * t));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

void rgb(cairo_t* cr, uint32_t c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a);
}

// Fills with c while keeping the path, then strokes the same path in c at half brightness. The
// path is consumed on return.
void fillOutline(cairo_t* cr, uint32_t c, double lw, double a) {
    rgb(cr, c, a);
    cairo_fill_preserve(cr);
    rgb(cr, shade(c, 0.5), a);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOnly(cairo_t* cr, uint32_t c, double a) {
    rgb(cr, c, a);
    cairo_fill(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so the corner arcs never overlap; for w = 40,
    // h = 10, r = 8 it becomes 5.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // A new sub-path avoids a connecting line from any earlier current point. The corners then run
    // top-right, bottom-right, bottom-left and top-left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Cairo stores path points in device space, so the unit circle keeps the scaled shape after
    // restore. The scale does not leak into later drawing, and restore does not discard the path.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void colorStop(cairo_pattern_t* p, double offset, uint32_t c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                      (c & 0xFF) / 255.0, alpha);
}

void gradientOutline(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, uint32_t outline,
                     double lineWidth) {
    // The gradient runs vertically from y0 to y1 in user space. The fill keeps the path so the
    // outline can stroke it afterward.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    colorStop(p, 0, top);
    colorStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // cairo_set_source took its own reference, so the pattern can be released here.
    cairo_pattern_destroy(p);
    rgb(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void vgradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top, uint32_t bottom, double aTop,
               double aBottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    colorStop(p, 0, top, aTop);
    colorStop(p, 1, bottom, aBottom);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, uint32_t c, double alpha) {
    // Alpha falls from the given value at the centre to 0 at radius r.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    double R = ((c >> 16) & 0xFF) / 255.0, G = ((c >> 8) & 0xFF) / 255.0, B = (c & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgba(p, 0, R, G, B, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, R, G, B, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Xorshift step on the 64-bit state s using shifts 13, 7 and 17. The return value is bits 16 to 47
// of the new state.
uint32_t Rng::next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 16);
}

// next() / 2^32 lies in [0, 1), so the result lies in [lo, hi).
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

// Builds 2n vertices at alternating radii ro and ri, starting straight up and spaced by pi/n. For
// n = 5 that gives 10 points 36° apart.
void star(cairo_t* cr, double cx, double cy, double ro, double ri, int n) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        double a = -M_PI / 2 + i * M_PI / n;
        double r = (i % 2) ? ri : ro;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Stars fall only in the top 70% of the height. Their alpha fades with depth by the factor 1 - y /
// (0.9 h), which is about 0.22 at y = 0.7 h. Every ninth star is warm instead of white.
void nightSky(cairo_t* cr, int w, int h, uint64_t seed, int stars) {
    vgradient(cr, 0, 0, w, h, pal::NAVY_DEEP, pal::SKY_LOW);
    Rng r(seed);
    for (int i = 0; i < stars; ++i) {
        double x = r.uniform(0, w), y = r.uniform(0, h * 0.7), s = r.uniform(0.4, 1.4);
        double a = r.uniform(0.35, 0.95) * (1 - y / (h * 0.9));
        rgb(cr, i % 9 == 0 ? pal::WARM : pal::WHITE, a);
        cairo_arc(cr, x, y, s, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void moon(cairo_t* cr, double cx, double cy, double r) {
    // The glow is drawn first so the moon disc covers its centre. The two crater ellipses are then
    // filled together by one cairo_fill.
    radialGlow(cr, cx, cy, r * 3.2, 0xFFF6D8, 0.25);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    rgb(cr, 0xFFF4D6);
    cairo_fill(cr);
    rgb(cr, 0xEADFBF, 0.8);
    ellipse(cr, cx - r * 0.3, cy - r * 0.2, r * 0.18, r * 0.15);
    ellipse(cr, cx + r * 0.25, cy + r * 0.3, r * 0.22, r * 0.17);
    cairo_fill(cr);
}

void snowHills(cairo_t* cr, int w, int h, double baseY, uint64_t seed) {
    Rng r(seed);
    // The second layer sits 35% of the way from baseY down to h and is drawn later, so it is in
    // front. With h = 600 and baseY = 400 the layers start at 400 and 470.
    for (int layer = 0; layer < 2; ++layer) {
        double y0 = baseY + layer * (h - baseY) * 0.35;
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, y0);
        double x = 0;
        // Humps 120 to 260 wide are added until x passes w, so the last curve may run past the
        // right edge before the path closes down to (w, h).
        while (x < w) {
            double step = r.uniform(120, 260);
            double peak = y0 - r.uniform(8, 36);
            cairo_curve_to(cr, x + step * 0.3, peak, x + step * 0.7, peak, x + step, y0 + r.uniform(-6, 6));
            x += step;
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        uint32_t top = layer ? pal::SNOW : pal::SNOW_SHADE;
        // The gradient starts 40 above y0 so hump peaks, which rise up to 36 above it, stay inside
        // its range.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0 - 40, 0, h);
        colorStop(p, 0, top);
        colorStop(p, 1, mix(top, pal::ICE, 0.45));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void pineTree(cairo_t* cr, double x, double baseY, double height, bool lights, bool snow) {
    double w = height * 0.55;
    rgb(cr, pal::WOOD);
    cairo_rectangle(cr, x - height * 0.05, baseY - height * 0.14, height * 0.1, height * 0.14);
    cairo_fill(cr);
    // Tier t = 0 is on top. With height 100 and baseY 0, the tiers span -100 to -52, -78 to -32
    // and -56 to -12, and their half widths are about 20, 30 and 40. The bottom tier is plain
    // green and the upper tiers are shaded 0.85 and 0.92.
    for (int t = 0; t < 3; ++t) {
        double top = baseY - height + t * height * 0.22;
        double bot = baseY - height * 0.12 - (2 - t) * height * 0.2;
        double half = w * (0.5 + t * 0.25) / 1.5 * 1.1;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bot);
        cairo_line_to(cr, x - half, bot);
        cairo_close_path(cr);
        fillOutline(cr, t == 2 ? pal::GREEN : shade(pal::GREEN, 0.85 + t * 0.07), 1.2);
        // The snow cap covers roughly the upper 45% of each tier.
        if (snow) {
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + half * 0.45, top + (bot - top) * 0.45);
            cairo_curve_to(cr, x + half * 0.1, top + (bot - top) * 0.55, x - half * 0.1, top + (bot - top) * 0.38,
                           x - half * 0.45, top + (bot - top) * 0.45);
            cairo_close_path(cr);
            fillOnly(cr, pal::SNOW, 0.9);
        }
    }
    if (lights) {
        const uint32_t bulbs[] = {pal::WARM, pal::RED, 0x7FD0FF, pal::GOLD};
        // Nine bulbs climb 7% of the height each, starting at 25%. They swing sideways via sin(i *
        // 2.1) with an amplitude that shrinks going up, and their colours cycle through the four
        // entries.
        for (int i = 0; i < 9; ++i) {
            double ty = baseY - height * (0.25 + 0.07 * i);
            double tx = x + std::sin(i * 2.1) * w * 0.32 * (1 - i / 10.0);
            radialGlow(cr, tx, ty, height * 0.05, bulbs[i % 4], 0.7);
            rgb(cr, bulbs[i % 4]);
            cairo_arc(cr, tx, ty, std::fmax(1.0, height * 0.018), 0, 2 * M_PI);
            cairo_fill(cr);
        }
        rgb(cr, pal::GOLD);
        star(cr, x, baseY - height, height * 0.08, height * 0.035);
        cairo_fill(cr);
    }
}

void house(cairo_t* cr, double x, double baseY, double w, double h, uint32_t wall, uint32_t roof, bool lit) {
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillOutline(cr, wall, 1.2);
    // The roof overhangs the wall by 10% of the width on each side and rises 0.55 h.
    double rh = h * 0.55;
    cairo_move_to(cr, x - w * 0.1, baseY - h);
    cairo_line_to(cr, x + w / 2, baseY - h - rh);
    cairo_line_to(cr, x + w * 1.1, baseY - h);
    cairo_close_path(cr);
    fillOutline(cr, roof, 1.2);
    // snow on the roof
    cairo_move_to(cr, x - w * 0.12, baseY - h + 1);
    cairo_line_to(cr, x + w / 2, baseY - h - rh - 2);
    cairo_line_to(cr, x + w * 1.12, baseY - h + 1);
    cairo_line_to(cr, x + w * 0.95, baseY - h + 4);
    cairo_line_to(cr, x + w / 2, baseY - h - rh + h * 0.12);
    cairo_line_to(cr, x + w * 0.05, baseY - h + 4);
    cairo_close_path(cr);
    fillOnly(cr, pal::SNOW);
    double ww = w * 0.22, wh = h * 0.3;
    for (int i = 0; i < 2; ++i) {
        // The windows start at 18% and 60% of the width, with their tops at 0.72 h above the base.
        // A lit window's glow is painted before the pane so the pane covers its middle.
        double wx = x + w * (0.18 + i * 0.42), wy = baseY - h * 0.72;
        if (lit) radialGlow(cr, wx + ww / 2, wy + wh / 2, ww * 1.6, pal::WARM, 0.35);
        cairo_rectangle(cr, wx, wy, ww, wh);
        fillOutline(cr, lit ? pal::WARM : shade(wall, 0.6), 1.0);
        // Draws a cross of bars that splits each window into four panes.
        rgb(cr, shade(wall, 0.5));
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, wx + ww / 2, wy);
        cairo_line_to(cr, wx + ww / 2, wy + wh);
        cairo_move_to(cr, wx, wy + wh / 2);
        cairo_line_to(cr, wx + ww, wy + wh / 2);
        cairo_stroke(cr);
    }
}

void townRow(cairo_t* cr, int w, double baseY, uint64_t seed, double scale) {
    Rng r(seed);
    const uint32_t walls[] = {0x6B4E71, 0x4E6A8F, 0x8C5A4A, 0x5B7B66, 0x7A6A55};
    const uint32_t roofs[] = {pal::RED_DARK, 0x3B4A6B, 0x5A2E2E, pal::GREEN_DARK};
    // Starting slightly left of 0 lets the first item be cut by the left edge. The loop stops once
    // x reaches w, so the last item may run past the right edge.
    double x = r.uniform(-30, 0);
    while (x < w) {
        double hw = r.uniform(50, 90) * scale, hh = r.uniform(40, 70) * scale;
        // A quarter of the slots hold a tree (40% of them lit) and advance by 0.7 of the drawn
        // width. Other slots hold a house, 80% of them lit. Adding or reordering random draws
        // changes every later item for the same seed.
        if (r.uniform() < 0.25) {
            pineTree(cr, x + hw * 0.4, baseY, hh * 1.6, r.uniform() < 0.4);
            x += hw * 0.7;
            continue;
        }
        house(cr, x, baseY, hw, hh, walls[r.next() % 5], roofs[r.next() % 4], r.uniform() < 0.8);
        x += hw + r.uniform(4, 20) * scale;
    }
}

void snowflake(cairo_t* cr, double cx, double cy, double r, uint32_t c, double alpha) {
    rgb(cr, c, alpha);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::fmax(1.0, r * 0.12));
    // Six spokes sit 60° apart, each with paired side branches at 45% and 70% of the radius.
    // Branch length is r (0.9 - t) 0.8, so with r = 10 the branches are 3.6 and 1.6 long.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * r, cy + dy * r);
        for (double t : {0.45, 0.7}) {
            double bx = cx + dx * r * t, by = cy + dy * r * t, bl = r * (0.9 - t) * 0.8;
            for (int s : {-1, 1}) {
                double ba = a + s * M_PI / 4;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(ba) * bl, by + std::sin(ba) * bl);
            }
        }
    }
    // All spokes are stroked in one call, then the centre dot is filled with the same colour.
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
}

void snowfall(cairo_t* cr, int w, int h, uint64_t seed, int flakes, double maxR) {
    Rng r(seed);
    for (int i = 0; i < flakes; ++i) {
        double x = r.uniform(0, w), y = r.uniform(0, h), s = r.uniform(0.6, maxR);
        rgb(cr, pal::SNOW, r.uniform(0.4, 0.9));
        cairo_arc(cr, x, y, s, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// ---- text -----------------------------------------------------------------

namespace {
PangoFontMap* fontMap() {
    // Built once on first call. If adding a font file throws, the static stays uninitialised and
    // the next call tries again.
    static PangoFontMap* map = [] {
        FcConfig* cfg = FcConfigCreate();
        for (const char* f : {GEN_FONT_ROUND, GEN_FONT_ROUND_BOLD, GEN_FONT_PIXEL})
            if (!FcConfigAppFontAddFile(cfg, reinterpret_cast<const FcChar8*>(f)))
                throw std::runtime_error(std::string("cannot load font ") + f);
        // A FreeType-backed map bound to a newly created fontconfig configuration, so lookups see
        // the files added above.
        PangoFontMap* m = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m), cfg);
        return m;
    }();
    return map;
}

PangoLayout* layout(cairo_t* cr, const std::string& s, Face face, double size) {
    PangoContext* ctx = pango_font_map_create_context(fontMap());
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    // Hint metrics are off, and the Pixel face is drawn without antialiasing.
    cairo_font_options_set_antialias(opt, face == Face::Pixel ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opt);
    cairo_font_options_destroy(opt);
    // At 72 dpi an absolute size equals its pixel size.
    pango_cairo_context_set_resolution(ctx, 72.0);
    PangoLayout* l = pango_layout_new(ctx);
    // The layout holds its own reference to the context, so this one can be dropped.
    g_object_unref(ctx);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, face == Face::Pixel ? "Unifont" : "M PLUS 2");
    pango_font_description_set_weight(d, face == Face::RoundBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    pango_layout_set_font_description(l, d);
    pango_font_description_free(d);
    pango_layout_set_text(l, s.c_str(), -1);
    (void)cr;
    return l;
}
} // namespace

double textWidth(cairo_t* cr, const std::string& s, Face face, double size) {
    PangoLayout* l = layout(cr, s, face, size);
    int w = 0, h = 0;
    // Width is the layout's logical width in whole pixels.
    pango_layout_get_pixel_size(l, &w, &h);
    g_object_unref(l);
    return w;
}

void text(cairo_t* cr, const std::string& s, Face face, double size, double x, double y, uint32_t color, int align,
          uint32_t outline, double outlineWidth, double alpha) {
    PangoLayout* l = layout(cr, s, face, size);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(l, &w, &h);
    // With align 0 x is the left edge, with 1 it is the centre and with 2 it is the right edge; y
    // is the top of the layout.
    double ox = align == 1 ? x - w / 2.0 : align == 2 ? x - w : x;
    cairo_save(cr);
    cairo_move_to(cr, ox, y);
    if (outlineWidth > 0) {
        pango_cairo_layout_path(cr, l);
        rgb(cr, outline, alpha);
        // The stroke is centred on the glyph outline, so doubling the width leaves outlineWidth
        // pixels outside the glyphs. The fill drawn afterward covers the inner half.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking cleared the current point, so it is set again before showing the layout.
        cairo_move_to(cr, ox, y);
    }
    rgb(cr, color, alpha);
    pango_cairo_show_layout(cr, l);
    cairo_restore(cr);
    g_object_unref(l);
}

// ---- buttons ----------------------------------------------------------------

void buttonStrip(cairo_t* cr, int fw, int fh, bool vertical, const std::string& label, uint32_t base,
                 double fontSize, Face face) {
    // Draws three frames side by side, or stacked: normal, then brighter with a gold border, then
    // darker and lowered 1 pixel. With fw = 120 and a horizontal strip the frames start at x = 0,
    // 120 and 240.
    for (int f = 0; f < 3; ++f) {
        double x = vertical ? 0 : f * fw, y = vertical ? f * fh : 0;
        uint32_t c = f == 0 ? base : f == 1 ? shade(base, 1.35) : shade(base, 0.75);
        double press = f == 2 ? 1 : 0;
        cairo_save(cr);
        // The 1.5 inset keeps the border stroke, which is centred on the path, inside the frame.
        roundRect(cr, x + 1.5, y + 1.5 + press, fw - 3, fh - 3 - press, fh * 0.3);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + fh);
        colorStop(p, 0, shade(c, 1.25));
        colorStop(p, 0.5, c);
        colorStop(p, 1, shade(c, 0.8));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        rgb(cr, f == 1 ? pal::GOLD : shade(c, 0.45));
        cairo_set_line_width(cr, f == 1 ? 2 : 1.5);
        cairo_stroke(cr);
        // a soft highlight band on top
        roundRect(cr, x + 4, y + 3 + press, fw - 8, (fh - 6) * 0.4, fh * 0.2);
        rgb(cr, pal::WHITE, f == 2 ? 0.08 : 0.18);
        cairo_fill(cr);
        // Line height is taken as 1.3 times the font size to centre the label vertically.
        double th = fontSize * 1.3;
        text(cr, label, face, fontSize, x + fw / 2.0, y + (fh - th) / 2 + press, f == 1 ? 0xFFF6D0 : pal::WHITE, 1,
             shade(c, 0.35), fontSize > 14 ? 2 : 1);
        cairo_restore(cr);
    }
}

} // namespace style

namespace style {

// Writes straight into the target image surface. Flush comes before the direct access and
// mark_dirty after, so Cairo's own drawing and the raw write stay consistent. x and y must lie
// within the surface.
void putPixel(cairo_t* cr, int x, int y, uint32_t argb) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    uint32_t a = argb >> 24;
    // ARGB32 stores premultiplied colour, so each channel is scaled by alpha with rounding: 200 at
    // alpha 128 gives (25600 + 127) / 255 = 100.
    auto pm = [&](uint32_t c) { return (c * a + 127) / 255; };
    uint32_t v = (a << 24) | (pm((argb >> 16) & 0xFF) << 16) | (pm((argb >> 8) & 0xFF) << 8) | pm(argb & 0xFF);
    *reinterpret_cast<uint32_t*>(d + y * stride + x * 4) = v;
    cairo_surface_mark_dirty(s);
}

void iconDisc(cairo_t* cr, double cx, double cy, double r, uint32_t base) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The disc is lighter at the top than at the bottom and has a 2-pixel snow-coloured outline.
    gradientOutline(cr, cy - r, cy + r, shade(base, 1.3), shade(base, 0.8), pal::SNOW, 2);
}

void titleBanner(cairo_t* cr, int w, int h, const std::string& label, uint32_t ribbon) {
    // ribbon with folded tails
    double y0 = h * 0.18, y1 = h * 0.82;
    // The tails are drawn first and 6 pixels lower so the main band covers their inner ends. The
    // notch point sits at x = 12.
    for (int s : {0, 1}) {
        // the right tail is the left one mirrored, its notch on the outer edge
        cairo_save(cr);
        if (s) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0, y0 + 6);
        cairo_line_to(cr, 26, y0 + 6);
        cairo_line_to(cr, 26, y1 + 6);
        cairo_line_to(cr, 0, y1 + 6);
        cairo_line_to(cr, 12, (y0 + y1) / 2 + 6);
        cairo_close_path(cr);
        fillOutline(cr, shade(ribbon, 0.7), 1.5);
        cairo_restore(cr);
    }
    roundRect(cr, 14, y0, w - 28, y1 - y0, 6);
    gradientOutline(cr, y0, y1, shade(ribbon, 1.25), shade(ribbon, 0.85), pal::GOLD, 2);
    // The label is 62% of the band height. The y offset of -0.68 times the font size places the
    // layout top so the glyphs sit near the band's middle.
    double fs = (y1 - y0) * 0.62;
    text(cr, label, Face::RoundBold, fs, w / 2.0, (y0 + y1) / 2 - fs * 0.68, pal::WHITE, 1, shade(ribbon, 0.4), 2.5);
    // holly at the left end
    for (int k : {-1, 1}) {
        ellipse(cr, 34 + k * 7, y0 + 2, 8, 4);
        fillOutline(cr, pal::GREEN, 1);
    }
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 30 + k * 4, y0 + 5 + (k % 2) * 3, 3, 0, 2 * M_PI);
        fillOutline(cr, pal::RED, 1);
    }
}

} // namespace style
