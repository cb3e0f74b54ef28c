// The Santas: two 32 x 64 frames each, seen from above like the weapons. The
// battle turns a Santa to its heading, so that the bottom of a frame always
// points the way it walks (frame 0 going down the field and sideways, frame
// 1 going up): both frames show the same figure facing the bottom of the
// frame, and every heading, diagonals included, reads as a Santa walking
// there. Nothing in a frame depends on the light coming from one side.
// enemy_santa_6 is the common soldier; the others are bosses with their own
// colour and prop; the king (enemy_santa_7) comes down from the sky in his
// sleigh.
#include <algorithm>
#include <cmath>

#include "Gen.h"
#include "Style.h"

using namespace style;

namespace {

// Forward is +y; (0, 0) is the top of his head.
void sack(cairo_t* cr, uint32_t c) {
    // slung over the shoulder, hanging behind
    ellipse(cr, 4, -9.5, 7.5, 6.5);
    fillOutline(cr, c, 1.1);
    cairo_move_to(cr, 0.5, -4);
    cairo_line_to(cr, 4, -6);
    cairo_line_to(cr, 7.5, -4);
    rgb(cr, shade(c, 0.6));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

void hatTop(cairo_t* cr, const SantaLook& L, double r) {
    // the fur brim, the red crown of the hat, and its tip flopped back
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    fillOutline(cr, L.trim, 1.1);
    cairo_arc(cr, 0, -0.6, r * 0.72, 0, 2 * M_PI);
    fillOutline(cr, L.coat, 1);
    cairo_move_to(cr, -r * 0.45, -r * 0.4);
    cairo_curve_to(cr, -r * 0.3, -r * 1.2, r * 0.6, -r * 1.5, r * 0.55, -r * 1.9);
    cairo_curve_to(cr, r * 0.9, -r * 1.3, r * 0.7, -r * 0.6, r * 0.45, -r * 0.35);
    cairo_close_path(cr);
    fillOutline(cr, L.coat, 1);
    cairo_arc(cr, r * 0.58, -r * 1.95, r * 0.36, 0, 2 * M_PI);
    fillOutline(cr, L.trim, 0.9);
}

// One Santa seen from above, walking towards +y; s scales the figure.
void santaFromAbove(cairo_t* cr, double cx, double cy, double s, const SantaLook& L) {
    const double g = L.girth;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // a soft shadow right under him
    ellipse(cr, 0, 1, 12.5 * g, 12.5);
    fillOnly(cr, 0x33405E, 0.25);
    // boot tips peeping out in front
    for (int k : {-1, 1}) {
        ellipse(cr, k * 4, 8.5, 3, 3.6);
        fillOutline(cr, pal::INK, 1);
    }
    if (L.propKind == 1) sack(cr, L.prop);
    // the round coat, its white hem showing in front
    ellipse(cr, 0, 0.5, 10 * g, 9);
    fillOutline(cr, L.coat, 1.3);
    cairo_save(cr);
    ellipse(cr, 0, 0.5, 10 * g, 9);
    cairo_clip(cr);
    ellipse(cr, 0, 10, 10 * g, 3.2);
    fillOnly(cr, L.trim);
    cairo_restore(cr);
    // mittens held a little forward, with white cuffs
    for (int k : {-1, 1}) {
        const double x = k * 9.5 * g;
        ellipse(cr, x, 2.5, 3.3, 2.1);
        fillOutline(cr, L.trim, 0.8);
        cairo_arc(cr, x, 5.2, 2.4, 0, 2 * M_PI);
        fillOutline(cr, pal::INK, 0.8);
    }
    // the white beard spilling forward from under the hat
    cairo_move_to(cr, -5.5, 0);
    cairo_curve_to(cr, -6.5, 6, -2.5, 9.5, 0, 10);
    cairo_curve_to(cr, 2.5, 9.5, 6.5, 6, 5.5, 0);
    cairo_close_path(cr);
    fillOutline(cr, pal::WHITE, 1);
    ellipse(cr, 0, 4.6, 2, 1.5);  // nose
    fillOutline(cr, 0xF08A7A, 0.7);
    // the hat and whatever the boss wears on it
    cairo_save(cr);
    cairo_translate(cr, 0, -1.5);
    hatTop(cr, L, 6);
    cairo_restore(cr);
    switch (L.propKind) {
    case 2:  // a hammer carried in the right hand, head forward
        cairo_rectangle(cr, -9.5 * g - 1, 5, 2.2, 9);
        fillOutline(cr, pal::WOOD, 0.7);
        roundRect(cr, -9.5 * g - 4.5, 13, 9, 5, 1.5);
        fillOutline(cr, L.prop, 1);
        break;
    case 3:  // a big bell rung in front of him
        cairo_arc(cr, 9.5 * g, 10, 3.8, 0, 2 * M_PI);
        fillOutline(cr, L.prop, 1);
        cairo_arc(cr, 9.5 * g, 10, 1.5, 0, 2 * M_PI);
        fillOnly(cr, shade(L.prop, 0.55));
        break;
    case 4:  // a crown round the hat
        cairo_save(cr);
        cairo_translate(cr, 0, -1.5);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, std::cos(a - 0.3) * 5.2, std::sin(a - 0.3) * 5.2);
            cairo_line_to(cr, std::cos(a) * 8.2, std::sin(a) * 8.2);
            cairo_line_to(cr, std::cos(a + 0.3) * 5.2, std::sin(a + 0.3) * 5.2);
            cairo_close_path(cr);
        }
        fillOutline(cr, L.prop, 0.8);
        cairo_arc(cr, 0, 0, 5.6, 0, 2 * M_PI);
        rgb(cr, L.prop);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 5.6, 1.3, 0, 2 * M_PI);
        fillOnly(cr, pal::RED);
        cairo_restore(cr);
        break;
    case 5:  // goggles on a strap, lenses forward
        cairo_arc(cr, 0, -1.5, 6.2, 0, 2 * M_PI);
        rgb(cr, pal::INK);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        for (int k : {-1, 1}) {
            ellipse(cr, k * 3, 4.4, 2.5, 1.9);
            fillOutline(cr, L.prop, 0.9);
        }
        break;
    case 6:  // a candy cane held out in front
        cairo_move_to(cr, 9.5 * g, 5);
        cairo_line_to(cr, 9.5 * g, 15);
        cairo_arc_negative(cr, 9.5 * g - 2.6, 15, 2.6, 0, M_PI);
        rgb(cr, pal::WHITE);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        rgb(cr, L.prop);
        const double dash[] = {1.6, 1.6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
    cairo_restore(cr);
}

void sheet(cairo_t* cr, const SantaLook& L) {
    // as large as the frame's width allows, mittens included
    const double s = std::min(1.25, 15.5 / (9.5 * L.girth + 2.6));
    for (int f = 0; f < 2; ++f) santaFromAbove(cr, 16 + 32 * f, 31, s, L);
}

// The king's sleigh from above, runners along its sides, a pile of presents
// behind him, and a reindeer in front pulling it down the field.
void sleighFrame(cairo_t* cr, double x0, const SantaLook& L) {
    cairo_save(cr);
    cairo_translate(cr, x0 + 16, 0);
    // shadow on the snow below
    ellipse(cr, 0, 32, 14, 28);
    fillOnly(cr, 0x33405E, 0.2);
    // reins
    for (int k : {-1, 1}) {
        cairo_move_to(cr, k * 4, 30);
        cairo_curve_to(cr, k * 4, 38, k * 2.5, 44, k * 2, 50);
    }
    rgb(cr, pal::GOLD);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // the reindeer: body, head forward, antlers, red nose
    ellipse(cr, 0, 49, 4.5, 7);
    fillOutline(cr, 0x8A5A36, 1);
    for (int k : {-1, 1}) {
        cairo_move_to(cr, k * 1.5, 56);
        cairo_curve_to(cr, k * 7, 56, k * 10, 52, k * 9, 47);
        cairo_move_to(cr, k * 7, 55);
        cairo_line_to(cr, k * 11, 57);
        cairo_move_to(cr, k * 9.3, 51);
        cairo_line_to(cr, k * 12.5, 50);
        rgb(cr, 0x5A3A20);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        rgb(cr, 0xE0C090);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    ellipse(cr, 0, 57.5, 3, 3.6);
    fillOutline(cr, 0x9A6A42, 0.9);
    cairo_arc(cr, 0, 61, 1.6, 0, 2 * M_PI);
    fillOutline(cr, pal::RED, 0.7);
    // runners
    for (int k : {-1, 1}) {
        cairo_move_to(cr, k * 13, 2);
        cairo_line_to(cr, k * 13, 34);
        cairo_curve_to(cr, k * 13, 40, k * 9, 41, k * 8, 36);
    }
    rgb(cr, pal::GOLD);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the body of the sleigh, curled up at the front
    cairo_move_to(cr, -11, 3);
    cairo_line_to(cr, 11, 3);
    cairo_line_to(cr, 11, 28);
    cairo_curve_to(cr, 11, 36, -11, 36, -11, 28);
    cairo_close_path(cr);
    fillOutline(cr, pal::RED, 1.4);
    roundRect(cr, -8.5, 5, 17, 24, 4);
    fillOutline(cr, 0xE8D6B0, 1);
    cairo_move_to(cr, -10, 31);
    cairo_curve_to(cr, -6, 34, 6, 34, 10, 31);
    rgb(cr, pal::GOLD);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // presents behind him
    const uint32_t boxes[] = {pal::GREEN, pal::GOLD, 0x3B5BA8};
    for (int i = 0; i < 3; ++i) {
        const double bx = -7 + i * 5, by = 6 + (i % 2);
        cairo_rectangle(cr, bx, by, 5, 5);
        fillOutline(cr, boxes[i], 0.8);
        cairo_rectangle(cr, bx + 2, by, 1, 5);
        fillOnly(cr, pal::RED);
    }
    cairo_restore(cr);
    // the king himself, sitting: no boots showing
    SantaLook seated = L;
    seated.girth = std::min(L.girth, 1.0);
    cairo_save(cr);
    cairo_rectangle(cr, x0, 0, 32, 64);
    cairo_clip(cr);
    santaFromAbove(cr, x0 + 16, 21, 0.95, seated);
    cairo_restore(cr);
}

} // namespace

PICTURE("enemy_santa_1", 64, 64) { sheet(cr, SantaLook{0x2F7F52, pal::WHITE, 0xB08A50, 1, 1.1}); }
PICTURE("enemy_santa_2", 64, 64) { sheet(cr, SantaLook{0x3B5BA8, pal::WHITE, pal::STEEL, 2, 1.15}); }
PICTURE("enemy_santa_3", 64, 64) { sheet(cr, SantaLook{0x8A4FA8, pal::WHITE, pal::GOLD, 3, 1.05}); }
PICTURE("enemy_santa_4", 64, 64) { sheet(cr, SantaLook{0x2A2A34, 0xD0D0D0, 0x7FD0FF, 5, 1.0}); }
PICTURE("enemy_santa_5", 64, 64) { sheet(cr, SantaLook{pal::GOLD, pal::WHITE, pal::RED, 6, 1.2}); }
PICTURE("enemy_santa_6", 64, 64) { sheet(cr, SantaLook{pal::RED, pal::WHITE, 0, 0, 1.0}); }
PICTURE("enemy_santa_7", 64, 64) {
    const SantaLook king{pal::RED_DARK, pal::GOLD, pal::GOLD, 4, 1.3};
    for (int f = 0; f < 2; ++f) sleighFrame(cr, 32 * f, king);
}
