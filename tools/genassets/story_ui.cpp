// The story screen's text window, its arrow and its button sheets.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

PICTURE("textwindow", 640, 130) {
    // The frames sit low, under the ink of a third line of text.
    roundRect(cr, 6, 4, W - 12, H - 6, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgba(p, 0, 0x16 / 255.0, 0x24 / 255.0, 0x4C / 255.0, 0.88);
    cairo_pattern_add_color_stop_rgba(p, 1, 0x0A / 255.0, 0x11 / 255.0, 0x28 / 255.0, 0.92);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    rgb(cr, pal::SNOW, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRect(cr, 11, 9, W - 22, H - 13.5, 9);
    rgb(cr, pal::GOLD, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // a sprig of holly in the top-right corner and small flakes
    for (int k : {-1, 1}) {
        ellipse(cr, 608 + k * 9, 14, 10, 5);
        fillOutline(cr, pal::GREEN, 1);
    }
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 604 + k * 5, 17 + (k % 2) * 3, 3.5, 0, 2 * M_PI);
        fillOutline(cr, pal::RED, 1);
    }
    snowflake(cr, 24, 112, 6, pal::SNOW, 0.5);
    snowflake(cr, 40, 118, 4, pal::SNOW, 0.4);
}

PICTURE("arrow", 24, 24) {
    cairo_move_to(cr, 4, 7);
    cairo_line_to(cr, 20, 7);
    cairo_line_to(cr, 12, 19);
    cairo_close_path(cr);
    fillOutline(cr, pal::GOLD, 1.5);
    cairo_move_to(cr, 8, 9);
    cairo_line_to(cr, 14, 9);
    cairo_line_to(cr, 11, 13);
    cairo_close_path(cr);
    fillOnly(cr, pal::WHITE, 0.6);
}

PICTURE("btn_save", 204, 24) { buttonStrip(cr, 68, 24, false, "セーブ", pal::NAVY, 12); }
PICTURE("btn_load", 204, 24) { buttonStrip(cr, 68, 24, false, "ロード", pal::NAVY, 12); }
PICTURE("btn_options", 294, 24) { buttonStrip(cr, 98, 24, false, "オプション", pal::NAVY, 12); }
PICTURE("btn_skip", 204, 24) { buttonStrip(cr, 68, 24, false, "スキップ", pal::NAVY, 12); }
