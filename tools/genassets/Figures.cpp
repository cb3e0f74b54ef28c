// Figures shared by several groups: the five companions as bust-ups and the
// Santas, in the palette and outline style of Style.cpp.
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace style {

namespace {

// The companions share one frame: head centred on x 160, eyes on y 168, chin
// at y 240, shoulders from y 262. Only the face changes with the expression,
// so a change of picture never makes the figure jump.
constexpr double CX = 160;
// The vertical centre passed to eye() for both eyes. Brows and mouth use fixed y values, so
// changing this moves only the eyes.
constexpr double EYE_Y = 170;

// Sets the round join, then hands the current path to gradientOutline. Callers pass y0 and y1 as
// the vertical extent of the shape they just built.
void linearFill(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, uint32_t outline, double lw) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);  // only the outline uses it
    gradientOutline(cr, y0, y1, top, bottom, outline, lw);
}

// Strokes, and so consumes, the current path with round caps and joins. An alpha below 1 gives the
// faint shading lines used for strands and folds.
void stroke(cairo_t* cr, uint32_t c, double lw, double alpha = 1.0) {
    rgb(cr, c, alpha);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Every hair shape uses the same scheme: the hair colour shaded by 1.12 at y0, the base hair
// colour at y1, and an outline in hairShade at width 2.
void hairFill(cairo_t* cr, const GirlLook& L, double y0, double y1) {
    linearFill(cr, y0, y1, shade(L.hair, 1.12), L.hair, L.hairShade, 2);
}

// A tapering lock of hair from a root to a tip, bending by `bend`.
void lock(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double bend) {
    // The midpoint is pushed sideways by bend, and both curves pull through it, so the lock bows
    // that way. The root is width wide, and the two sides meet in a point at the tip. E.g. root
    // (222,118), tip (230,300) and bend 6 give mx = 232, my = 209.
    double mx = (x0 + x1) / 2 + bend, my = (y0 + y1) / 2;
    cairo_move_to(cr, x0 - width / 2, y0);
    cairo_curve_to(cr, mx - width / 2, my, mx - width / 4, my, x1, y1);
    cairo_curve_to(cr, mx + width / 4, my, mx + width / 2, my, x0 + width / 2, y0);
    cairo_close_path(cr);
}

// Draws two loops mirrored by s, each with a tail hanging below it built with lock. The knot is
// drawn last, so it covers the place where the loops meet.
void ribbon(cairo_t* cr, double x, double y, double size, uint32_t c) {
    for (int s : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + s * size * 0.6, y - size * 0.9, x + s * size * 1.3, y - size * 0.5, x + s * size * 1.2,
                       y);
        cairo_curve_to(cr, x + s * size * 1.3, y + size * 0.5, x + s * size * 0.6, y + size * 0.9, x, y);
        fillOutline(cr, c, 1.5);
        lock(cr, x + s * 2, y + 2, x + s * size * 0.7, y + size * 1.5, size * 0.45, 0);
        fillOutline(cr, shade(c, 0.9), 1.2);
    }
    ellipse(cr, x, y, size * 0.3, size * 0.35);
    fillOutline(cr, shade(c, 0.85), 1.2);
}

// Draws the hair that lies behind the head and body, so it must run before body and face.
// hairStyle is the index into cast::kHairStyles; 4, and any other value, falls to the bun.
void hairBack(cairo_t* cr, const GirlLook& L) {
    switch (L.hairStyle) {
    case 0:  // long straight hair down the back, past the frame
        cairo_move_to(cr, 160, 48);
        cairo_curve_to(cr, 70, 48, 66, 130, 68, 220);
        cairo_curve_to(cr, 66, 330, 46, 420, 52, 480);
        cairo_line_to(cr, 268, 480);
        cairo_curve_to(cr, 274, 420, 254, 330, 252, 220);
        cairo_curve_to(cr, 254, 130, 250, 48, 160, 48);
        hairFill(cr, L, 48, 480);
        break;
    case 1:  // twin tails from high on the head
        // s is -1 for the left tail and 1 for the right. Every x offset is multiplied by it, so
        // one path description serves both sides.
        for (int s : {-1, 1}) {
            double x = CX + s * 78;
            cairo_move_to(cr, x, 96);
            cairo_curve_to(cr, x + s * 70, 120, x + s * 78, 260, x + s * 50, 360);
            cairo_curve_to(cr, x + s * 40, 400, x + s * 46, 430, x + s * 30, 462);
            cairo_curve_to(cr, x + s * 10, 420, x - s * 4, 330, x + s * 4, 250);
            cairo_curve_to(cr, x + s * 10, 190, x - s * 4, 140, x - s * 14, 118);
            cairo_close_path(cr);
            hairFill(cr, L, 96, 462);
            cairo_move_to(cr, x + s * 20, 150);
            cairo_curve_to(cr, x + s * 50, 220, x + s * 46, 320, x + s * 30, 400);
            stroke(cr, L.hairShade, 1.5, 0.6);
        }
        // A cap of hair behind the head, drawn after the tails so that it covers their roots.
        cairo_move_to(cr, 88, 200);
        cairo_curve_to(cr, 70, 40, 250, 40, 232, 200);
        cairo_curve_to(cr, 226, 236, 94, 236, 88, 200);
        cairo_close_path(cr);
        hairFill(cr, L, 48, 236);
        break;
    case 2:  // a rounded bob to the jaw
        cairo_move_to(cr, 160, 46);
        cairo_curve_to(cr, 74, 46, 62, 120, 66, 190);
        cairo_curve_to(cr, 68, 236, 80, 256, 106, 262);
        cairo_line_to(cr, 214, 262);
        cairo_curve_to(cr, 240, 256, 252, 236, 254, 190);
        cairo_curve_to(cr, 258, 120, 246, 46, 160, 46);
        hairFill(cr, L, 46, 262);
        break;
    case 3:  // a high ponytail swinging out to one side
        // The tail lies only on the right (x above 160). The rest is the same back cap as for
        // twintails, a little lower.
        cairo_move_to(cr, 208, 70);
        cairo_curve_to(cr, 300, 80, 304, 210, 272, 300);
        cairo_curve_to(cr, 256, 350, 262, 390, 250, 430);
        cairo_curve_to(cr, 236, 380, 248, 300, 246, 240);
        cairo_curve_to(cr, 244, 170, 226, 120, 196, 96);
        cairo_close_path(cr);
        hairFill(cr, L, 70, 430);
        cairo_move_to(cr, 240, 110);
        cairo_curve_to(cr, 280, 170, 276, 260, 258, 330);
        stroke(cr, L.hairShade, 1.5, 0.6);
        cairo_move_to(cr, 86, 210);
        cairo_curve_to(cr, 70, 40, 250, 40, 234, 210);
        cairo_curve_to(cr, 228, 244, 92, 244, 86, 210);
        cairo_close_path(cr);
        hairFill(cr, L, 48, 244);
        break;
    default:  // a bun on top; the braids hang in front (hairFront)
        cairo_arc(cr, CX, 46, 32, 0, 2 * M_PI);
        // The gradient spans the circle's own extent, from y 46 − 32 to 46 + 32.
        hairFill(cr, L, 14, 78);
        cairo_arc(cr, CX - 8, 38, 12, M_PI, 1.6 * M_PI);
        stroke(cr, shade(L.hair, 1.5), 4, 0.6);
        cairo_move_to(cr, 86, 214);
        cairo_curve_to(cr, 68, 40, 252, 40, 234, 214);
        cairo_curve_to(cr, 228, 244, 92, 244, 86, 214);
        cairo_close_path(cr);
        hairFill(cr, L, 48, 244);
        break;
    }
}

// Draws the neck, torso and outfit. It runs after hairBack and before face, so the head covers the
// top of the neck and the torso covers the back hair behind it.
void body(cairo_t* cr, const GirlLook& L) {
    // neck, with the chin's shadow
    cairo_move_to(cr, 141, 214);
    cairo_line_to(cr, 141, 266);
    cairo_line_to(cr, 179, 266);
    cairo_line_to(cr, 179, 214);
    cairo_close_path(cr);
    fillOutline(cr, pal::SKIN, 1.5);
    cairo_move_to(cr, 141, 226);
    cairo_curve_to(cr, 150, 246, 170, 246, 179, 226);
    cairo_line_to(cr, 179, 214);
    cairo_line_to(cr, 141, 214);
    cairo_close_path(cr);
    fillOnly(cr, pal::SKIN_SHADE, 0.9);

    // shoulders, arms at the sides and the torso down past the frame
    cairo_move_to(cr, 26, 480);
    cairo_curve_to(cr, 28, 380, 36, 318, 90, 298);
    cairo_curve_to(cr, 114, 290, 128, 278, 138, 262);
    cairo_line_to(cr, 182, 262);
    cairo_curve_to(cr, 192, 278, 206, 290, 230, 298);
    cairo_curve_to(cr, 284, 318, 292, 380, 294, 480);
    cairo_close_path(cr);
    // Torso gradient: the outfit colour brightened at the shoulders, darkened at the bottom of the
    // frame, and outlined in a much darker outfit shade.
    linearFill(cr, 262, 480, shade(L.outfit, 1.18), shade(L.outfit, 0.82), shade(L.outfit, 0.45), 2);
    // Two fold lines at x 74 and 246 mark where the arms meet the body.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, CX + s * 86, 334);
        cairo_curve_to(cr, CX + s * 92, 380, CX + s * 94, 430, CX + s * 92, 480);
        stroke(cr, shade(L.outfit, 0.55), 2);
    }

    // outfitKind indexes cast::kOutfitKinds: 0 coat, 1 sailor, 2 sweater, 3 cape, and any other
    // value the uniform.
    switch (L.outfitKind) {
    case 0: {  // winter coat, a white knitted scarf and gold buttons
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, CX + 18, 340 + i * 44, 5, 0, 2 * M_PI);
            fillOutline(cr, pal::GOLD, 1.2);
        }
        cairo_move_to(cr, CX + 8, 320);
        cairo_line_to(cr, CX + 8, 480);
        stroke(cr, shade(L.outfit, 0.55), 2);
        // scarf round the neck
        cairo_move_to(cr, 122, 256);
        cairo_curve_to(cr, 140, 284, 180, 284, 198, 256);
        cairo_curve_to(cr, 208, 270, 206, 292, 196, 302);
        cairo_curve_to(cr, 176, 318, 144, 318, 124, 302);
        cairo_curve_to(cr, 114, 292, 112, 270, 122, 256);
        cairo_close_path(cr);
        fillOutline(cr, L.outfitTrim, 1.8);
        // the hanging end with a red stripe and fringe
        cairo_move_to(cr, 110, 296);
        cairo_line_to(cr, 138, 300);
        cairo_line_to(cr, 134, 404);
        cairo_line_to(cr, 104, 398);
        cairo_close_path(cr);
        fillOutline(cr, L.outfitTrim, 1.8);
        cairo_move_to(cr, 107, 372);
        cairo_line_to(cr, 135, 377);
        stroke(cr, pal::RED, 6);
        // Five fringe threads, 6.5 apart, each starting 1.2 lower than the one before to follow
        // the slanted bottom edge from (104,398) to (134,404).
        for (int k = 0; k < 5; ++k) {
            cairo_move_to(cr, 106 + k * 6.5, 400 + k * 1.2);
            cairo_line_to(cr, 105 + k * 6.5, 414 + k * 1.2);
        }
        stroke(cr, shade(L.outfitTrim, 0.8), 2.5);
        // Knit ribs across the scarf; their starts alternate between y 272 and 276.
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, 128 + k * 12, 272 + (k % 2) * 4);
            cairo_line_to(cr, 131 + k * 12, 296);
        }
        stroke(cr, shade(L.outfitTrim, 0.85), 1.2);
        break;
    }
    case 1:  // sailor top: wide white collar with two stripes and a red bow
        // The collar's front V reaches down to y 350 and its outer edge to y 392. The stripes run
        // parallel to its lower edges, and the bow at y 362 covers the place where they meet.
        cairo_move_to(cr, 138, 262);
        cairo_line_to(cr, 160, 350);
        cairo_line_to(cr, 182, 262);
        cairo_curve_to(cr, 200, 290, 226, 298, 240, 304);
        cairo_line_to(cr, 160, 392);
        cairo_line_to(cr, 80, 304);
        cairo_curve_to(cr, 94, 298, 120, 290, 138, 262);
        cairo_close_path(cr);
        fillOutline(cr, L.outfitTrim, 1.8);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX + s * 76, 306);
            cairo_line_to(cr, CX + s * 4, 384);
            cairo_move_to(cr, CX + s * 68, 304);
            cairo_line_to(cr, CX + s * 4, 374);
            stroke(cr, L.outfit, 2.5);
        }
        ribbon(cr, CX, 362, 22, L.accent);
        break;
    case 2:  // knitted sweater: ribbed collar, a band of snowflakes
        cairo_move_to(cr, 132, 252);
        cairo_curve_to(cr, 144, 290, 176, 290, 188, 252);
        cairo_line_to(cr, 192, 272);
        cairo_curve_to(cr, 178, 304, 142, 304, 128, 272);
        cairo_close_path(cr);
        fillOutline(cr, shade(L.outfit, 1.25), 1.5);
        // Nine collar ribs, with the middle one (k = 4) the longest: it runs from 270 to 292,
        // while the outer ones (k = 0 and 8) run from 264 to 282.
        for (int k = 0; k < 9; ++k) {
            cairo_move_to(cr, 134 + k * 6.5, 270 + std::abs(k - 4) * -1.5);
            cairo_line_to(cr, 134 + k * 6.5, 292 - std::abs(k - 4) * 2.5);
        }
        stroke(cr, shade(L.outfit, 0.8), 1.2);
        // The band is filled first, then snowflakes from x 52 to 268, then the red edges on top.
        cairo_rectangle(cr, 34, 368, 252, 34);
        fillOnly(cr, L.outfitTrim);
        for (int i = 0; i < 7; ++i) snowflake(cr, 52 + i * 36, 385, 10, L.outfit, 1);
        for (double y : {364.0, 406.0}) {
            cairo_move_to(cr, 34, y);
            cairo_line_to(cr, 286, y);
            stroke(cr, pal::RED, 3);
        }
        // The vertical rib lines skip the band's rows (356 to 416), so they stop above the band
        // and resume below it.
        for (int k = 0; k < 12; ++k) {
            cairo_move_to(cr, 48 + k * 21, 314);
            cairo_line_to(cr, 48 + k * 21, 356);
            cairo_move_to(cr, 48 + k * 21, 416);
            cairo_line_to(cr, 48 + k * 21, 480);
        }
        stroke(cr, shade(L.outfit, 0.9), 1.5, 0.5);
        break;
    case 3:  // a dress under a short cape with a fur collar and pompoms
        // The cape is drawn over the torso, its fur hem over the cape's lower edge, and then the
        // collar and the two accent cords with white pompoms.
        cairo_move_to(cr, 36, 420);
        cairo_curve_to(cr, 40, 330, 90, 276, 160, 272);
        cairo_curve_to(cr, 230, 276, 280, 330, 284, 420);
        cairo_curve_to(cr, 200, 436, 120, 436, 36, 420);
        cairo_close_path(cr);
        linearFill(cr, 272, 436, shade(L.outfit, 1.35), shade(L.outfit, 1.05), shade(L.outfit, 0.5), 1.8);
        // Eleven pompoms, with t from 0 to 1; sin(t·π) makes the middle ones sag by up to 14. E.g.
        // the sixth (t = 0.5) sits at (160, 434).
        for (int i = 0; i < 11; ++i) {
            double t = i / 10.0;
            double x = 40 + t * 240, y = 420 + std::sin(t * M_PI) * 14;
            cairo_arc(cr, x, y, 11, 0, 2 * M_PI);
            fillOnly(cr, L.outfitTrim);
        }
        ellipse(cr, CX, 270, 64, 20);
        fillOutline(cr, L.outfitTrim, 1.5);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX + s * 10, 284);
            cairo_curve_to(cr, CX + s * 14, 300, CX + s * 12, 316, CX + s * 16, 330);
            stroke(cr, L.accent, 2);
            cairo_arc(cr, CX + s * 16, 336, 7, 0, 2 * M_PI);
            fillOutline(cr, pal::WHITE, 1.2);
        }
        break;
    default:  // officer's jacket: lapels, shirt and tie, epaulettes, medal
        cairo_move_to(cr, 138, 262);
        cairo_line_to(cr, 160, 320);
        cairo_line_to(cr, 182, 262);
        cairo_close_path(cr);
        fillOutline(cr, pal::WHITE, 1.2);
        cairo_move_to(cr, 154, 274);
        cairo_line_to(cr, 166, 274);
        cairo_line_to(cr, 170, 330);
        cairo_line_to(cr, 160, 344);
        cairo_line_to(cr, 150, 330);
        cairo_close_path(cr);
        fillOutline(cr, L.accent, 1.2);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX + s * 22, 262);
            cairo_line_to(cr, CX + s * 4, 346);
            cairo_line_to(cr, CX + s * 30, 330);
            cairo_line_to(cr, CX + s * 40, 290);
            stroke(cr, shade(L.outfit, 0.5), 2);
            // One epaulette on each shoulder: the left at x 52–106, the right at x 214–268. They
            // are mirror images about x 160.
            roundRect(cr, s < 0 ? 52 : 214, 292, 54, 14, 6);
            fillOutline(cr, L.outfitTrim, 1.2);
            for (int k = 0; k < 4; ++k) {
                cairo_move_to(cr, (s < 0 ? 58 : 220) + k * 12, 306);
                cairo_line_to(cr, (s < 0 ? 58 : 220) + k * 12, 318);
            }
            stroke(cr, L.outfitTrim, 2);
            for (int i = 0; i < 2; ++i) {
                cairo_arc(cr, CX + s * 30, 370 + i * 46, 5, 0, 2 * M_PI);
                fillOutline(cr, pal::GOLD, 1.2);
            }
        }
        cairo_rectangle(cr, 96, 338, 10, 14);
        fillOutline(cr, pal::RED, 1);
        star(cr, 101, 362, 10, 4.5);
        fillOutline(cr, pal::GOLD, 1.2);
        break;
    }
}

// side is -1 for the viewer's left eye and 1 for the right; it mirrors the lid so that its outer
// corner faces the temple. Joy returns early with a closed eye. The outer save/restore keeps the
// round line cap from reaching the caller.
void eye(cairo_t* cr, double cx, double cy, const GirlLook& L, Mood m, int side) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (m == Mood::Joy) {
        // closed with delight: two arcs bowed upwards
        cairo_move_to(cr, cx - 15, cy + 4);
        cairo_curve_to(cr, cx - 8, cy - 12, cx + 8, cy - 12, cx + 15, cy + 4);
        stroke(cr, pal::INK, 4.5);
        cairo_restore(cr);
        return;
    }
    // The mood sets the eye's height, iris size, sideways glance and lid slope. For Sceptic, lookX
    // moves both irises 4 toward the nose. For Anger, tilt 7 lowers the inner corner of the lid by
    // 7 × 0.9 = 6.3.
    double open = 1.0, irisScale = 1.0, lookX = 0;
    double tilt = 0;  // how far the lid drops towards the nose (+) or the temple (-)
    switch (m) {
    case Mood::Sceptic: open = 0.5; lookX = side * -4; break;
    case Mood::Surprise: open = 1.12; irisScale = 0.72; break;
    case Mood::Flustered: open = 1.05; irisScale = 0.62; break;
    case Mood::Anger: open = 0.85; tilt = 7; break;
    case Mood::Troubled: open = 0.92; tilt = -5; break;
    case Mood::Fond: open = 0.62; break;
    case Mood::Smile: open = 0.9; break;
    default: break;
    }
    // rx is fixed; ry is 18 scaled by open, e.g. 18 × 1.12 = 20.16 for Surprise.
    const double rx = 15, ry = 18 * open;
    const double top = cy - ry;
    // the lid line: from the outer corner to the inner one, lowered inwards by tilt
    const double outer = cx + side * (rx + 1), inner = cx - side * (rx + 1);
    auto lidPath = [&] {
        cairo_move_to(cr, outer, cy - ry * 0.3 - tilt * 0.3);
        cairo_curve_to(cr, cx + side * rx * 0.6, top - 3 - tilt * 0.4, cx - side * rx * 0.5, top - 3 + tilt * 0.6, inner,
                       cy - ry * 0.35 + tilt * 0.9);
    };
    // white of the eye, under the lid
    cairo_save(cr);
    lidPath();
    cairo_curve_to(cr, cx - side * rx * 0.7, cy + ry * 1.05, cx + side * rx * 0.7, cy + ry * 1.05, outer,
                   cy - ry * 0.3 - tilt * 0.3);
    cairo_close_path(cr);
    // The white shape is copied so it can be filled and then added again as the clip. Iris,
    // highlights and lid shadow stay confined to it, and the inner restore lifts the clip before
    // the lashes are drawn beyond it.
    cairo_path_t* white = cairo_copy_path(cr);
    fillOnly(cr, pal::WHITE);
    cairo_append_path(cr, white);
    cairo_clip(cr);
    // iris with its gradient, pupil and two highlights
    const double irx = 11 * irisScale, iry = 14 * irisScale;
    const double ix = cx + lookX, iy = cy + 2;
    // The gradient runs vertically across the iris: darkest at the top, the base eye colour just
    // below the middle, and lightest at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, iy - iry, 0, iy + iry);
    colorStop(p, 0, shade(L.eyes, 0.35));
    colorStop(p, 0.55, L.eyes);
    colorStop(p, 1, shade(L.eyes, 1.45));
    ellipse(cr, ix, iy, irx, iry);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    stroke(cr, shade(L.eyes, 0.3), 1.5);
    ellipse(cr, ix, iy + 1, irx * 0.42, iry * 0.46);
    fillOnly(cr, shade(L.eyes, 0.2));
    ellipse(cr, ix - irx * 0.38, iy - iry * 0.42, irx * 0.36, iry * 0.3);
    fillOnly(cr, pal::WHITE, 0.95);
    cairo_arc(cr, ix + irx * 0.4, iy + iry * 0.45, irx * 0.16, 0, 2 * M_PI);
    fillOnly(cr, pal::WHITE, 0.85);
    // the lid's shadow on the eye
    lidPath();
    stroke(cr, shade(L.eyes, 0.5), 7, 0.35);
    cairo_restore(cr);
    // Freed after the restore; the clip was built from it earlier and no longer needs it.
    cairo_path_destroy(white);

    // upper lashes, thick, with a flick at the outer corner
    lidPath();
    stroke(cr, pal::INK, 4.5);
    cairo_move_to(cr, outer - side * 2, cy - ry * 0.3 - tilt * 0.3);
    cairo_line_to(cr, outer + side * 5, cy - ry * 0.3 - tilt * 0.3 - 5);
    stroke(cr, pal::INK, 3);
    // lower lid, light
    cairo_move_to(cr, cx + side * rx * 0.75, cy + ry * 0.72);
    cairo_curve_to(cr, cx + side * rx * 0.3, cy + ry * 0.95, cx - side * rx * 0.3, cy + ry * 0.95,
                   cx - side * rx * 0.7, cy + ry * 0.7);
    stroke(cr, 0x9A5A4A, 1.6, 0.8);
    if (m == Mood::Sceptic) {
        // the heavy, flat lid of a doubtful look
        cairo_move_to(cr, cx - rx - 3, top + 1);
        cairo_line_to(cr, cx + rx + 3, top + 1);
        stroke(cr, pal::INK, 4);
    }
    if (m == Mood::Flustered) {
        // trembling lines beside the eye
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, cx + side * (rx + 8 + k * 5), cy - 6 + k * 8);
            cairo_line_to(cr, cx + side * (rx + 12 + k * 5), cy - 2 + k * 8);
        }
        stroke(cr, pal::INK, 1.5, 0.7);
    }
    cairo_restore(cr);
}

// inner and outer move the nose-side and temple-side ends of each brow, positive being downward.
// Anger drops the inner end by 9 and lifts the outer by 5. Sceptic gives the sides different outer
// values (1 on the left, -6 on the right), so one brow sits higher.
void brows(cairo_t* cr, const GirlLook& L, Mood m) {
    for (int s : {-1, 1}) {
        double cx = CX + s * 32;
        double inner = 0, outer = 0;  // drops of the inner and outer ends
        switch (m) {
        case Mood::Anger: inner = 9; outer = -5; break;
        case Mood::Troubled: case Mood::Flustered: inner = -7; outer = 5; break;
        case Mood::Surprise: inner = -9; outer = -7; break;
        case Mood::Sceptic: inner = 3; outer = s < 0 ? 1 : -6; break;
        case Mood::Fond: case Mood::Joy: inner = -2; outer = 1; break;
        default: break;
        }
        cairo_move_to(cr, cx - s * 13, 140 + inner);
        cairo_curve_to(cr, cx - s * 5, 135 + inner * 0.6, cx + s * 6, 134 + outer * 0.6, cx + s * 15, 140 + outer);
        stroke(cr, shade(L.hairShade, 0.8), 3.2, 0.9);
    }
}

// The mouth is centred on y 210, below the nose. Smile, Fond and Blush share one curve, and
// Neutral or any unlisted mood gets the small default curve.
void mouth(cairo_t* cr, Mood m) {
    const double y = 210;
    switch (m) {
    case Mood::Smile:
    case Mood::Fond:
    case Mood::Blush:
        cairo_move_to(cr, CX - 10, y - 2);
        cairo_curve_to(cr, CX - 5, y + 5, CX + 5, y + 5, CX + 10, y - 2);
        stroke(cr, 0x8A3A3A, 2.5);
        break;
    case Mood::Joy:
        cairo_move_to(cr, CX - 14, y - 4);
        cairo_curve_to(cr, CX - 10, y + 16, CX + 10, y + 16, CX + 14, y - 4);
        cairo_close_path(cr);
        fillOutline(cr, 0xA83848, 1.8);
        ellipse(cr, CX, y + 6, 7, 4);
        fillOnly(cr, 0xF08A96);
        break;
    case Mood::Surprise:
        ellipse(cr, CX, y + 2, 6, 8);
        fillOutline(cr, 0xA83848, 1.8);
        break;
    case Mood::Anger:
        cairo_move_to(cr, CX - 13, y + 6);
        cairo_curve_to(cr, CX - 6, y - 4, CX + 6, y - 4, CX + 13, y + 6);
        cairo_close_path(cr);
        fillOutline(cr, 0xA83848, 1.8);
        cairo_move_to(cr, CX - 8, y + 1);
        cairo_line_to(cr, CX + 8, y + 1);
        stroke(cr, pal::WHITE, 2.5);
        break;
    case Mood::Flustered:
        cairo_move_to(cr, CX - 13, y + 2);
        // A zigzag of six segments 4.4 wide, with odd points raised by 4, ending at CX + 13.4.
        for (int k = 1; k <= 6; ++k) cairo_line_to(cr, CX - 13 + k * 4.4, y + 2 + (k % 2 ? -4 : 0));
        stroke(cr, 0x8A3A3A, 2.2);
        break;
    case Mood::Troubled:
        cairo_move_to(cr, CX - 9, y + 3);
        cairo_curve_to(cr, CX - 4, y - 2, CX + 4, y - 1, CX + 9, y + 3);
        stroke(cr, 0x8A3A3A, 2.2);
        break;
    case Mood::Sceptic:
        cairo_move_to(cr, CX - 9, y + 1);
        cairo_curve_to(cr, CX - 2, y + 2, CX + 4, y, CX + 9, y - 2);
        stroke(cr, 0x8A3A3A, 2.2);
        break;
    default:
        cairo_move_to(cr, CX - 6, y);
        cairo_curve_to(cr, CX - 2, y + 2, CX + 2, y + 2, CX + 6, y);
        stroke(cr, 0x8A3A3A, 2.2);
        break;
    }
}

// The ears are drawn before the head, so the head covers their inner half.
void face(cairo_t* cr, const GirlLook& L, Expression e) {
    for (int s : {-1, 1}) {
        ellipse(cr, CX + s * 64, 178, 9, 14);
        fillOutline(cr, pal::SKIN_SHADE, 1.5);
    }
    cairo_move_to(cr, 95, 120);
    cairo_curve_to(cr, 93, 186, 120, 226, 160, 242);
    cairo_curve_to(cr, 200, 226, 227, 186, 225, 120);
    cairo_curve_to(cr, 224, 56, 96, 56, 95, 120);
    cairo_close_path(cr);
    linearFill(cr, 60, 242, pal::SKIN, mix(pal::SKIN, pal::SKIN_SHADE, 0.35), shade(pal::SKIN_SHADE, 0.72), 2);
    const Mood m = e.mood;
    eye(cr, CX - 32, EYE_Y, L, m, -1);
    eye(cr, CX + 32, EYE_Y, L, m, 1);
    // Blush marks come either from the picture's +blush flag or from the Fond, Blush and Flustered
    // moods on their own.
    if (e.blush || m == Mood::Fond || m == Mood::Blush || m == Mood::Flustered) {
        for (int s : {-1, 1}) {
            radialGlow(cr, CX + s * 40, 198, 18, 0xFF7A8C, 0.6);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, CX + s * 33 + k * 6, 194);
                cairo_line_to(cr, CX + s * 31 + k * 6, 201);
            }
            stroke(cr, 0xE8627A, 1.4, 0.75);
        }
    }
    // a small nose
    cairo_move_to(cr, CX + 1, 190);
    cairo_line_to(cr, CX - 2, 195);
    stroke(cr, shade(pal::SKIN_SHADE, 0.8), 2);
    mouth(cr, m);
    // A drop by the temple, for Flustered and Troubled only.
    if (m == Mood::Flustered || m == Mood::Troubled) {
        cairo_move_to(cr, 236, 120);
        cairo_curve_to(cr, 226, 138, 228, 148, 236, 148);
        cairo_curve_to(cr, 244, 148, 246, 138, 236, 120);
        fillOutline(cr, 0xBFE3FF, 1.4);
    }
}

// Draws the hair in front of the face, so it must follow face(). Twintails (1) and braids (4) get
// no side locks here.
void hairFront(cairo_t* cr, const GirlLook& L, Mood m) {
    // locks beside the face, their roots hidden under the crown
    switch (L.hairStyle) {
    case 0:
        for (int s : {-1, 1}) {
            lock(cr, CX + s * 62, 118, CX + s * 70, 300, 18, s * 6);
            hairFill(cr, L, 118, 300);
        }
        break;
    case 2:
        for (int s : {-1, 1}) {
            lock(cr, CX + s * 60, 118, CX + s * 64, 252, 16, s * 4);
            hairFill(cr, L, 118, 252);
        }
        break;
    case 3:
        lock(cr, CX - 62, 118, CX - 68, 268, 16, -5);
        hairFill(cr, L, 118, 268);
        break;
    default:
        break;
    }
    // the crown and the fringe, locks pointing down over the forehead
    const int locks = L.hairStyle == 2 ? 7 : 6;
    const double left = 98, right = 222, step = (right - left) / locks;
    // For twintails and braids, the crown's sides end higher, at y 212 instead of 236.
    const double sideLen = L.hairStyle == 1 || L.hairStyle == 4 ? 212 : 236;
    cairo_move_to(cr, 86, sideLen);
    cairo_curve_to(cr, 66, 140, 76, 48, 160, 42);
    cairo_curve_to(cr, 244, 48, 254, 140, 234, sideLen);
    cairo_curve_to(cr, 226, 196, 226, 150, right, 112);
    // The fringe is traced from right to left: each lock goes down to a tip and back up to the
    // next root at y 108. Tip depth follows (i·5) mod 3, giving 132, 142, 137, 132, …, and the
    // first and last tips are raised by 6.
    for (int i = 0; i < locks; ++i) {
        double x0 = right - i * step, x1 = x0 - step;
        double tip = 132 + ((i * 5) % 3) * 5 - (i == 0 || i == locks - 1 ? 6 : 0);
        double tipX = x0 - step * 0.6;
        cairo_curve_to(cr, x0 - step * 0.1, tip - 14, tipX + 3, tip - 6, tipX, tip);
        cairo_curve_to(cr, tipX - 2, tip - 14, x1 + step * 0.25, 114, x1, 108);
    }
    cairo_curve_to(cr, 94, 150, 94, 196, 86, sideLen);
    cairo_close_path(cr);
    // The gradient spans y 42 to 150, crown to fringe, although the sides reach lower.
    hairFill(cr, L, 42, 150);
    // strands and the shine of the crown
    for (int i = 1; i < locks; ++i) {
        double x = right - i * step;
        cairo_move_to(cr, x + 4, 70);
        cairo_curve_to(cr, x + 2, 90, x, 100, x - 2, 112);
    }
    stroke(cr, L.hairShade, 1.4, 0.55);
    // Two shine arcs on a circle of radius 70 about (160,122), left and right of the crown's top.
    cairo_arc(cr, CX, 122, 70, M_PI * 1.14, M_PI * 1.36);
    stroke(cr, shade(L.hair, 1.7), 6, 0.55);
    cairo_arc(cr, CX, 122, 70, M_PI * 1.5, M_PI * 1.72);
    stroke(cr, shade(L.hair, 1.7), 6, 0.55);

    // Accessories, by hairStyle, drawn over the fringe.
    switch (L.hairStyle) {
    case 0:  // a star hairpin
        cairo_move_to(cr, 194, 98);
        cairo_line_to(cr, 220, 112);
        stroke(cr, L.accent, 5);
        star(cr, 194, 98, 10, 4.5);
        fillOutline(cr, L.accent, 1.2);
        break;
    case 1:  // red ribbons where the tails are tied
        for (int s : {-1, 1}) ribbon(cr, CX + s * 76, 90, 16, L.accent);
        break;
    case 2:  // a snowflake pin on the bob
        cairo_arc(cr, 204, 100, 10, 0, 2 * M_PI);
        fillOutline(cr, 0xFFFFFF, 1.2);
        snowflake(cr, 204, 100, 8, L.accent, 1);
        break;
    case 3:  // the ponytail's tie
        ellipse(cr, 214, 80, 11, 14);
        fillOutline(cr, L.accent, 1.5);
        break;
    default:  // two braids over the shoulders, tied with ribbons
        for (int s : {-1, 1}) {
            // Each braid is six overlapping segments. Each steps 3 outward and 26 down and is 1
            // narrower than the last, running from x 160±70, y 230 to x 160±85, y 360. A ribbon
            // ends the braid at y 392.
            for (int k = 0; k < 6; ++k) {
                double x = CX + s * (70 + k * 3), y = 230 + k * 26;
                ellipse(cr, x, y, 17 - k, 16);
                hairFill(cr, L, y - 16, y + 16);
                cairo_move_to(cr, x - 10, y - 4);
                cairo_curve_to(cr, x - 2, y + 6, x + 6, y + 6, x + 12, y - 2);
                stroke(cr, L.hairShade, 1.3, 0.6);
            }
            ribbon(cr, CX + s * 88, 392, 12, L.accent);
        }
        ellipse(cr, CX, 74, 24, 6);
        fillOutline(cr, L.accent, 1.2);
        break;
    }
    // The brows are drawn after the fringe, so they stay visible over it.
    brows(cr, L, m);
    if (m == Mood::Anger) {
        // the cross-shaped vein of anger
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 204 + s * 3, 76);
            cairo_curve_to(cr, 201 + s * 1, 82, 201 + s * 1, 86, 204 + s * 3, 92);
            cairo_move_to(cr, 196, 84 + s * 3);
            cairo_curve_to(cr, 202, 81 + s * 1, 206, 81 + s * 1, 212, 84 + s * 3);
        }
        stroke(cr, pal::RED, 3);
    }
}

} // namespace

// Layers from back to front in this order; each layer paints over the ones before, so any other
// order would hide the face or the fringe.
void girl(cairo_t* cr, const GirlLook& L, Expression e) {
    hairBack(cr, L);
    body(cr, L);
    face(cr, L, e);
    hairFront(cr, L, e.mood);
}

// Draws in a local frame 64 units tall, with the origin at the feet and y negative upward. s
// scales that frame to height; e.g. height 32 gives s = 0.5. girth widens only the coat, belt and
// arms. When down is set, the head gets a beard, eyes and a nose, the sack moves left and the
// goggles show; otherwise the head is a plain white disc. save/restore keep the transform from
// reaching the caller.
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
    // The coat ellipse spans y -38 to -6 and is 30·girth wide.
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
    // The hat sits on the head, whose top is at y -54. Its tip bends right to (13,-58), where the
    // pompom is drawn.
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
const cast::Cast& companionTable() {
    // Read once, on the first call, from GEN_COMPANIONS; later calls return the same table. A
    // CastError from reading reaches the caller.
    static const cast::Cast table = cast::readCast(GEN_COMPANIONS);
    return table;
}

const GirlLook& companion(int n) {
    // Built once from the table, in table order, so looks[n-1] belongs to companion n. The index
    // lambda turns a style name into its position in the cast lists. parseCast has already
    // rejected any name not found in them, so the index stays within range.
    static const std::vector<GirlLook> looks = [] {
        std::vector<GirlLook> out;
        for (const auto& c : companionTable().companions) {
            auto index = [](const std::string& s, const char* const* list, size_t n) {
                return static_cast<int>(std::find(list, list + n, s) - list);
            };
            out.push_back(GirlLook{c.hair, c.hairShade, c.eyes, c.outfit, c.outfitTrim,
                                   index(c.hairStyle, cast::kHairStyles, std::size(cast::kHairStyles)),
                                   index(c.outfitKind, cast::kOutfitKinds, std::size(cast::kOutfitKinds)), c.accent});
        }
        return out;
    }();
    // n is 1-based, like Companion::number, so both 0 and 6 throw.
    if (n < 1 || n > static_cast<int>(looks.size()))
        throw std::runtime_error("there is no companion " + std::to_string(n));
    return looks[static_cast<size_t>(n - 1)];
}

// Finds the picture's mood name in cast::kMoods and returns the Mood at the same index, together
// with the blush flag, so Mood::Blush is never a result here. The static_assert checks only that
// the two lists have the same length.
Expression expressionOf(const cast::Picture& p) {
    // In the order of cast::kMoods.
    const Mood moods[] = {Mood::Smile, Mood::Surprise, Mood::Sceptic,   Mood::Fond,   Mood::Anger,
                          Mood::Joy,   Mood::Flustered, Mood::Troubled, Mood::Neutral};
    static_assert(std::size(moods) == std::size(cast::kMoods));
    for (size_t i = 0; i < std::size(moods); ++i)
        if (p.mood == cast::kMoods[i]) return Expression{moods[i], p.blush};
    throw std::runtime_error("picture " + p.id + ": unknown expression \"" + p.mood + "\"");
}
} // namespace style
