// Shared interface pictures: button colour strips, overlay titles and icons,
// check boxes, the lock thumbnail and the snowflakes.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

namespace {
// Writes the three colours down column 0, in rows 0, 1 and 2, which fills the 1 x 3 bc_ pictures.
void strip(cairo_t* cr, uint32_t a, uint32_t b, uint32_t c) {
    putPixel(cr, 0, 0, a);
    putPixel(cr, 0, 1, b);
    putPixel(cr, 0, 2, c);
}

// Draws a six-armed flake centred in the cell with arm length r = 0.46 of the shorter side (about
// 41.9 for 91 x 105); variant 0 to 3 changes the rotation, stroke widths, branch count and angle,
// the tips and the centre.
void flake(cairo_t* cr, int W, int H, int variant) {
    // near-white on transparent; tinted at run time
    double cx = W / 2.0, cy = H / 2.0, r = std::fmin(W, H) * 0.46;
    radialGlow(cr, cx, cy, r * 0.9, pal::WHITE, 0.25);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Translating, rotating and translating back turns the flake about its centre by variant *
    // 0.26 radians, so variant 3 turns by 0.78.
    cairo_rotate(cr, variant * 0.26);
    cairo_translate(cr, -cx, -cy);
    rgb(cr, 0xF8FBFF);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double dx = std::cos(a), dy = std::sin(a);
        cairo_set_line_width(cr, 4.5 - variant * 0.5);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * r, cy + dy * r);
        cairo_stroke(cr);
        // Even variants get two branch pairs per arm and odd variants get three.
        int branches = 2 + variant % 2;
        for (int k = 1; k <= branches; ++k) {
            // Spreads the branches along the arm: two branches sit at t = 0.55 and 0.85, three at
            // 0.45, 0.65 and 0.85.
            double t = 0.25 + k * (0.6 / branches);
            // Branches get shorter towards the tip through (1.1 - t); for variant 0 at t = 0.85
            // the length is r * 0.26 * 0.25.
            double bl = r * (variant == 2 ? 0.32 : 0.26) * (1.1 - t);
            double bx = cx + dx * r * t, by = cy + dy * r * t;
            cairo_set_line_width(cr, 3.2 - variant * 0.4);
            // Both sides of a branch are built into one path and stroked together below.
            for (int s : {-1, 1}) {
                double ba = a + s * (variant == 3 ? M_PI / 3 : M_PI / 4);
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(ba) * bl, by + std::sin(ba) * bl);
            }
            cairo_stroke(cr);
        }
        // Only variant 1 puts round knobs on the arm tips, in the same near-white.
        if (variant == 1) {
            cairo_arc(cr, cx + dx * r, cy + dy * r, 4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // Variant 3 gets a six-pointed star at the centre; the others get a disc of radius 0.14 r.
    if (variant == 3) {
        star(cr, cx, cy, r * 0.3, r * 0.14, 6);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, cx, cy, r * 0.14, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws a chevron with its point at cy + 7d and its arms at cy - 5d, so d = -1 flips it to point
// up.
void arrowIcon(cairo_t* cr, double cx, double cy, bool up) {
    double d = up ? -1 : 1;
    cairo_move_to(cr, cx - 11, cy - 5 * d);
    cairo_line_to(cr, cx, cy + 7 * d);
    cairo_line_to(cr, cx + 11, cy - 5 * d);
    rgb(cr, pal::WHITE);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
} // namespace

PICTURE("bc_default", 1, 3) { strip(cr, 0xFF000000, 0xFF616161, 0xFF969696); }
PICTURE("bc_alpha", 1, 3) { strip(cr, 0x00000000, 0x48FFFFFF, 0x48000000); }
PICTURE("bc_blue", 1, 3) { strip(cr, 0xFF000F6D, 0xFF313D89, 0xFF000A47); }
PICTURE("bc_nega", 1, 3) { strip(cr, 0xFFFFFFFF, 0xFFC8C8C8, 0xFF969696); }

PICTURE("img_save", 260, 56) { titleBanner(cr, W, H, "セーブ", pal::RED); }
PICTURE("img_load", 260, 56) { titleBanner(cr, W, H, "ロード", pal::GREEN); }
PICTURE("img_options", 260, 56) { titleBanner(cr, W, H, "オプション", 0x3B5BA8); }
PICTURE("img_gallery", 260, 56) { titleBanner(cr, W, H, "ギャラリー", 0x8A4FA8); }
PICTURE("img_log", 260, 56) { titleBanner(cr, W, H, "メッセージログ", 0x2F6F7F); }

// Draws a left-pointing chevron straight onto the red disc.
PICTURE("img_back", 50, 50) {
    iconDisc(cr, 25, 25, 21, pal::RED);
    cairo_move_to(cr, 31, 14);
    cairo_line_to(cr, 18, 25);
    cairo_line_to(cr, 31, 36);
    rgb(cr, pal::WHITE);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
PICTURE("img_page_up", 50, 50) {
    iconDisc(cr, 25, 25, 21, 0x3B5BA8);
    arrowIcon(cr, 25, 24, true);
}
PICTURE("img_page_down", 50, 50) {
    iconDisc(cr, 25, 25, 21, 0x3B5BA8);
    arrowIcon(cr, 25, 26, false);
}

PICTURE("checkbox_frame", 24, 24) {
    roundRect(cr, 2, 2, 20, 20, 4);
    rgb(cr, pal::NAVY, 0.6);
    cairo_fill_preserve(cr);
    rgb(cr, pal::SNOW);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
// Strokes the same path twice, first wide in dark red and then narrower in gold, which leaves a
// dark edge (6 - 3.5) / 2 = 1.25 px wide on each side.
PICTURE("checkbox_check", 24, 24) {
    cairo_move_to(cr, 5, 12);
    cairo_line_to(cr, 10, 18);
    cairo_line_to(cr, 20, 5);
    rgb(cr, pal::RED_DARK);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    rgb(cr, pal::GOLD);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// The shackle is the upper half-circle from pi to 2 pi around (64, 44), so its ends rest on the
// body's top edge at y = 44.
PICTURE("thumb_lock", 128, 96) {
    vgradient(cr, 0, 0, W, H, pal::NAVY_DEEP, pal::NAVY);
    snowfall(cr, W, H, 7, 30, 1.5);
    roundRect(cr, 46, 44, 36, 30, 5);
    fillOutline(cr, pal::GOLD, 2);
    cairo_arc(cr, 64, 44, 11, M_PI, 2 * M_PI);
    rgb(cr, pal::STEEL);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, 64, 56, 4, 0, 2 * M_PI);
    fillOnly(cr, pal::INK);
    cairo_rectangle(cr, 62.5, 58, 3, 8);
    fillOnly(cr, pal::INK);
    rgb(cr, pal::SNOW);
    cairo_set_line_width(cr, 2);
    // The border is inset by 1 px with width 2, so the stroke reaches the picture's edge without
    // being cut off.
    roundRect(cr, 1, 1, W - 2, H - 2, 6);
    cairo_stroke(cr);
}

// snow_1 to snow_4 use flake variants 0 to 3.
PICTURE("snow_1", 91, 105) { flake(cr, W, H, 0); }
PICTURE("snow_2", 91, 105) { flake(cr, W, H, 1); }
PICTURE("snow_3", 91, 105) { flake(cr, W, H, 2); }
PICTURE("snow_4", 91, 105) { flake(cr, W, H, 3); }
