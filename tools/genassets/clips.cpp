// The short picture clips: one scene per winter (clip_1 to clip_6) and one
// prologue picture per companion (clip_11 to clip_15).
#include "Gen.h"
#include "Style.h"

#include <cmath>
#include <string>

using namespace style;

namespace {

void caption(cairo_t* cr, const std::string& s) {
    cairo_rectangle(cr, 0, 400, 640, 56);
    rgb(cr, pal::NAVY_DEEP, 0.6);
    cairo_fill(cr);
    text(cr, s, Face::RoundBold, 24, 320, 412, pal::SNOW, 1, pal::NAVY_DEEP, 2);
}

void winterScene(cairo_t* cr, int year) {
    nightSky(cr, 640, 480, 100 + year, 120);
    moon(cr, 100 + year * 80, 80 + (year % 2) * 20, 24 + year * 2);
    snowHills(cr, 640, 480, 320 - year * 4, 200 + year);
    townRow(cr, 640, 350, 300 + year, 1.0 + year * 0.05);
    // each winter the Santa army comes over the hill: a few more every year
    for (int i = 0; i < 2 + year * 2; ++i) {
        double x = 40 + i * (560.0 / (2 + year * 2)) + (i % 2) * 12;
        santa(cr, x, 300 - (i % 3) * 10, 30, SantaLook{}, true);
    }
    pineTree(cr, 600, 470, 160, true);
    snowfall(cr, 640, 480, 400 + year, 160, 2.4);
}
} // namespace

#define YEAR_CLIP(n, label) \
    PICTURE("clip_" #n, 640, 480) {          \
        winterScene(cr, n - 1);              \
        caption(cr, label);                  \
    }

YEAR_CLIP(1, "一年目の冬　はじまりの聖夜")
YEAR_CLIP(2, "二年目の冬　赤い軍勢ふたたび")
YEAR_CLIP(3, "三年目の冬　雪原の攻防")
YEAR_CLIP(4, "四年目の冬　鐘の鳴る町")
YEAR_CLIP(5, "五年目の冬　吹雪の夜に")
YEAR_CLIP(6, "六年目の冬　最後の決戦")

namespace {
// A companion's name card: her picture, full name and line, all from the
// companions' table.
void prologue(cairo_t* cr, int n) {
    const cast::Companion& who = companionTable().companion(n);
    const GirlLook& L = companion(n);
    vgradient(cr, 0, 0, 640, 480, shade(L.outfit, 0.35), pal::NAVY_DEEP);
    Rng r(500 + n);
    for (int i = 0; i < 40; ++i) {
        double x = r.uniform(0, 640), y = r.uniform(0, 480);
        radialGlow(cr, x, y, r.uniform(10, 40), L.accent, 0.18);
    }
    snowfall(cr, 640, 480, 600 + n, 140, 2.2);
    cairo_save(cr);
    cairo_translate(cr, 300, 0);
    // Her first picture's face, so a shy companion blushes here too.
    girl(cr, L, expressionOf(who.pictures.front()));
    cairo_restore(cr);
    text(cr, who.fullName(), Face::RoundBold, 40, 60, 150, pal::SNOW, 0, shade(L.outfit, 0.4), 3);
    cairo_rectangle(cr, 60, 204, 240, 3);
    fillOnly(cr, L.accent);
    text(cr, who.line + "。", Face::Round, 18, 60, 220, pal::SNOW, 0);
}
} // namespace

PICTURE("clip_11", 640, 480) { prologue(cr, 1); }
PICTURE("clip_12", 640, 480) { prologue(cr, 2); }
PICTURE("clip_13", 640, 480) { prologue(cr, 3); }
PICTURE("clip_14", 640, 480) { prologue(cr, 4); }
PICTURE("clip_15", 640, 480) { prologue(cr, 5); }
