// The title screen's picture and its five button sheets.
#include "Gen.h"
#include "Style.h"

#include <cmath>

using namespace style;

PICTURE("bg_title", 640, 480) {
    nightSky(cr, W, H, 11, 160);
    // the moon up in the corner, clear of the logo
    moon(cr, 604, 40, 20);
    // distant hills and the town along the bottom; the button column stays calm
    snowHills(cr, W, H, 330, 5);
    townRow(cr, W, 372, 21, 0.9);
    // a big lit tree on each side framing the buttons
    pineTree(cr, 80, 470, 230, true);
    pineTree(cr, 565, 470, 200, true);
    // the snow in front falls into the night's blue shade, so the white
    // version text in the corner stays readable
    vgradient(cr, 0, 400, W, 80, pal::SNOW, mix(pal::SNOW_SHADE, pal::NAVY, 0.45));
    // the logo
    radialGlow(cr, 320, 110, 260, 0x6F8FD8, 0.22);
    text(cr, "DRUMHOLLOWSTEAD", Face::RoundBold, 50, 322, 64, pal::NAVY_DEEP, 1, pal::NAVY_DEEP, 6, 0.6);
    text(cr, "DRUMHOLLOWSTEAD", Face::RoundBold, 50, 320, 60, pal::SNOW, 1, pal::RED_DARK, 4);
    // a ribbon under the logo with the Japanese subtitle
    roundRect(cr, 170, 134, 300, 34, 8);
    fillOutline(cr, pal::RED, 2);
    text(cr, "ドラムホロウステッド防衛記", Face::RoundBold, 20, 320, 137, pal::WHITE, 1, pal::RED_DARK, 2);
    for (int s : {-1, 1}) {
        star(cr, 320 + s * 200, 152, 12, 5);
        fillOutline(cr, pal::GOLD, 1.5);
    }
    snowfall(cr, W, H, 3, 140, 2.2);
}

namespace {
void titleButton(cairo_t* cr, const char* label, uint32_t base) { buttonStrip(cr, 166, 40, true, label, base, 20); }
} // namespace

PICTURE("newgame", 166, 120) { titleButton(cr, "はじめから", pal::RED); }
PICTURE("continue", 166, 120) { titleButton(cr, "つづきから", pal::GREEN); }
PICTURE("option", 166, 120) { titleButton(cr, "せってい", 0x3B5BA8); }
PICTURE("cgAlbum", 166, 120) { titleButton(cr, "ギャラリー", 0x8A4FA8); }
PICTURE("shutdown", 166, 120) { titleButton(cr, "おわる", 0x4A5468); }
