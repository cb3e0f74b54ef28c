// Full-screen backgrounds: the story's places, the briefing room, the
// sparkle cover and the two instruction screens.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

PICTURE("bg_kirakira", 640, 480) {
    // sparkles over deep blue, shown faintly behind the end roll and the gallery
    vgradient(cr, 0, 0, W, H, 0x1A2A6A, 0x4A2A6A);
    // The fixed seed places the same 90 sparkles on every run.
    Rng r(77);
    for (int i = 0; i < 90; ++i) {
        double x = r.uniform(0, W), y = r.uniform(0, H), s = r.uniform(4, 16);
        // The colours cycle gold, white, pink by index.
        uint32_t c = i % 3 == 0 ? pal::GOLD : i % 3 == 1 ? pal::WHITE : 0xFFB8E0;
        // The glow is 2.5 times the star's size and is drawn first, so the star sits on top of it.
        radialGlow(cr, x, y, s * 2.5, c, 0.35);
        rgb(cr, c, 0.9);
        // A four-pointed star whose inner radius is a quarter of its outer radius.
        star(cr, x, y, s, s * 0.25, 4);
        cairo_fill(cr);
    }
}

PICTURE("bg_street", 640, 480) {
    nightSky(cr, W, H, 31, 90);
    // The town's baseline is y 300, drawn 1.6 times larger; the snow ground below it is painted
    // over its lower edge.
    townRow(cr, W, 300, 41, 1.6);
    vgradient(cr, 0, 300, W, 180, pal::SNOW_SHADE, pal::SNOW);
    // the cobbled road running into the distance
    cairo_move_to(cr, 250, 300);
    cairo_line_to(cr, 390, 300);
    cairo_line_to(cr, 560, 480);
    cairo_line_to(cr, 80, 480);
    cairo_close_path(cr);
    fillOnly(cr, 0x8A93A8);
    for (int i = 0; i < 6; ++i) {
        // The lines sit at 310 + 5i², that is 310, 315, 330, 355, 390 and 435. Their gaps,
        // half-widths and thicknesses all grow towards the viewer, which gives the perspective.
        double y = 310 + i * i * 5.0;
        rgb(cr, 0x6E778C);
        cairo_set_line_width(cr, 1 + i * 0.4);
        cairo_move_to(cr, 320 - (70 + i * i * 5.5), y);
        cairo_line_to(cr, 320 + (70 + i * i * 5.5), y);
        cairo_stroke(cr);
    }
    // street lamps
    for (int s : {-1, 1}) {
        // The two lamps mirror each other at x 110 and 530.
        double x = 320 + s * 210;
        cairo_rectangle(cr, x - 3, 220, 6, 200);
        fillOutline(cr, 0x2E3444, 1);
        radialGlow(cr, x, 215, 60, pal::WARM, 0.5);
        ellipse(cr, x, 215, 10, 13);
        fillOutline(cr, pal::WARM, 1.5);
        // garland between lamp and house
        cairo_move_to(cr, x, 232);
        // The garland curves from each lamp towards the middle of the picture.
        cairo_curve_to(cr, x - s * 40, 262, x - s * 80, 262, x - s * 120, 240);
        rgb(cr, pal::GREEN_DARK);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Snow comes last, so flakes fall in front of everything.
    snowfall(cr, W, H, 12, 160, 2.5);
}

PICTURE("bg_room", 640, 480) {
    // a warm living room: wallpaper, a window on the snowy night, the fireplace and a tree
    vgradient(cr, 0, 0, W, 360, 0x8A5A48, 0x6E4436);
    // Vertical stripes 18 wide every 40 at 5% white give a faint wallpaper pattern.
    for (int x = 0; x < W; x += 40) {
        cairo_rectangle(cr, x, 0, 18, 360);
        fillOnly(cr, pal::WHITE, 0.05);
    }
    vgradient(cr, 0, 360, W, 120, 0x6A4026, 0x4A2A18);
    for (int x = 0; x < W; x += 80) {
        // Slanted board lines give the floor a little depth.
        cairo_move_to(cr, x, 360);
        cairo_line_to(cr, x - 30, 480);
        rgb(cr, 0x3A2014, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // window
    cairo_save(cr);
    roundRect(cr, 60, 60, 200, 190, 6);
    cairo_clip(cr);
    // The sky is drawn at 640 x 300; only the part inside the clip shows.
    nightSky(cr, 640, 300, 51, 60);
    moon(cr, 200, 110, 18);
    snowfall(cr, 300, 300, 13, 60, 2);
    cairo_restore(cr);
    roundRect(cr, 60, 60, 200, 190, 6);
    rgb(cr, 0xE8DCC8);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The window bars cross at the window's centre (157 + 3 = 160, 152 + 3 = 155).
    cairo_rectangle(cr, 157, 60, 6, 190);
    cairo_rectangle(cr, 60, 152, 200, 6);
    fillOnly(cr, 0xE8DCC8);
    // fireplace
    cairo_rectangle(cr, 330, 230, 180, 150);
    fillOutline(cr, 0xA8A0A0, 2);
    cairo_rectangle(cr, 318, 220, 204, 18);
    fillOutline(cr, 0x7A4E2D, 2);
    cairo_rectangle(cr, 365, 270, 110, 110);
    fillOnly(cr, 0x2A1810);
    // The glow goes on after the dark opening and before the flames, so it lights the hearth
    // behind them.
    radialGlow(cr, 420, 350, 90, pal::WARM_DEEP, 0.6);
    for (int k = 0; k < 3; ++k) {
        double x = 395 + k * 25;
        cairo_move_to(cr, x - 14, 375);
        // The middle flame (k == 1) rises 20 higher than its neighbours and is drawn in the
        // brighter colour.
        cairo_curve_to(cr, x - 16, 340, x, 330 - k * 6, x + 2, 310 - (k == 1) * 20);
        cairo_curve_to(cr, x + 6, 335, x + 16, 345, x + 14, 375);
        cairo_close_path(cr);
        fillOnly(cr, k == 1 ? pal::WARM : pal::WARM_DEEP);
    }
    // stockings on the mantel
    for (int k = 0; k < 3; ++k) {
        double x = 350 + k * 60;
        cairo_move_to(cr, x, 238);
        cairo_line_to(cr, x + 18, 238);
        cairo_line_to(cr, x + 18, 275);
        cairo_curve_to(cr, x + 18, 290, x - 10, 292, x - 12, 282);
        cairo_line_to(cr, x, 270);
        cairo_close_path(cr);
        fillOutline(cr, k % 2 ? pal::GREEN : pal::RED, 1.5);
        // A band of snow over each stocking's top forms its cuff.
        cairo_rectangle(cr, x - 1, 236, 20, 8);
        fillOnly(cr, pal::SNOW);
    }
    // The tree has lights but no snow, since it stands indoors.
    pineTree(cr, 580, 400, 260, true, false);
    // presents
    for (int k = 0; k < 3; ++k) {
        // The presents are 30, 38 and 30 wide with heights of 0.8 times their width, in blue, gold
        // and red, each with a ribbon down its middle.
        double x = 530 + k * 36, w = 30 + (k % 2) * 8;
        cairo_rectangle(cr, x, 400 - w * 0.8, w, w * 0.8);
        fillOutline(cr, k == 1 ? pal::GOLD : k ? pal::RED : 0x3B5BA8, 1.5);
        cairo_rectangle(cr, x + w / 2 - 3, 400 - w * 0.8, 6, w * 0.8);
        fillOnly(cr, pal::WHITE, 0.8);
    }
}

PICTURE("bg_base", 640, 480) {
    // the town's defence headquarters: a hall with maps and a big window
    vgradient(cr, 0, 0, W, H, 0x2A3450, 0x1A2034);
    // The frame is drawn first; the scene is then clipped 6 px inside it.
    cairo_rectangle(cr, 40, 40, 560, 230);
    fillOutline(cr, 0x121A30, 3);
    cairo_save(cr);
    cairo_rectangle(cr, 46, 46, 548, 218);
    cairo_clip(cr);
    // The sky is drawn larger than the window; the clip keeps only what falls inside.
    nightSky(cr, 640, 400, 61, 80);
    townRow(cr, 640, 264, 71, 0.7);
    snowfall(cr, 640, 270, 14, 80, 1.8);
    cairo_restore(cr);
    for (int k = 1; k < 4; ++k) {
        // Three mullions at x 177, 317 and 457 split the window into four panes.
        cairo_rectangle(cr, 40 + k * 140 - 3, 40, 6, 230);
        fillOnly(cr, 0x121A30);
    }
    // long desk and a pinned map
    cairo_rectangle(cr, 0, 360, W, 120);
    fillOnly(cr, 0x4A3628);
    cairo_rectangle(cr, 0, 356, W, 10);
    fillOnly(cr, 0x6A4E38);
    roundRect(cr, 230, 290, 180, 60, 4);
    fillOutline(cr, 0xE8DCC0, 1.5);
    rgb(cr, pal::RED);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 245, 335);
    cairo_curve_to(cr, 290, 300, 330, 340, 395, 305);
    cairo_stroke(cr);
    star(cr, 395, 305, 6, 2.5);
    fillOnly(cr, pal::RED);
    // wreath
    for (int i = 0; i < 14; ++i) {
        // Fourteen leaves on an ellipse 26 wide and 10 high at the top centre form a flattened
        // wreath; the red bow goes below it.
        double a = i * 2 * M_PI / 14;
        ellipse(cr, 320 + std::cos(a) * 26, 20 + std::sin(a) * 10, 8, 5);
    }
    fillOutline(cr, pal::GREEN, 1);
    cairo_arc(cr, 320, 32, 5, 0, 2 * M_PI);
    fillOutline(cr, pal::RED, 1);
}

PICTURE("bg_hangar", 640, 480) {
    // the defence corps' old hangar and workshop, lit by its lamps: closed
    // doors, the tool wall, the strategy map with its strings and pins, a
    // polished cannon and the stove; no sky, so it serves morning and night
    vgradient(cr, 0, 0, W, 316, 0x3A4660, 0x262E44);
    // Each plank gets a light strip and a dark strip every 22 px, which suggests corrugated metal.
    for (int x = 0; x < W; x += 22) {
        cairo_rectangle(cr, x, 40, 3, 276);
        fillOnly(cr, pal::WHITE, 0.06);
        cairo_rectangle(cr, x + 3, 40, 2, 276);
        fillOnly(cr, 0x000000, 0.12);
    }
    // roof truss along the top, with a string of lights
    cairo_rectangle(cr, 0, 0, W, 44);
    fillOnly(cr, 0x1C2234);
    rgb(cr, 0x4A5468);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, 40);
    cairo_line_to(cr, W, 40);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    // The zigzag of the roof truss is added one piece at a time and stroked once after the loop.
    for (int x = 0; x < W; x += 80) {
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x + 40, 6);
        cairo_line_to(cr, x + 80, 40);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        // The bulbs sit 40 apart and alternate between two heights 5 px apart, so the string looks
        // slack.
        double x = 20 + i * 40, y = 48 + (i % 2) * 5;
        uint32_t c = i % 4 == 0 ? pal::RED : i % 4 == 1 ? pal::GOLD : i % 4 == 2 ? pal::GREEN : 0x7FD0FF;
        radialGlow(cr, x, y, 9, c, 0.35);
        ellipse(cr, x, y, 3, 4);
        fillOnly(cr, c);
    }
    // the big sliding doors, closed, with the wreath and the alarm lamp
    cairo_rectangle(cr, 206, 92, 228, 224);
    fillOutline(cr, 0x5A6478, 3);
    for (int k = 0; k < 2; ++k) {
        // Two door leaves, each crossed by an X brace.
        double x = 212 + k * 110;
        cairo_rectangle(cr, x, 98, 106, 218);
        fillOutline(cr, 0x6A7488, 2);
        rgb(cr, 0x4A5468);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, x + 6, 104);
        cairo_line_to(cr, x + 100, 310);
        cairo_move_to(cr, x + 100, 104);
        cairo_line_to(cr, x + 6, 310);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14;
        ellipse(cr, 320 + std::cos(a) * 20, 150 + std::sin(a) * 20, 8, 6);
    }
    fillOutline(cr, pal::GREEN, 1);
    cairo_arc(cr, 320, 170, 6, 0, 2 * M_PI);
    fillOutline(cr, pal::RED, 1);
    // A bracket and a red lamp above the doors.
    cairo_rectangle(cr, 308, 66, 24, 10);
    fillOutline(cr, 0x2E3444, 1);
    ellipse(cr, 320, 62, 11, 9);
    fillOutline(cr, 0xA8323C, 1.5);
    // hanging lamps and their warm pools of light
    for (double x : {110.0, 530.0}) {
        rgb(cr, 0x2E3444);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x, 78);
        cairo_stroke(cr);
        // The pool of light is drawn before the shade, so the shade stays sharp over it.
        radialGlow(cr, x, 96, 120, pal::WARM, 0.28);
        cairo_move_to(cr, x - 22, 92);
        cairo_curve_to(cr, x - 18, 74, x + 18, 74, x + 22, 92);
        cairo_close_path(cr);
        fillOutline(cr, 0x2F5A44, 1.5);
        ellipse(cr, x, 93, 8, 4);
        fillOnly(cr, pal::WARM);
    }
    // the tool wall: tools hung in order of size
    roundRect(cr, 26, 122, 158, 132, 4);
    fillOutline(cr, 0x8A7456, 2);
    // Pegboard holes on a 12 px grid behind the tools.
    for (int y = 132; y < 250; y += 12)
        for (int x = 36; x < 180; x += 12) {
            cairo_arc(cr, x, y, 1.4, 0, 2 * M_PI);
            fillOnly(cr, 0x5A4A36);
        }
    for (int k = 0; k < 6; ++k) {
        // Six tools get longer from left to right, from 34 up to 104, each ending in a steel head
        // with a hole.
        double x = 42 + k * 24, len = 34 + k * 14;
        cairo_rectangle(cr, x - 2.5, 136, 5, len);
        fillOutline(cr, pal::STEEL, 1);
        ellipse(cr, x, 136 + len, 7, 5);
        fillOutline(cr, pal::STEEL, 1);
        ellipse(cr, x, 136 + len + 1, 3, 3);
        fillOnly(cr, 0x8A7456);
    }
    // the strategy map: the town, red strings and blue pins
    roundRect(cr, 456, 110, 158, 124, 3);
    fillOutline(cr, 0xE8DCC0, 2);
    // A pale blue band across the map marks a river.
    rgb(cr, 0x9FB4C8);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 470, 214);
    cairo_curve_to(cr, 510, 180, 540, 200, 600, 128);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Each house gets its own seed, so its spot does not depend on the others.
        Rng r(300 + i);
        cairo_rectangle(cr, r.uniform(468, 596), r.uniform(122, 220), 10, 8);
        fillOnly(cr, 0xB89A78);
    }
    const double pins[][2] = {{478, 128}, {522, 150}, {590, 140}, {500, 200}, {560, 214}, {604, 190}};
    rgb(cr, pal::RED);
    cairo_set_line_width(cr, 1.5);
    // Each pin is strung to the pin two further on, which draws two triangles: 0-2-4 and 1-3-5.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, pins[i][0], pins[i][1]);
        cairo_line_to(cr, pins[(i + 2) % 6][0], pins[(i + 2) % 6][1]);
    }
    cairo_stroke(cr);
    for (const auto& p : pins) {
        cairo_arc(cr, p[0], p[1], 4, 0, 2 * M_PI);
        fillOutline(cr, 0x3B5BA8, 1);
    }
    // concrete floor with a painted line; the floor and what stands on it
    // sit high, so that the text window leaves them in sight
    cairo_save(cr);
    cairo_translate(cr, 0, -44);
    vgradient(cr, 0, 360, W, 164, 0x4E5462, 0x30343E);
    cairo_rectangle(cr, 0, 358, W, 5);
    fillOnly(cr, 0x1C2234);
    // A painted yellow stripe slants across the floor towards the doors.
    cairo_move_to(cr, 150, 524);
    cairo_line_to(cr, 250, 363);
    cairo_line_to(cr, 262, 363);
    cairo_line_to(cr, 170, 524);
    cairo_close_path(cr);
    fillOnly(cr, pal::GOLD, 0.5);
    radialGlow(cr, 110, 380, 110, pal::WARM, 0.12);
    // the polished cannon on its wheels
    cairo_save(cr);
    // This is a nested transform. The barrel is drawn around its own origin and tilted by -0.32
    // rad, which raises the muzzle towards the upper right.
    cairo_translate(cr, 96, 372);
    cairo_rotate(cr, -0.32);
    roundRect(cr, -70, -15, 150, 30, 12);
    // The gradient runs across the barrel's width in its rotated frame, so the shine follows the
    // barrel.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -15, 0, 15);
    colorStop(g, 0, 0xC8D2E2);
    colorStop(g, 0.45, pal::STEEL);
    colorStop(g, 1, pal::STEEL_DARK);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, 0x2E3444);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A darker ring at the muzzle end.
    cairo_rectangle(cr, 72, -18, 10, 36);
    fillOutline(cr, pal::STEEL_DARK, 1.5);
    // A thin white highlight along the barrel.
    ellipse(cr, -10, -6, 30, 3);
    fillOnly(cr, pal::WHITE, 0.5);
    cairo_restore(cr);
    // Two wheels, each with four lines through its hub, which give eight spokes 45° apart.
    for (double x : {64.0, 132.0}) {
        cairo_arc(cr, x, 410, 28, 0, 2 * M_PI);
        fillOutline(cr, pal::WOOD, 2);
        cairo_arc(cr, x, 410, 8, 0, 2 * M_PI);
        fillOutline(cr, pal::STEEL_DARK, 1.5);
        rgb(cr, 0x4A3020);
        cairo_set_line_width(cr, 3);
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 4;
            cairo_move_to(cr, x + std::cos(a) * 26, 410 + std::sin(a) * 26);
            cairo_line_to(cr, x - std::cos(a) * 26, 410 - std::sin(a) * 26);
        }
        cairo_stroke(cr);
    }
    // the stove with its pipe and the kettle
    cairo_move_to(cr, 566, 350);
    cairo_line_to(cr, 566, 290);
    cairo_line_to(cr, W, 290);
    cairo_line_to(cr, W, 304);
    cairo_line_to(cr, 580, 304);
    cairo_line_to(cr, 580, 350);
    cairo_close_path(cr);
    fillOutline(cr, 0x2E3444, 1.5);
    radialGlow(cr, 573, 392, 80, pal::WARM_DEEP, 0.35);
    roundRect(cr, 540, 340, 66, 96, 14);
    fillOutline(cr, 0x3A3A44, 2);
    roundRect(cr, 556, 378, 34, 26, 5);
    fillOutline(cr, pal::WARM_DEEP, 1.5);
    cairo_rectangle(cr, 548, 436, 8, 14);
    cairo_rectangle(cr, 590, 436, 8, 14);
    fillOnly(cr, 0x2A2A34);
    // A red kettle on top with its spout.
    ellipse(cr, 573, 328, 20, 13);
    fillOutline(cr, pal::RED, 1.5);
    cairo_move_to(cr, 590, 326);
    cairo_line_to(cr, 604, 314);
    rgb(cr, pal::RED_DARK);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Three wavy strokes of steam, each shifted up and to the right.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 606 + k * 4, 308 - k * 3);
        cairo_curve_to(cr, 600 + k * 4, 296 - k * 3, 614 + k * 4, 288 - k * 3, 606 + k * 4, 276 - k * 3);
    }
    rgb(cr, pal::WHITE, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Matches the save made before the floor, which ends the 44 px lift.
    cairo_restore(cr);
}

namespace {
// Spine colours of a library's books: leather and cloth, dimmed by age.
constexpr uint32_t kSpines[] = {0x8A2A30, 0x2F5A44, 0x2E4470, 0x8A6A34, 0x5A3A5E, 0x3A6A6E,
                                0xA87A3A, 0xC8B89A, 0x6A2A1E, 0x44506A, 0x7A3A2A, 0x4E6A38};

// One shelf's row of books between x0 and x1, standing on baseY, at most
// room high: mostly upright spines, now and then a lying stack or a gap.
void bookRow(cairo_t* cr, double x0, double x1, double baseY, double room, Rng& r) {
    // Starts up to 3 px in, so the rows on different shelves do not line up.
    double x = x0 + r.uniform(0, 3);
    while (x < x1 - 5) {
        const double roll = r.uniform();
        // Each step draws one thing: about 5% of rolls leave a gap, 6% lay a stack, the rest stand
        // a spine upright. A stack needs more than 34 px left in the row, so it never hangs past
        // x1.
        if (roll < 0.05) {
            x += r.uniform(6, 16);
            continue;
        }
        if (roll < 0.11 && x1 - x > 34) {
            // a few books lying flat, the longest at the bottom
            double w = r.uniform(26, 32), y = baseY;
            // Two to four books, each narrower than the one below by 1 to 4 px per step, centred
            // on the lowest one.
            const int n = 2 + static_cast<int>(r.uniform(0, 3));
            for (int k = 0; k < n; ++k) {
                double t = r.uniform(4.5, 7), ww = w - k * r.uniform(1, 4);
                cairo_rectangle(cr, x + (w - ww) / 2, y - t, ww, t);
                fillOutline(cr, kSpines[r.next() % 12], 1);
                y -= t;
            }
            x += w + 3;
            continue;
        }
        // The width is clamped so the spine ends at least 1 px before x1. The loop needs more than
        // 5 px free, so a book is always at least 4 wide.
        const double w = std::fmin(r.uniform(6, 13), x1 - x - 1);
        // Books stand 72% to 98% of the room, so a gap always stays above them.
        const double h = room * r.uniform(0.72, 0.98);
        const uint32_t c = shade(kSpines[r.next() % 12], r.uniform(0.85, 1.12));
        cairo_rectangle(cr, x, baseY - h, w, h);
        fillOutline(cr, c, 1);
        // bands across the spine, gilt on the older leather ones
        const uint32_t band = r.uniform() < 0.35 ? pal::GOLD : shade(c, 0.62);
        for (double by : {baseY - h + 4, baseY - 6}) {
            cairo_rectangle(cr, x + 1, by, w - 2, 1.6);
            fillOnly(cr, band, 0.9);
        }
        // A pale label on about 30% of the spines wider than 8 px.
        if (w > 8 && r.uniform() < 0.3) {
            cairo_rectangle(cr, x + 2, baseY - h * 0.62, w - 4, h * 0.18);
            fillOnly(cr, 0xE8DCC0, 0.75);
        }
        x += w + r.uniform(0, 0.8);
    }
}

// A bookcase of dark wood from top to bottom: shelves every shelfH, each
// filled with books.
void bookcase(cairo_t* cr, double x, double top, double w, double bottom, double shelfH, uint64_t seed) {
    // The caller's seed fixes this bookcase's whole layout. The generator is passed by reference
    // to every shelf, so each row continues the same sequence.
    Rng r(seed);
    cairo_rectangle(cr, x, top, w, bottom - top);
    fillOutline(cr, 0x5E3C22, 2);
    const double side = 7;
    // A shelf is added only if it ends by the bottom, with 1 px to spare. The left bookcase
    // (22..322, shelfH 50) gets shelves at 26, 76, 126, 176 and 226, with the wood below the last
    // one left bare.
    for (double y = top + 4; y + shelfH <= bottom + 1; y += shelfH) {
        // A dark back panel, shading down, behind each row of books.
        vgradient(cr, x + side, y, w - 2 * side, shelfH - 6, 0x1E120C, 0x3A2416);
        // Books stand on the top of the shelf board, 6 px above the row's end, with 10 px less
        // room than the shelf height.
        bookRow(cr, x + side + 1, x + w - side - 1, y + shelfH - 6, shelfH - 10, r);
        cairo_rectangle(cr, x + side - 2, y + shelfH - 6, w - 2 * side + 4, 6);
        fillOutline(cr, 0x8A5C38, 1);
    }
    // Both side posts are added to one path and painted once, after the shelves, so they cover the
    // ends of the boards.
    for (double px : {x, x + w - side})
        cairo_rectangle(cr, px, top, side, bottom - top);
    rgb(cr, pal::WOOD);
    cairo_fill_preserve(cr);
    rgb(cr, 0x3E2616);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void greenLamp(cairo_t* cr, double x, double deskY) {
    // a reading lamp with a green glass shade and its warm pool of light
    radialGlow(cr, x, deskY - 10, 150, pal::WARM, 0.22);
    ellipse(cr, x, deskY, 60, 7);
    fillOnly(cr, pal::WARM, 0.22);
    roundRect(cr, x - 10, deskY - 5, 20, 5, 2);
    fillOutline(cr, pal::GOLD, 1);
    cairo_rectangle(cr, x - 1.5, deskY - 34, 3, 30);
    fillOutline(cr, pal::GOLD, 1);
    // The dome-shaped glass shade, with its lit underside and a highlight added after it.
    cairo_move_to(cr, x - 24, deskY - 30);
    cairo_curve_to(cr, x - 22, deskY - 46, x + 22, deskY - 46, x + 24, deskY - 30);
    cairo_close_path(cr);
    fillOutline(cr, 0x2F7F52, 1.5);
    ellipse(cr, x, deskY - 30, 20, 3);
    fillOnly(cr, pal::WARM);
    ellipse(cr, x - 8, deskY - 39, 7, 2.5);
    fillOnly(cr, pal::WHITE, 0.35);
}
} // namespace

PICTURE("bg_library", 640, 480) {
    // the town library's reading room after closing: bookcases up to the
    // ceiling, a tall window on the snowy night, a reading table with its
    // green lamp and piles of books, and a fire under the shelves
    const double floorY = 322;
    vgradient(cr, 0, 0, W, floorY, 0x5A3A2A, 0x3E2819);
    // Panel seams only between x 206 and 440, the stretch of wall the two bookcases leave visible.
    for (int x = 206; x < 440; x += 26) {
        cairo_rectangle(cr, x, 34, 2, floorY - 34);
        fillOnly(cr, 0x000000, 0.14);
    }
    vgradient(cr, 0, floorY, W, H - floorY, 0x5A3A24, 0x32200F);
    for (int x = -40; x < W; x += 46) {
        cairo_rectangle(cr, x, floorY, 2, H - floorY);
        fillOnly(cr, 0x000000, 0.18);
    }

    // the tall window between the bookcases: night, snow, the field to the north
    const double wx = 252, wy = 56, ww = 136, wh = 206;
    // Straight sides up to the arch's springing line, then a half circle of radius ww/2 over the
    // top. In cairo's y-down angles, π to 2π runs across the top. The same path serves the clip
    // and the frame.
    auto windowPath = [&] {
        cairo_move_to(cr, wx, wy + wh);
        cairo_line_to(cr, wx, wy + ww / 2);
        cairo_arc(cr, wx + ww / 2, wy + ww / 2, ww / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, wx + ww, wy + wh);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    windowPath();
    cairo_clip(cr);
    // Moves the origin to the window's corner, so the scenery is drawn in a local 136 x 206 area.
    cairo_translate(cr, wx, wy);
    nightSky(cr, static_cast<int>(ww), static_cast<int>(wh), 83, 40);
    moon(cr, 100, 44, 12);
    snowHills(cr, static_cast<int>(ww), static_cast<int>(wh), 168, 29);
    // Four small snowy pines on the hill, with staggered bases and heights.
    for (int k = 0; k < 4; ++k) pineTree(cr, 10 + k * 38, 176 - (k % 2) * 4, 26 + (k % 3) * 6, false, true);
    snowfall(cr, static_cast<int>(ww), static_cast<int>(wh), 84, 46, 2.2);
    cairo_restore(cr);
    windowPath();
    rgb(cr, 0xE8DCC8);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_rectangle(cr, wx + ww / 2 - 3, wy, 6, wh);
    // The transom sits 120 px below the window's top.
    cairo_rectangle(cr, wx, wy + 120, ww, 5);
    fillOnly(cr, 0xE8DCC8);
    cairo_rectangle(cr, wx - 10, wy + wh, ww + 20, 10);
    fillOutline(cr, 0xD8CCB4, 1.5);
    // red curtains drawn back and tied
    for (int s : {-1, 1}) {
        // For each side, ex is the curtain's outer edge and inX lies 22 px in towards the glass.
        // The curve pinches in at the tie-back, about 140 px down.
        double ex = s < 0 ? wx - 4 : wx + ww + 4, inX = ex - s * 22;
        cairo_move_to(cr, ex + s * 16, wy - 14);
        cairo_line_to(cr, inX, wy - 14);
        cairo_curve_to(cr, inX, wy + 60, ex - s * 2, wy + 110, ex + s * 6, wy + 140);
        cairo_curve_to(cr, ex - s * 4, wy + 170, ex - s * 10, wy + 220, ex - s * 6, wy + wh + 8);
        cairo_line_to(cr, ex + s * 16, wy + wh + 8);
        cairo_close_path(cr);
        fillOutline(cr, 0xA8323C, 1.5);
        roundRect(cr, ex - 4, wy + 134, 18, 9, 3);
        fillOutline(cr, pal::GOLD, 1);
    }
    cairo_rectangle(cr, wx - 32, wy - 20, ww + 64, 8);
    fillOutline(cr, 0x8A5C38, 1.5);

    // bookcases up to the ceiling on both sides
    bookcase(cr, -4, 22, 212, floorY, 50, 401);
    bookcase(cr, 432, 22, 212, 204, 46, 402);
    // the ladder, leaning on the left bookcase from its rail
    cairo_rectangle(cr, -4, 38, 212, 4);
    fillOutline(cr, pal::GOLD, 1);
    // Two ladder sides lean out 16 px between the rail and just below the floor line.
    for (double k : {0.0, 34.0}) {
        cairo_move_to(cr, 134 + k, 40);
        cairo_line_to(cr, 150 + k, floorY + 6);
        rgb(cr, 0x9A6A40);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    rgb(cr, 0x9A6A40);
    cairo_set_line_width(cr, 4);
    for (double y = 70; y < floorY; y += 34) {
        // t is a rung's sideways offset at height y, interpolated along the lean, so each rung
        // meets both sides.
        double t = (y - 40) / (floorY + 6 - 40) * 16;
        cairo_move_to(cr, 134 + t, y);
        cairo_line_to(cr, 168 + t, y);
    }
    cairo_stroke(cr);
    // the ceiling and its cornice, with a garland along it
    vgradient(cr, 0, 0, W, 24, 0x2A1A12, 0x3A2418);
    cairo_rectangle(cr, 0, 22, W, 7);
    fillOutline(cr, 0x8A5C38, 1.2);
    // Eight swags, each 80 wide, hang under the cornice; nine berry clusters (i up to 8) sit at
    // their joins.
    for (int i = 0; i < 8; ++i) {
        double x = i * 80;
        cairo_move_to(cr, x, 30);
        cairo_curve_to(cr, x + 20, 46, x + 60, 46, x + 80, 30);
    }
    rgb(cr, pal::GREEN_DARK);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i <= 8; ++i) {
        double x = i * 80;
        ellipse(cr, x - 5, 31, 5, 3.5);
        ellipse(cr, x + 5, 31, 5, 3.5);
        fillOutline(cr, pal::RED, 1);
        cairo_arc(cr, x, 31, 2.5, 0, 2 * M_PI);
        fillOnly(cr, pal::RED_DARK);
    }

    // the fireplace under the right bookcase, its mantel and a clock
    cairo_rectangle(cr, 432, 204, 212, floorY - 204);
    fillOutline(cr, 0x4E3222, 1.5);
    cairo_rectangle(cr, 462, 222, 152, floorY - 222);
    fillOutline(cr, 0xA8A0A0, 2);
    // A brick pattern with four rows of five bricks, 30.4 wide (152/5), every other row shifted by
    // 15. The bricks are only stroked, as a grid of joints.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 5; ++k) {
            cairo_rectangle(cr, 462 + k * 30.4 + (row % 2) * 15, 222 + row * 25, 30.4, 25);
        }
    rgb(cr, 0x8A8282);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 452, 206, 172, 14);
    fillOutline(cr, 0x7A4E2D, 2);
    // An arched hearth opening.
    cairo_move_to(cr, 494, floorY);
    cairo_line_to(cr, 494, 270);
    cairo_curve_to(cr, 494, 246, 582, 246, 582, 270);
    cairo_line_to(cr, 582, floorY);
    cairo_close_path(cr);
    fillOnly(cr, 0x2A1810);
    radialGlow(cr, 538, 306, 130, pal::WARM_DEEP, 0.4);
    for (int k = 0; k < 3; ++k) {
        double x = 516 + k * 22;
        cairo_move_to(cr, x - 12, floorY - 4);
        cairo_curve_to(cr, x - 14, 290, x, 282 - k * 4, x + 2, 264 - (k == 1) * 12);
        cairo_curve_to(cr, x + 6, 288, x + 14, 296, x + 12, floorY - 4);
        cairo_close_path(cr);
        fillOnly(cr, k == 1 ? pal::WARM : pal::WARM_DEEP);
    }
    // A log under the flames.
    cairo_rectangle(cr, 502, floorY - 8, 72, 6);
    fillOutline(cr, 0x4A3020, 1);
    // Two candles stand at the ends of the mantel.
    for (double x : {472.0, 604.0}) {
        cairo_rectangle(cr, x - 3, 190, 6, 16);
        fillOutline(cr, 0xF4ECDC, 1);
        radialGlow(cr, x, 186, 18, pal::WARM, 0.5);
        ellipse(cr, x, 186, 2.5, 4.5);
        fillOnly(cr, pal::WARM);
    }
    // A mantel clock; its hands point at twelve and about four.
    cairo_arc(cr, 538, 192, 12, 0, 2 * M_PI);
    fillOutline(cr, pal::GOLD, 1.5);
    cairo_arc(cr, 538, 192, 9, 0, 2 * M_PI);
    fillOnly(cr, 0xF4ECDC);
    rgb(cr, pal::INK);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 538, 192);
    cairo_line_to(cr, 538, 185);
    cairo_move_to(cr, 538, 192);
    cairo_line_to(cr, 543, 194);
    cairo_stroke(cr);

    // the reading table: piles of books, an open one, the lamp; it stands
    // high, so that the text window leaves its top in sight
    const double deskY = 300;
    // The lamp is drawn before the table, so the tabletop covers the lamp's base.
    greenLamp(cr, 54, deskY);
    cairo_rectangle(cr, -4, deskY, 300, 10);
    fillOutline(cr, 0x8A5C38, 1.5);
    cairo_rectangle(cr, -4, deskY + 10, 300, 30);
    fillOutline(cr, 0x5E3C22, 1.5);
    for (double x : {10.0, 270.0}) {
        cairo_rectangle(cr, x, deskY + 40, 14, H - deskY - 40);
        fillOutline(cr, 0x4E3222, 1.5);
    }
    Rng pile(403);
    for (int p = 0; p < 3; ++p) {
        double cx = 112 + p * 42, y = deskY;
        // Piles 0 and 2 hold four or five books and the middle pile six or seven. p % 2 * 2 groups
        // as (p % 2) * 2.
        const int n = 4 + p % 2 * 2 + static_cast<int>(pile.uniform(0, 2));
        for (int k = 0; k < n; ++k) {
            // Each book is 5 to 9 thick, 30 to 38 wide and shifted up to 4 px sideways, so the
            // piles look hand-stacked.
            double t = pile.uniform(5, 9), w = pile.uniform(30, 38), dx = pile.uniform(-4, 4);
            cairo_rectangle(cr, cx - w / 2 + dx, y - t, w, t);
            fillOutline(cr, kSpines[pile.next() % 12], 1);
            // A pale inset along each book shows its page edges.
            cairo_rectangle(cr, cx - w / 2 + dx + 2, y - t + 1.5, w - 6, t - 3);
            fillOnly(cr, 0xF4ECDC, 0.55);
            y -= t;
        }
    }
    // an open book with its two pages
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 236, deskY - 3);
        cairo_curve_to(cr, 236 + s * 10, deskY - 7, 236 + s * 24, deskY - 6, 236 + s * 30, deskY - 2);
        cairo_line_to(cr, 236 + s * 32, deskY + 2);
        cairo_curve_to(cr, 236 + s * 24, deskY - 1, 236 + s * 10, deskY - 2, 236, deskY + 2);
        cairo_close_path(cr);
        fillOutline(cr, 0xF4ECDC, 1);
    }
    // a wing chair by the fire, turned towards it
    cairo_move_to(cr, 604, H);
    cairo_line_to(cr, 604, 262);
    cairo_curve_to(cr, 604, 240, 650, 236, 650, 250);
    cairo_line_to(cr, 650, H);
    cairo_close_path(cr);
    fillOutline(cr, 0x8A2A30, 1.5);
    roundRect(cr, 598, 318, 52, 26, 8);
    fillOutline(cr, 0xA8323C, 1.5);
    roundRect(cr, 590, 296, 22, 60, 10);
    fillOutline(cr, 0xA8323C, 1.5);

    // warm light over everything near the lamp and the fire
    radialGlow(cr, 60, 260, 220, pal::WARM, 0.12);
    radialGlow(cr, 538, 290, 200, pal::WARM_DEEP, 0.12);
}

PICTURE("bg_shireishitsu_teki", 640, 480) {
    // the enemy's command room: red alert lights over screens of marching Santas
    vgradient(cr, 0, 0, W, H, 0x2A0A14, 0x120408);
    // Three screens at x 40, 240 and 440. Each scene is clipped to its inner rounded face.
    for (int k = 0; k < 3; ++k) {
        double x = 40 + k * 200;
        roundRect(cr, x, 70, 160, 120, 6);
        fillOutline(cr, 0x0A1A14, 3);
        cairo_save(cr);
        roundRect(cr, x + 6, 76, 148, 108, 4);
        cairo_clip(cr);
        vgradient(cr, x, 76, 160, 108, 0x0A3A24, 0x06241A);
        // Green scanlines every 6 px at 10% strength.
        for (int y = 80; y < 184; y += 6) {
            cairo_rectangle(cr, x, y, 160, 1);
            fillOnly(cr, 0x40FF90, 0.1);
        }
        // The Santas are drawn in their default red-and-white look, with their feet alternating
        // between y 170 and 156.
        for (int s = 0; s < 3; ++s) santa(cr, x + 40 + s * 40, 170 - (s % 2) * 14, 44, SantaLook{}, true);
        cairo_restore(cr);
    }
    // console desk
    cairo_move_to(cr, 0, 330);
    cairo_line_to(cr, W, 330);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fillOnly(cr, 0x2A2A34);
    // Eighteen buttons in three staggered rows (k % 3), cycling through four colours.
    for (int k = 0; k < 18; ++k) {
        cairo_arc(cr, 40 + k * 33, 360 + (k % 3) * 22, 6, 0, 2 * M_PI);
        fillOutline(cr, k % 4 == 0 ? pal::RED : k % 4 == 1 ? pal::WARM : k % 4 == 2 ? 0x40FF90 : 0x7FD0FF, 1);
    }
    // the big red alarm lamps
    for (int s : {-1, 1}) {
        // The alarm lamps sit 260 px either side of the centre.
        radialGlow(cr, 320 + s * 260, 36, 90, 0xFF2030, 0.45);
        ellipse(cr, 320 + s * 260, 36, 20, 14);
        fillOutline(cr, 0xFF3040, 2);
    }
    // Centred at x 320; a dark outline 3 wide is stroked under the glyphs.
    text(cr, "WARNING", Face::RoundBold, 36, 320, 230, 0xFF4050, 1, 0x400008, 3);
    text(cr, "サンタ軍 進撃開始", Face::RoundBold, 24, 320, 276, pal::WARM, 1, 0x400008, 2);
}

namespace {
void panel(cairo_t* cr, double x, double y, double w, double h) {
    // A translucent navy box with a snow-coloured border, behind the screen's text.
    roundRect(cr, x, y, w, h, 10);
    rgb(cr, pal::NAVY_DEEP, 0.78);
    cairo_fill_preserve(cr);
    rgb(cr, pal::SNOW, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
void heading(cairo_t* cr, const char* s) {
    // The banner spans 150..490, so its middle is 320, where the title is centred.
    roundRect(cr, 150, 18, 340, 48, 10);
    fillOutline(cr, pal::RED, 2);
    text(cr, s, Face::RoundBold, 28, 320, 23, pal::WHITE, 1, pal::RED_DARK, 2);
}
} // namespace

PICTURE("bg_howtoplay", 640, 480) {
    nightSky(cr, W, H, 81, 80);
    snowHills(cr, W, H, 400, 9);
    heading(cr, "あそびかた");
    panel(cr, 30, 82, 580, 340);
    struct Step { const char* title; const char* body; };
    const Step steps[] = {
        {"1. 兵器をえらぶ", "右のパネルから兵器を選ぶと、値段と強さが表示されます。"},
        {"2. 配置する", "配置できるマス（パッド）をクリック。予算の範囲で何台でも。"},
        {"3. 配備完了", "「配備完了」を押すと作戦説明のあと、戦闘が始まります。"},
        {"4. 町を守る", "サンタを全滅させれば勝利。一人でも下まで来たら負け！"},
    };
    for (int i = 0; i < 4; ++i) {
        // Steps are 80 px apart; each body sits 30 px below its title and 20 px further in.
        double y = 96 + i * 80;
        text(cr, steps[i].title, Face::RoundBold, 20, 50, y, pal::GOLD, 0);
        text(cr, steps[i].body, Face::Round, 16, 70, y + 30, pal::SNOW, 0);
    }
    santa(cr, 560, 410, 70, SantaLook{}, true);
    // Right-aligned to x 610.
    text(cr, "クリックで次へ", Face::RoundBold, 14, 610, 446, pal::NAVY, 2);
}

PICTURE("bg_hint1", 640, 480) {
    nightSky(cr, W, H, 91, 80);
    snowHills(cr, W, H, 400, 19);
    heading(cr, "ヒント");
    panel(cr, 30, 82, 580, 340);
    const char* lines[] = {
        "・サンタは道に沿って、上から下へ進んできます。",
        "・道の曲がり角に兵器を置くと、長く攻撃できます。",
        "・射程の長い兵器は後ろに、頑丈な兵器は前に。",
        "・お金が余ったら、支援兵器で仲間を強化しよう。",
        "・ホイールか上下キーで戦場を見わたせます。",
    };
    // Five hint lines, 56 px apart.
    for (int i = 0; i < 5; ++i) text(cr, lines[i], Face::Round, 17, 56, 104 + i * 56, pal::SNOW, 0);
    pineTree(cr, 575, 440, 110, true);
    text(cr, "クリックで戦闘へ", Face::RoundBold, 14, 610, 446, pal::NAVY, 2);
}

PICTURE("bg_hill", 640, 480) {
    // the hill above the town: a wide starry sky, the lit town far below, a
    // lone decorated pine and a bench in the snow
    nightSky(cr, W, H, 57, 260);
    // a faint band of the winter sky's stars
    cairo_save(cr);
    // Squashing a round glow to 18% of its height and tilting it by -0.35 rad gives a long soft
    // band across the sky.
    cairo_translate(cr, 320, 150);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.18);
    radialGlow(cr, 0, 0, 380, 0xB8C8FF, 0.18);
    cairo_restore(cr);
    moon(cr, 530, 80, 26);
    // the town in the distance, small and warm
    townRow(cr, W, 318, 73, 0.55);
    cairo_rectangle(cr, 0, 316, W, 6);
    fillOnly(cr, pal::SNOW_SHADE);
    // Forty small warm glows scattered over the town. Each has its own seed, so each lands in a
    // fixed spot.
    for (int i = 0; i < 40; ++i) {
        Rng r(900 + i);
        double x = r.uniform(0, W), y = r.uniform(300, 316);
        radialGlow(cr, x, y, 5, pal::WARM, 0.35);
    }
    // the hilltop in front
    cairo_move_to(cr, 0, 380);
    cairo_curve_to(cr, 160, 330, 420, 340, 640, 372);
    cairo_line_to(cr, 640, 480);
    cairo_line_to(cr, 0, 480);
    cairo_close_path(cr);
    // The gradient runs down the hill's whole height, from snow white at 330 to a cooler shade at
    // the bottom edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 330, 0, 480);
    cairo_pattern_add_color_stop_rgb(p, 0, 0xF4 / 255.0, 0xF8 / 255.0, 0xFF / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0xB8 / 255.0, 0xC9 / 255.0, 0xE6 / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // footprints leading up to the bench
    for (int i = 0; i < 9; ++i) {
        // Nine prints run from (300, 478) up to (450, 368). They step left and right by 6 px in
        // turn and shrink with distance, so they read as a trail going up the hill.
        double t = i / 8.0;
        double x = 300 + t * 150 + (i % 2 ? 6 : -6), y = 478 - t * 110;
        ellipse(cr, x, y, 5 - t * 2, 2.6 - t);
        fillOnly(cr, pal::ICE, 0.7);
    }
    pineTree(cr, 150, 362, 190, true, true);
    // the bench
    for (int k = 0; k < 2; ++k) {
        roundRect(cr, 440, 326 + k * 12, 130, 7, 2);
        fillOutline(cr, pal::WOOD, 1.2);
    }
    roundRect(cr, 440, 350, 130, 8, 2);
    fillOutline(cr, pal::WOOD, 1.2);
    for (double x : {452.0, 556.0}) {
        cairo_rectangle(cr, x, 356, 6, 22);
        fillOutline(cr, 0x4A3020, 1);
    }
    roundRect(cr, 438, 346, 134, 6, 3);
    fillOnly(cr, pal::SNOW);
    snowfall(cr, W, H, 58, 120, 2.2);
}
