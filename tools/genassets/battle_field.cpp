// The battle field's pictures: the rule tiles, the stage pictures, weather,
// the frame, the placement marker and the two deployment panels.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

PICTURE("ruletiles", 96, 32) {
    // blocked, placeable, spare: never drawn, but readable when inspected
    cairo_rectangle(cr, 0, 0, 32, 32);
    fillOnly(cr, 0x8A2A2A);
    cairo_rectangle(cr, 32, 0, 32, 32);
    fillOnly(cr, 0x2A8A4A);
    cairo_rectangle(cr, 64, 0, 32, 32);
    fillOnly(cr, 0x2A4A8A);
}

namespace {

// A snowy field 12 cells wide with a winding road from top to bottom,
// obstacles along the sides and placement pads beside the road.
void stagePicture(cairo_t* cr, int W, int H, int stage) {
    Rng r(900 + stage);
    vgradient(cr, 0, 0, W, H, 0xE8F0FA, 0xD8E4F4);
    // soft snow drifts
    for (int i = 0; i < H / 40; ++i) {
        ellipse(cr, r.uniform(0, W), r.uniform(0, H), r.uniform(30, 80), r.uniform(8, 18));
        fillOnly(cr, pal::WHITE, 0.6);
    }
    // the road: a meander whose phase and width change per stage
    const int rows = H / 32;
    double amp = 2.2 + (stage % 3) * 0.6, freq = 0.09 + stage * 0.015;
    auto roadX = [&](double row) { return 6 + amp * std::sin(row * freq * 2 * M_PI / 1.3 + stage); };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, roadX(0) * 32, 0);
        for (int row = 1; row <= rows; ++row) cairo_line_to(cr, roadX(row) * 32, row * 32);
        rgb(cr, pass ? 0xB8A88C : 0x8A7A64);
        cairo_set_line_width(cr, pass ? 52 : 60);
        cairo_stroke(cr);
    }
    // wheel ruts
    for (int k : {-1, 1}) {
        cairo_move_to(cr, roadX(0) * 32 + k * 10, 0);
        for (int row = 1; row <= rows; ++row) cairo_line_to(cr, roadX(row) * 32 + k * 10, row * 32);
        rgb(cr, 0x9A8A70);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // pads and obstacles in the cells away from the road
    for (int row = 0; row < rows; ++row) {
        double rx = roadX(row + 0.5);
        for (int col = 0; col < 12; ++col) {
            double d = std::fabs(col + 0.5 - rx);
            double x = col * 32, y = row * 32;
            if (d > 1.4 && d < 2.6 && (row + col) % 2 == 0) {
                roundRect(cr, x + 3, y + 3, 26, 26, 4);
                rgb(cr, 0x6A8A9A, 0.55);
                cairo_fill_preserve(cr);
                rgb(cr, 0x3A5A6A, 0.8);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                cairo_rectangle(cr, x + 12, y + 15, 8, 2);
                cairo_rectangle(cr, x + 15, y + 12, 2, 8);
                fillOnly(cr, pal::WHITE, 0.6);
            } else if (d > 3.2 && r.uniform() < 0.35) {
                double k = r.uniform();
                if (k < 0.55)
                    pineTree(cr, x + 16, y + 31, 30);
                else if (k < 0.8) {
                    ellipse(cr, x + 16, y + 20, 12, 9);
                    fillOutline(cr, pal::STONE, 1.2);
                    ellipse(cr, x + 14, y + 15, 8, 3);
                    fillOnly(cr, pal::SNOW);
                } else
                    house(cr, x + 5, y + 30, 22, 14, 0x6B4E71, pal::RED_DARK);
            }
        }
    }
}
} // namespace

PICTURE("l_1_tileset", 384, 960) { stagePicture(cr, W, H, 1); }
PICTURE("l_2_tileset", 384, 800) { stagePicture(cr, W, H, 2); }
PICTURE("l_3_tileset", 384, 864) { stagePicture(cr, W, H, 3); }
PICTURE("l_4_tileset", 384, 960) { stagePicture(cr, W, H, 4); }
PICTURE("l_5_tileset", 384, 1024) { stagePicture(cr, W, H, 5); }
PICTURE("l_6_tileset", 384, 1280) { stagePicture(cr, W, H, 6); }

PICTURE("fog", 640, 480) {
    Rng r(55);
    for (int i = 0; i < 60; ++i)
        radialGlow(cr, r.uniform(-40, W + 40), r.uniform(-40, H + 40), r.uniform(60, 160), 0xE8F0FF, 0.22);
}

PICTURE("cloud", 217, 78) {
    const double blobs[][3] = {{50, 48, 28}, {90, 34, 34}, {140, 38, 30}, {176, 50, 24}, {110, 54, 26}};
    for (auto& b : blobs) {
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    rgb(cr, 0xF4F8FF, 0.85);
    cairo_fill(cr);
    for (auto& b : blobs) {
        cairo_arc(cr, b[0], b[1] + 6, b[2] * 0.7, 0, M_PI);
        cairo_new_sub_path(cr);
    }
    rgb(cr, 0xC6D3EC, 0.5);
    cairo_fill(cr);
}

PICTURE("frame_left", 16, 480) {
    vgradient(cr, 0, 0, W, H, 0x2A3A62, pal::NAVY_DEEP);
    cairo_rectangle(cr, W - 3, 0, 3, H);
    fillOnly(cr, pal::GOLD);
    for (int y = 20; y < H; y += 40) snowflake(cr, 7, y, 4, pal::SNOW, 0.6);
}

PICTURE("frame_right", 240, 480) {
    vgradient(cr, 0, 0, W, H, 0x2A3A62, pal::NAVY_DEEP);
    cairo_rectangle(cr, 0, 0, 3, H);
    fillOnly(cr, pal::GOLD);
    Rng r(66);
    for (int i = 0; i < 30; ++i) snowflake(cr, r.uniform(10, W - 10), r.uniform(0, H), r.uniform(3, 7), pal::SNOW, 0.25);
    // a garland along the top
    cairo_move_to(cr, 0, 6);
    for (int k = 0; k < 6; ++k) cairo_curve_to(cr, k * 40 + 10, 22, k * 40 + 30, 22, k * 40 + 40, 6);
    rgb(cr, pal::GREEN);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        cairo_arc(cr, k * 40 + 20, 17, 4, 0, 2 * M_PI);
        fillOutline(cr, k % 2 ? pal::GOLD : pal::RED, 1);
    }
}

PICTURE("locatable", 64, 32) {
    for (int f = 0; f < 2; ++f) {
        double x = f * 32;
        roundRect(cr, x + 2, 2, 28, 28, 5);
        rgb(cr, 0x40E080, f ? 0.2 : 0.4);
        cairo_fill_preserve(cr);
        rgb(cr, f ? 0xA0FFC0 : 0x40E080);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

PICTURE("wselector", 220, 130) {
    roundRect(cr, 1, 1, W - 2, H - 2, 8);
    rgb(cr, pal::NAVY, 0.55);
    cairo_fill_preserve(cr);
    rgb(cr, pal::SNOW, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    text(cr, "兵器選択", Face::RoundBold, 14, 10, 4, pal::GOLD, 0, pal::NAVY_DEEP, 1.5);
    cairo_rectangle(cr, 8, 24, W - 16, 1.5);
    fillOnly(cr, pal::GOLD, 0.7);
}

PICTURE("wdesc", 220, 120) {
    roundRect(cr, 1, 1, W - 2, H - 2, 8);
    rgb(cr, pal::NAVY_DEEP, 0.45);
    cairo_fill_preserve(cr);
    rgb(cr, pal::SNOW, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    text(cr, "性能", Face::RoundBold, 14, 10, 4, pal::GOLD, 0, pal::NAVY_DEEP, 1.5);
    cairo_rectangle(cr, 8, 24, W - 16, 1.5);
    fillOnly(cr, pal::GOLD, 0.7);
}
