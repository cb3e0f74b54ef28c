// The defenders' weapons, top-down: sheets of four 32 x 32 frames facing
// up the field, left, right and back, plus single pictures and thumbnails.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

namespace {

enum class Kind { Gun, TwinGun, Tank, Missile, Missile2, Aid, Tech };

// Draws a weapon centred in a 32 x 32 cell, its gun pointing at angle a
// (0 = up the field).
void weapon(cairo_t* cr, double cx, double cy, Kind k, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // the hull keeps its treads along the gun
    cairo_rotate(cr, a);
    uint32_t hull = k == Kind::Tank ? pal::OLIVE : k == Kind::Missile || k == Kind::Missile2 ? 0x4E6A8F : 0x5B7B66;
    if (k == Kind::Aid) hull = pal::SNOW;
    if (k == Kind::Tech) hull = 0x5A5A7A;
    if (k == Kind::Tank || k == Kind::Missile || k == Kind::Missile2 || k == Kind::Aid) {
        for (int s : {-1, 1}) {
            roundRect(cr, s * 11 - 3.5, -13, 7, 26, 2);
            fillOutline(cr, pal::INK, 1);
            for (int t = -10; t <= 10; t += 4) {
                cairo_rectangle(cr, s * 11 - 3.5, t, 7, 1);
                fillOnly(cr, pal::STEEL_DARK);
            }
        }
        roundRect(cr, -9, -12, 18, 24, 3);
        fillOutline(cr, hull, 1.2);
    } else {
        // a sandbagged emplacement
        cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
        fillOutline(cr, 0xB8A070, 1.2);
        for (int i = 0; i < 8; ++i) {
            double b = i * M_PI / 4;
            ellipse(cr, std::cos(b) * 10.5, std::sin(b) * 10.5, 3.5, 2.5);
            fillOutline(cr, 0xC8B080, 0.8);
        }
    }
    switch (k) {
    case Kind::Gun:
    case Kind::TwinGun: {
        int n = k == Kind::TwinGun ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            double off = n == 2 ? (i ? 2.5 : -2.5) : 0;
            cairo_rectangle(cr, off - 1.5, -15, 3, 12);
            fillOutline(cr, pal::STEEL_DARK, 0.8);
        }
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        fillOutline(cr, k == Kind::TwinGun ? 0x3E6A4E : pal::GREEN, 1.2);
        break;
    }
    case Kind::Tank:
        cairo_rectangle(cr, -2, -16, 4, 14);
        fillOutline(cr, pal::STEEL_DARK, 1);
        cairo_arc(cr, 0, 1, 6.5, 0, 2 * M_PI);
        fillOutline(cr, shade(pal::OLIVE, 1.2), 1.2);
        star(cr, 0, 1, 3, 1.3);
        fillOnly(cr, pal::GOLD);
        break;
    case Kind::Missile:
    case Kind::Missile2: {
        int n = k == Kind::Missile2 ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            double x = (i - (n - 1) / 2.0) * 5;
            roundRect(cr, x - 2, -11, 4, 15, 2);
            fillOutline(cr, pal::SNOW, 0.8);
            cairo_move_to(cr, x - 2, -9);
            cairo_line_to(cr, x, -14);
            cairo_line_to(cr, x + 2, -9);
            cairo_close_path(cr);
            fillOutline(cr, pal::RED, 0.8);
        }
        break;
    }
    case Kind::Aid:
        cairo_rectangle(cr, -2.5, -7, 5, 14);
        cairo_rectangle(cr, -7, -2.5, 14, 5);
        fillOnly(cr, pal::RED);
        break;
    case Kind::Tech:
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        fillOutline(cr, 0x8A8AB0, 1);
        cairo_move_to(cr, -9, -9);
        cairo_curve_to(cr, -4, -3, 4, -3, 9, -9);
        rgb(cr, pal::SNOW);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -8);
        cairo_stroke(cr);
        cairo_arc(cr, 0, -9, 2, 0, 2 * M_PI);
        fillOnly(cr, 0x7FD0FF);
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

PICTURE("weapon_A", 128, 32) { sheet(cr, Kind::Gun); }
PICTURE("weapon_A2", 128, 32) { sheet(cr, Kind::TwinGun); }
PICTURE("weapon_B", 128, 32) { sheet(cr, Kind::Tank); }
PICTURE("weapon_C", 128, 32) { sheet(cr, Kind::Missile); }
PICTURE("weapon_C2", 128, 32) { sheet(cr, Kind::Missile2); }
PICTURE("weapon_aid", 32, 32) { weapon(cr, 16, 16, Kind::Aid, 0); }
PICTURE("weapon_tech", 32, 32) { weapon(cr, 16, 16, Kind::Tech, 0); }
PICTURE("weapon_A_thumb", 32, 32) { thumb(cr, Kind::Gun); }
PICTURE("weapon_A2_thumb", 32, 32) { thumb(cr, Kind::TwinGun); }
PICTURE("weapon_B_thumb", 32, 32) { thumb(cr, Kind::Tank); }
PICTURE("weapon_C_thumb", 32, 32) { thumb(cr, Kind::Missile); }
PICTURE("weapon_C2_thumb", 32, 32) { thumb(cr, Kind::Missile2); }
PICTURE("weapon_aid_thumb", 32, 32) { thumb(cr, Kind::Aid); }
PICTURE("weapon_tech_thumb", 32, 32) { thumb(cr, Kind::Tech); }
