// Figures shared by several groups: the five companions as bust-ups and the
// Santas, in the palette and outline style of Style.cpp.
#include "Style.h"

#include <cmath>

namespace style {

namespace {

void hairBack(cairo_t* cr, const GirlLook& L) {
    cairo_save(cr);
    switch (L.hairStyle) {
    case 0:  // long straight: falls past the shoulders
        cairo_move_to(cr, 78, 140);
        cairo_curve_to(cr, 70, 250, 60, 350, 70, 420);
        cairo_line_to(cr, 250, 420);
        cairo_curve_to(cr, 262, 350, 250, 250, 242, 140);
        cairo_curve_to(cr, 240, 60, 80, 60, 78, 140);
        fillOutline(cr, L.hair, 2);
        break;
    case 1:  // twin tails
        for (int s : {-1, 1}) {
            double x = 160 + s * 92;
            cairo_move_to(cr, x - s * 6, 120);
            cairo_curve_to(cr, x + s * 60, 170, x + s * 50, 330, x + s * 20, 400);
            cairo_curve_to(cr, x + s * 5, 340, x - s * 10, 230, x - s * 20, 150);
            cairo_close_path(cr);
            fillOutline(cr, L.hair, 2);
            rgb(cr, L.accent);
            ellipse(cr, x, 128, 14, 10);
            cairo_fill(cr);
        }
        cairo_arc(cr, 160, 145, 84, M_PI, 2 * M_PI);
        cairo_line_to(cr, 244, 230);
        cairo_line_to(cr, 76, 230);
        cairo_close_path(cr);
        fillOutline(cr, L.hair, 2);
        break;
    case 2:  // short bob
        cairo_move_to(cr, 80, 150);
        cairo_curve_to(cr, 72, 200, 74, 232, 92, 246);
        cairo_line_to(cr, 228, 246);
        cairo_curve_to(cr, 246, 232, 248, 200, 240, 150);
        cairo_curve_to(cr, 236, 60, 84, 60, 80, 150);
        fillOutline(cr, L.hair, 2);
        break;
    case 3:  // ponytail, seen swinging out on one side
        cairo_move_to(cr, 210, 90);
        cairo_curve_to(cr, 300, 110, 290, 260, 250, 330);
        cairo_curve_to(cr, 262, 250, 250, 170, 200, 130);
        cairo_close_path(cr);
        fillOutline(cr, L.hair, 2);
        cairo_arc(cr, 160, 148, 82, M_PI, 2 * M_PI);
        cairo_line_to(cr, 242, 210);
        cairo_line_to(cr, 78, 210);
        cairo_close_path(cr);
        fillOutline(cr, L.hair, 2);
        rgb(cr, L.accent);
        ellipse(cr, 222, 96, 12, 9);
        cairo_fill(cr);
        break;
    default:  // braids over the shoulders, bun on top
        cairo_arc(cr, 160, 64, 30, 0, 2 * M_PI);
        fillOutline(cr, L.hair, 2);
        for (int s : {-1, 1}) {
            for (int k = 0; k < 5; ++k) {
                ellipse(cr, 160 + s * (78 - k * 2), 230 + k * 30, 16, 18);
                fillOutline(cr, L.hair, 1.5);
            }
            rgb(cr, L.accent);
            ellipse(cr, 160 + s * 70, 382, 10, 7);
            cairo_fill(cr);
        }
        cairo_arc(cr, 160, 148, 84, M_PI, 2 * M_PI);
        cairo_line_to(cr, 244, 220);
        cairo_line_to(cr, 76, 220);
        cairo_close_path(cr);
        fillOutline(cr, L.hair, 2);
        break;
    }
    cairo_restore(cr);
}

void body(cairo_t* cr, const GirlLook& L) {
    // neck
    cairo_rectangle(cr, 140, 210, 40, 60);
    fillOutline(cr, L.hairStyle >= 0 ? pal::SKIN_SHADE : pal::SKIN, 1.5);
    // shoulders and torso down to the waist (the frame's bottom)
    cairo_move_to(cr, 60, 480);
    cairo_curve_to(cr, 50, 360, 70, 290, 120, 268);
    cairo_line_to(cr, 200, 268);
    cairo_curve_to(cr, 250, 290, 270, 360, 260, 480);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 268, 0, 480);
    auto stop = [&](double o, uint32_t c) {
        cairo_pattern_add_color_stop_rgb(p, o, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                         (c & 0xFF) / 255.0);
    };
    stop(0, shade(L.outfit, 1.15));
    stop(1, shade(L.outfit, 0.8));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    rgb(cr, shade(L.outfit, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    switch (L.outfitKind) {
    case 0:  // coat with a scarf
        cairo_move_to(cr, 112, 262);
        cairo_curve_to(cr, 130, 300, 190, 300, 208, 262);
        cairo_line_to(cr, 214, 290);
        cairo_curve_to(cr, 190, 320, 130, 320, 106, 290);
        cairo_close_path(cr);
        fillOutline(cr, L.outfitTrim, 1.5);
        cairo_rectangle(cr, 176, 300, 22, 80);
        fillOutline(cr, L.outfitTrim, 1.5);
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, 160, 350 + i * 40, 5, 0, 2 * M_PI);
            fillOutline(cr, pal::GOLD, 1);
        }
        break;
    case 1:  // sailor collar with a ribbon
        cairo_move_to(cr, 104, 272);
        cairo_line_to(cr, 160, 360);
        cairo_line_to(cr, 216, 272);
        cairo_line_to(cr, 236, 300);
        cairo_line_to(cr, 160, 390);
        cairo_line_to(cr, 84, 300);
        cairo_close_path(cr);
        fillOutline(cr, L.outfitTrim, 1.5);
        cairo_move_to(cr, 160, 360);
        cairo_line_to(cr, 130, 385);
        cairo_line_to(cr, 136, 350);
        cairo_close_path(cr);
        cairo_move_to(cr, 160, 360);
        cairo_line_to(cr, 190, 385);
        cairo_line_to(cr, 184, 350);
        cairo_close_path(cr);
        fillOutline(cr, L.accent, 1.5);
        break;
    case 2:  // knitted sweater with a snowflake band
        cairo_move_to(cr, 126, 266);
        cairo_curve_to(cr, 140, 290, 180, 290, 194, 266);
        cairo_set_line_width(cr, 12);
        rgb(cr, L.outfitTrim);
        cairo_stroke(cr);
        cairo_rectangle(cr, 64, 372, 192, 30);
        fillOnly(cr, L.outfitTrim);
        for (int i = 0; i < 6; ++i) snowflake(cr, 80 + i * 32, 387, 9, L.outfit, 1);
        break;
    case 3:  // short cape with fur trim
        cairo_move_to(cr, 70, 400);
        cairo_curve_to(cr, 70, 320, 100, 275, 160, 270);
        cairo_curve_to(cr, 220, 275, 250, 320, 250, 400);
        cairo_close_path(cr);
        fillOutline(cr, shade(L.outfit, 1.1), 1.5);
        ellipse(cr, 160, 272, 62, 16);
        fillOutline(cr, L.outfitTrim, 1.5);
        for (int i = 0; i < 10; ++i) {
            cairo_arc(cr, 74 + i * 19.5, 402, 10, 0, 2 * M_PI);
            fillOnly(cr, L.outfitTrim);
        }
        cairo_arc(cr, 160, 292, 7, 0, 2 * M_PI);
        fillOutline(cr, L.accent, 1);
        break;
    default:  // uniform jacket with a tie and badges
        cairo_move_to(cr, 130, 268);
        cairo_line_to(cr, 160, 330);
        cairo_line_to(cr, 190, 268);
        cairo_close_path(cr);
        fillOutline(cr, pal::WHITE, 1.2);
        cairo_move_to(cr, 154, 282);
        cairo_line_to(cr, 166, 282);
        cairo_line_to(cr, 170, 340);
        cairo_line_to(cr, 160, 352);
        cairo_line_to(cr, 150, 340);
        cairo_close_path(cr);
        fillOutline(cr, L.accent, 1.2);
        for (int s : {-1, 1}) {
            cairo_rectangle(cr, 160 + s * 50 - 12, 300, 24, 6);
            fillOutline(cr, L.outfitTrim, 1);
        }
        star(cr, 112, 340, 9, 4);
        fillOutline(cr, pal::GOLD, 1);
        break;
    }
}

void eye(cairo_t* cr, double cx, double cy, const GirlLook& L, Mood m, int side) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (m == Mood::Joy || m == Mood::Fond) {
        // closed, happy arcs
        cairo_arc(cr, cx, cy + 6, 12, M_PI * 1.15, M_PI * 1.85);
        rgb(cr, pal::INK);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    double open = 1.0;
    if (m == Mood::Sceptic) open = 0.45;
    if (m == Mood::Surprise) open = 1.25;
    if (m == Mood::Anger) open = 0.8;
    double rx = 11, ry = 15 * open;
    ellipse(cr, cx, cy, rx, ry);
    fillOnly(cr, pal::WHITE);
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    double irisR = m == Mood::Surprise ? 7.5 : 9.5;
    double lookX = m == Mood::Sceptic ? side * -3 : 0;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - irisR, 0, cy + irisR);
    auto stop = [&](double o, uint32_t c) {
        cairo_pattern_add_color_stop_rgb(p, o, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                         (c & 0xFF) / 255.0);
    };
    stop(0, shade(L.eyes, 0.55));
    stop(1, shade(L.eyes, 1.3));
    ellipse(cr, cx + lookX, cy + 1, irisR * 0.85, irisR * 1.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ellipse(cr, cx + lookX, cy + 2, 3.5, 4.5);
    fillOnly(cr, shade(L.eyes, 0.3));
    cairo_arc(cr, cx + lookX - 3, cy - 4, 3, 0, 2 * M_PI);
    fillOnly(cr, pal::WHITE);
    cairo_restore(cr);
    // upper lid line
    cairo_arc(cr, cx, cy + ry * 0.2, rx + 2, M_PI * 1.1, M_PI * 1.9);
    rgb(cr, pal::INK);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    if (m == Mood::Sceptic) {
        cairo_move_to(cr, cx - rx - 2, cy - ry + 1);
        cairo_line_to(cr, cx + rx + 2, cy - ry + 1);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void face(cairo_t* cr, const GirlLook& L, Expression e) {
    // head
    ellipse(cr, 160, 150, 70, 80);
    fillOutline(cr, pal::SKIN, 2);
    // ears hidden by hair; eyes
    Mood m = e.mood;
    eye(cr, 132, 160, L, m, -1);
    eye(cr, 188, 160, L, m, 1);
    // brows
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    rgb(cr, shade(L.hair, 0.6));
    cairo_set_line_width(cr, 3);
    for (int s : {-1, 1}) {
        double cx = 160 + s * 28;
        double inner = 0, outer = 0;  // vertical offsets of the inner and outer ends
        switch (m) {
        case Mood::Anger: inner = 8; outer = -4; break;
        case Mood::Troubled: case Mood::Flustered: inner = -6; outer = 4; break;
        case Mood::Surprise: inner = -8; outer = -8; break;
        case Mood::Sceptic: inner = 2; outer = s < 0 ? 0 : -6; break;
        default: break;
        }
        cairo_move_to(cr, cx - s * 12, 132 + inner);
        cairo_curve_to(cr, cx - s * 4, 128 + inner * 0.6, cx + s * 6, 128 + outer * 0.6, cx + s * 13, 134 + outer);
        cairo_stroke(cr);
    }
    // blush
    if (e.blush || m == Mood::Fond || m == Mood::Blush || m == Mood::Flustered) {
        for (int s : {-1, 1}) {
            radialGlow(cr, 160 + s * 40, 188, 16, 0xFF7A8C, 0.55);
            rgb(cr, 0xE8627A, 0.7);
            cairo_set_line_width(cr, 1.5);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, 160 + s * 34 + k * 5, 184);
                cairo_line_to(cr, 160 + s * 32 + k * 5, 191);
            }
            cairo_stroke(cr);
        }
    }
    // nose
    rgb(cr, pal::SKIN_SHADE);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 160, 180);
    cairo_line_to(cr, 157, 188);
    cairo_stroke(cr);
    // mouth
    rgb(cr, 0x9A3B3B);
    cairo_set_line_width(cr, 2.5);
    switch (m) {
    case Mood::Smile: case Mood::Fond: case Mood::Blush:
        cairo_arc(cr, 160, 198, 10, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        break;
    case Mood::Joy:
        cairo_move_to(cr, 146, 200);
        cairo_curve_to(cr, 150, 222, 170, 222, 174, 200);
        cairo_close_path(cr);
        fillOutline(cr, 0xC0505A, 1.5);
        break;
    case Mood::Surprise:
        ellipse(cr, 160, 208, 7, 9);
        fillOutline(cr, 0xB04A55, 1.5);
        break;
    case Mood::Anger:
        cairo_move_to(cr, 148, 212);
        cairo_curve_to(cr, 155, 204, 165, 204, 172, 212);
        cairo_stroke(cr);
        break;
    case Mood::Flustered:
        cairo_move_to(cr, 146, 208);
        for (int k = 1; k <= 4; ++k) cairo_line_to(cr, 146 + k * 7, 208 + (k % 2 ? -5 : 0));
        cairo_stroke(cr);
        break;
    case Mood::Troubled:
        cairo_move_to(cr, 150, 210);
        cairo_curve_to(cr, 156, 205, 164, 207, 170, 209);
        cairo_stroke(cr);
        break;
    case Mood::Sceptic:
        cairo_move_to(cr, 151, 208);
        cairo_line_to(cr, 169, 206);
        cairo_stroke(cr);
        break;
    default:
        cairo_move_to(cr, 152, 206);
        cairo_curve_to(cr, 157, 209, 163, 209, 168, 206);
        cairo_stroke(cr);
        break;
    }
    if (m == Mood::Flustered || m == Mood::Troubled) {
        // a sweat drop
        cairo_move_to(cr, 222, 118);
        cairo_curve_to(cr, 214, 134, 216, 142, 222, 142);
        cairo_curve_to(cr, 228, 142, 230, 134, 222, 118);
        fillOutline(cr, 0xBFE3FF, 1.2);
    }
    if (m == Mood::Anger) {
        // the cross-vein mark
        rgb(cr, pal::RED);
        cairo_set_line_width(cr, 3);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 214 + s * 3, 100 - 8);
            cairo_curve_to(cr, 214, 100 - 2, 214, 100 + 2, 214 + s * 3, 100 + 8);
            cairo_move_to(cr, 214 - 8, 100 + s * 3);
            cairo_curve_to(cr, 214 - 2, 100, 214 + 2, 100, 214 + 8, 100 + s * 3);
        }
        cairo_stroke(cr);
    }
}

void hairFront(cairo_t* cr, const GirlLook& L) {
    // fringe over the forehead, shaped per style
    cairo_move_to(cr, 86, 150);
    cairo_curve_to(cr, 84, 80, 236, 80, 234, 150);
    int locks = L.hairStyle == 2 ? 6 : 5;
    double step = 148.0 / locks;
    for (int i = 0; i < locks; ++i) {
        double x0 = 234 - i * step, x1 = x0 - step;
        double tip = 126 + ((i * 7) % 3) * 6 + (L.hairStyle == 1 ? 4 : 0);
        cairo_curve_to(cr, x0 - step * 0.2, tip - 10, x0 - step * 0.5, tip, x0 - step * 0.55, tip);
        cairo_curve_to(cr, x1 + step * 0.3, tip - 14, x1 + step * 0.1, 118, x1, 118);
    }
    cairo_close_path(cr);
    fillOutline(cr, L.hair, 2);
    // side locks framing the face
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 160 + s * 70, 120);
        cairo_curve_to(cr, 160 + s * 80, 170, 160 + s * 74, 220, 160 + s * 62, 246);
        cairo_curve_to(cr, 160 + s * 62, 200, 160 + s * 60, 160, 160 + s * 56, 130);
        cairo_close_path(cr);
        fillOutline(cr, L.hair, 1.5);
    }
    // shine
    cairo_arc(cr, 160, 150, 62, M_PI * 1.2, M_PI * 1.45);
    rgb(cr, shade(L.hair, 1.6), 0.6);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (L.hairStyle == 2 || L.hairStyle == 0) {
        // a hairpin
        cairo_move_to(cr, 198, 104);
        cairo_line_to(cr, 222, 116);
        rgb(cr, L.accent);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        star(cr, 200, 104, 8, 3.5);
        fillOutline(cr, L.accent, 1);
    }
}

} // namespace

void girl(cairo_t* cr, const GirlLook& L, Expression e) {
    hairBack(cr, L);
    body(cr, L);
    face(cr, L, e);
    hairFront(cr, L);
}

void santa(cairo_t* cr, double cx, double feetY, double height, const SantaLook& L, bool down) {
    double s = height / 64.0;
    cairo_save(cr);
    cairo_translate(cr, cx, feetY);
    cairo_scale(cr, s, s);
    const double g = L.girth;
    // boots
    for (int k : {-1, 1}) {
        roundRect(cr, k * 7 - 5, -8, 10, 8, 3);
        fillOutline(cr, pal::INK, 1);
    }
    // coat (round body)
    ellipse(cr, 0, -22, 15 * g, 16);
    fillOutline(cr, L.coat, 1.4);
    // trim down the middle and at the hem
    cairo_rectangle(cr, -2.5, -37, 5, 30);
    fillOnly(cr, L.trim);
    ellipse(cr, 0, -8, 13 * g, 3.5);
    fillOnly(cr, L.trim);
    // belt
    cairo_rectangle(cr, -14 * g, -24, 28 * g, 5);
    fillOnly(cr, pal::INK);
    cairo_rectangle(cr, -3.5, -25, 7, 7);
    fillOutline(cr, pal::GOLD, 1);
    // arms
    for (int k : {-1, 1}) {
        ellipse(cr, k * 15 * g, -25, 5, 9);
        fillOutline(cr, L.coat, 1.2);
        cairo_arc(cr, k * 16 * g, -17, 3.5, 0, 2 * M_PI);
        fillOutline(cr, pal::WHITE, 1);
    }
    // head
    if (down) {
        cairo_arc(cr, 0, -45, 9, 0, 2 * M_PI);
        fillOutline(cr, pal::SKIN, 1.2);
        // beard
        cairo_move_to(cr, -10, -46);
        cairo_curve_to(cr, -11, -30, 11, -30, 10, -46);
        cairo_curve_to(cr, 5, -40, -5, -40, -10, -46);
        fillOutline(cr, pal::WHITE, 1.1);
        rgb(cr, pal::INK);
        cairo_arc(cr, -3.5, -47, 1.3, 0, 2 * M_PI);
        cairo_arc(cr, 3.5, -47, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 0, -43.5, 2, 0, 2 * M_PI);
        fillOnly(cr, 0xF08A7A);
    } else {
        cairo_arc(cr, 0, -45, 9, 0, 2 * M_PI);
        fillOutline(cr, pal::WHITE, 1.2);
    }
    // hat
    cairo_move_to(cr, -10, -50);
    cairo_curve_to(cr, -6, -64, 8, -66, 13, -58);
    cairo_line_to(cr, 9, -52);
    cairo_close_path(cr);
    fillOutline(cr, L.coat, 1.2);
    ellipse(cr, 0, -51, 11, 3);
    fillOnly(cr, L.trim);
    cairo_arc(cr, 13, -58, 3, 0, 2 * M_PI);
    fillOnly(cr, L.trim);
    // prop
    switch (L.propKind) {
    case 1:  // sack on the back
        ellipse(cr, down ? -14 : 0, -34, 9, 11);
        fillOutline(cr, L.prop, 1.2);
        break;
    case 2:  // hammer
        cairo_rectangle(cr, 18, -40, 2.5, 22);
        fillOnly(cr, pal::WOOD);
        roundRect(cr, 13, -44, 13, 7, 2);
        fillOutline(cr, L.prop, 1);
        break;
    case 3:  // bell
        cairo_move_to(cr, 16, -30);
        cairo_curve_to(cr, 16, -40, 26, -40, 26, -30);
        cairo_line_to(cr, 28, -26);
        cairo_line_to(cr, 14, -26);
        cairo_close_path(cr);
        fillOutline(cr, L.prop, 1);
        break;
    case 4:  // crown over the hat
        cairo_move_to(cr, -9, -54);
        cairo_line_to(cr, -9, -62);
        cairo_line_to(cr, -4, -57);
        cairo_line_to(cr, 0, -64);
        cairo_line_to(cr, 4, -57);
        cairo_line_to(cr, 9, -62);
        cairo_line_to(cr, 9, -54);
        cairo_close_path(cr);
        fillOutline(cr, L.prop, 1);
        break;
    case 5:  // goggles
        if (down) {
            for (int k : {-1, 1}) {
                cairo_arc(cr, k * 4, -48, 3.2, 0, 2 * M_PI);
                fillOutline(cr, L.prop, 1);
            }
        }
        break;
    case 6:  // candy cane
        cairo_move_to(cr, -19, -14);
        cairo_line_to(cr, -19, -36);
        cairo_arc(cr, -15, -36, 4, M_PI, 2 * M_PI);
        rgb(cr, L.prop);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        break;
    default:
        break;
    }
    cairo_restore(cr);
}

} // namespace style

namespace style {
const GirlLook& companion(int n) {
    static const GirlLook looks[5] = {
        // 1: cheerful, long chestnut hair, red coat with a white scarf
        {0x7A4328, 0x4E2A18, 0x3C8A4E, pal::RED, pal::SNOW, 0, 0, pal::GOLD},
        // 2: fiery, twin tails in pink-blonde, sailor outfit
        {0xF0B8A0, 0xC0806A, 0xD0604A, 0x25305E, pal::SNOW, 1, 1, pal::RED},
        // 3: flustered, short black bob, knitted green sweater
        {0x262838, 0x141522, 0x6A4AB0, pal::GREEN, pal::SNOW, 2, 2, 0x7FD0FF},
        // 4: shy, silver ponytail, caped with fur
        {0xD8DCEA, 0x9AA0B8, 0x3A70C8, 0x5A3A7A, pal::SNOW, 3, 3, pal::RED},
        // 5: the officer, dark red braids with a bun, uniform
        {0x8A2A30, 0x5A181E, 0xC89A30, 0x2E3E5C, pal::GOLD, 4, 4, pal::RED},
    };
    return looks[(n - 1 + 5) % 5];
}
} // namespace style
