// The defenders' weapons, top-down: sheets of four 32 x 32 frames facing
// up the field, left, right and back, plus single pictures and thumbnails.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

namespace {

enum class Kind { Cannon, BigCannon, MissileCarrier, Gatling, GatlingCamo, Aid, Tech };

// Four tracks or wheels along a vehicle's sides.
void treads(cairo_t* cr, double halfWidth, double length) {
    for (int s : {-1, 1}) {
        roundRect(cr, s * halfWidth - 3.5, -length / 2, 7, length, 2);
        fillOutline(cr, pal::INK, 1);
        for (double t = -length / 2 + 2; t <= length / 2 - 2; t += 4) {
            cairo_rectangle(cr, s * halfWidth - 3.5, t, 7, 1);
            fillOnly(cr, pal::STEEL_DARK);
        }
    }
}

// A ring of sandbags around a gun pit.
void sandbags(cairo_t* cr, double r, uint32_t bag) {
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    fillOutline(cr, shade(bag, 0.85), 1.2);
    for (int i = 0; i < 10; ++i) {
        double b = i * M_PI / 5;
        ellipse(cr, std::cos(b) * (r - 2.5), std::sin(b) * (r - 2.5), 3.4, 2.4);
        fillOutline(cr, bag, 0.8);
    }
}

// A barrel from the centre towards the top of the cell.
void barrel(cairo_t* cr, double x, double width, double from, double to, uint32_t c) {
    cairo_rectangle(cr, x - width / 2, to, width, from - to);
    fillOutline(cr, c, 0.8);
}

// Draws a weapon centred in a 32 x 32 cell, its gun pointing at angle a
// (0 = up the field).
void weapon(cairo_t* cr, double cx, double cy, Kind k, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    switch (k) {
    case Kind::Cannon:
        // an old field gun from a warehouse: olive shield, one long barrel
        sandbags(cr, 13, 0xC8B080);
        barrel(cr, 0, 4, 0, -15.5, pal::STEEL_DARK);
        cairo_rectangle(cr, -3, -15.5, 6, 2.5);
        fillOutline(cr, pal::STEEL_DARK, 0.8);
        roundRect(cr, -7, -3, 14, 9, 2.5);
        fillOutline(cr, pal::OLIVE, 1.2);
        cairo_arc(cr, 0, 1.5, 2, 0, 2 * M_PI);
        fillOnly(cr, shade(pal::OLIVE, 0.7));
        break;
    case Kind::BigCannon:
        // the heavy gun: a dark armoured turret with a stained, thick barrel
        sandbags(cr, 14, 0x9E8A66);
        barrel(cr, 0, 7, 0, -16, 0x3A3A48);
        cairo_rectangle(cr, -4.5, -16, 9, 3);
        fillOutline(cr, 0x3A3A48, 0.8);
        cairo_rectangle(cr, -2, -12, 3, 5);
        fillOnly(cr, pal::RED_DARK, 0.9);
        cairo_arc(cr, 0, 2, 8, 0, 2 * M_PI);
        fillOutline(cr, 0x4A4458, 1.3);
        ellipse(cr, 2.5, 4, 3, 2);
        fillOnly(cr, pal::RED_DARK, 0.85);
        ellipse(cr, -3, -1, 1.5, 1.2);
        fillOnly(cr, pal::RED, 0.8);
        star(cr, 0, 2, 3, 1.3);
        fillOnly(cr, pal::GOLD);
        break;
    case Kind::MissileCarrier: {
        // a tracked launcher with two interceptors on its rails
        treads(cr, 11, 26);
        roundRect(cr, -9, -12, 18, 24, 3);
        fillOutline(cr, 0x4E6A8F, 1.2);
        for (int i = 0; i < 2; ++i) {
            double x = i ? 3.5 : -3.5;
            roundRect(cr, x - 2.2, -10, 4.4, 17, 2);
            fillOutline(cr, pal::SNOW, 0.8);
            cairo_move_to(cr, x - 2.2, -8);
            cairo_line_to(cr, x, -14.5);
            cairo_line_to(cr, x + 2.2, -8);
            cairo_close_path(cr);
            fillOutline(cr, pal::RED, 0.8);
            cairo_rectangle(cr, x - 3.2, 5, 6.4, 1.5);
            fillOnly(cr, pal::RED);
        }
        break;
    }
    case Kind::Gatling:
    case Kind::GatlingCamo: {
        // an anti-air gatling: a cluster of thin barrels on a round mount
        const bool camo = k == Kind::GatlingCamo;
        sandbags(cr, 13, camo ? pal::SNOW_SHADE : 0xC8B080);
        const int n = camo ? 4 : 3;
        const double pitch = camo ? 2.9 : 3.3;
        for (int i = 0; i < n; ++i) {
            const double x = (i - (n - 1) / 2.0) * pitch;
            cairo_rectangle(cr, x - 1.1, -15.5, 2.2, 14);
            fillOutline(cr, pal::STEEL, 0.6);
        }
        cairo_rectangle(cr, -(n * pitch) / 2, -10, n * pitch, 1.6);
        fillOnly(cr, pal::STEEL_DARK);
        cairo_rectangle(cr, -(n * pitch) / 2, -14, n * pitch, 1.2);
        fillOnly(cr, pal::STEEL_DARK);
        cairo_arc(cr, 0, 1.5, 7, 0, 2 * M_PI);
        fillOutline(cr, camo ? pal::SNOW : 0x5B7B66, 1.2);
        if (camo) {
            ellipse(cr, -3, 0, 2.5, 1.6);
            fillOnly(cr, pal::STONE, 0.9);
            ellipse(cr, 3, 3.5, 2.2, 1.4);
            fillOnly(cr, pal::ICE, 0.9);
            ellipse(cr, 2.5, -2.5, 1.4, 1.1);
            fillOnly(cr, pal::STONE, 0.9);
        }
        cairo_arc(cr, 0, 1.5, 2.2, 0, 2 * M_PI);
        fillOnly(cr, pal::INK, 0.8);
        break;
    }
    case Kind::Aid:
        // a white rescue truck with a red cross on its roof
        treads(cr, 10.5, 22);
        roundRect(cr, -9, -13, 18, 26, 3);
        fillOutline(cr, pal::SNOW, 1.2);
        roundRect(cr, -7.5, -12, 15, 6, 2);
        fillOutline(cr, pal::ICE, 0.8);
        cairo_rectangle(cr, -2.5, -3, 5, 14);
        cairo_rectangle(cr, -7, 1.5, 14, 5);
        fillOnly(cr, pal::RED);
        break;
    case Kind::Tech:
        // a supply truck loaded with crates of shells
        treads(cr, 10.5, 22);
        roundRect(cr, -9, -13, 18, 26, 3);
        fillOutline(cr, 0x6A6A8A, 1.2);
        roundRect(cr, -7.5, -12, 15, 6, 2);
        fillOutline(cr, pal::ICE, 0.8);
        for (int i = 0; i < 4; ++i) {
            double x = i % 2 ? 0.5 : -7, y = i < 2 ? -4 : 3.5;
            cairo_rectangle(cr, x, y, 6.5, 6.5);
            fillOutline(cr, pal::WOOD, 0.8);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 6.5, y + 6.5);
            rgb(cr, shade(pal::WOOD, 0.6));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        star(cr, 0, 3, 2.5, 1.1);
        fillOnly(cr, pal::GOLD);
        break;
    }
    cairo_restore(cr);
}

void sheet(cairo_t* cr, Kind k) {
    const double angles[] = {0, -M_PI / 2, M_PI / 2, M_PI};  // front (up), left, right, back
    for (int f = 0; f < 4; ++f) weapon(cr, f * 32 + 16, 16, k, angles[f]);
}

void thumb(cairo_t* cr, Kind k) {
    roundRect(cr, 0.5, 0.5, 31, 31, 4);
    rgb(cr, pal::NAVY, 0.7);
    cairo_fill(cr);
    weapon(cr, 16, 16, k, 0);
}
} // namespace

PICTURE("weapon_A", 128, 32) { sheet(cr, Kind::Cannon); }
PICTURE("weapon_A2", 128, 32) { sheet(cr, Kind::BigCannon); }
PICTURE("weapon_B", 128, 32) { sheet(cr, Kind::MissileCarrier); }
PICTURE("weapon_C", 128, 32) { sheet(cr, Kind::Gatling); }
PICTURE("weapon_C2", 128, 32) { sheet(cr, Kind::GatlingCamo); }
PICTURE("weapon_aid", 32, 32) { weapon(cr, 16, 16, Kind::Aid, 0); }
PICTURE("weapon_tech", 32, 32) { weapon(cr, 16, 16, Kind::Tech, 0); }
PICTURE("weapon_A_thumb", 32, 32) { thumb(cr, Kind::Cannon); }
PICTURE("weapon_A2_thumb", 32, 32) { thumb(cr, Kind::BigCannon); }
PICTURE("weapon_B_thumb", 32, 32) { thumb(cr, Kind::MissileCarrier); }
PICTURE("weapon_C_thumb", 32, 32) { thumb(cr, Kind::Gatling); }
PICTURE("weapon_C2_thumb", 32, 32) { thumb(cr, Kind::GatlingCamo); }
PICTURE("weapon_aid_thumb", 32, 32) { thumb(cr, Kind::Aid); }
PICTURE("weapon_tech_thumb", 32, 32) { thumb(cr, Kind::Tech); }
