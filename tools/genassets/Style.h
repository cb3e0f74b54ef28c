#pragma once
// The one palette and drawing style of every generated picture: a winter
// night in deep navy, snow, warm windows, Christmas red and green accents;
// flat shapes with a thin darker outline and gentle gradients.
#include <cairo.h>
#include <cstdint>
#include <string>

#include "CompanionTable.h"

namespace style {

// Colours as 0xRRGGBB.
namespace pal {
constexpr uint32_t NAVY = 0x101B3A;        // the game's dark navy
constexpr uint32_t NAVY_DEEP = 0x0A1128;
constexpr uint32_t SKY_LOW = 0x2A3F78;
constexpr uint32_t SNOW = 0xF4F8FF;
constexpr uint32_t SNOW_SHADE = 0xC6D3EC;
constexpr uint32_t ICE = 0x9FC3E8;
constexpr uint32_t WARM = 0xFFD36B;        // lit windows
constexpr uint32_t WARM_DEEP = 0xF29A3A;
constexpr uint32_t RED = 0xCC3340;
constexpr uint32_t RED_DARK = 0x8A1E2B;
constexpr uint32_t GREEN = 0x2F7F52;
constexpr uint32_t GREEN_DARK = 0x1B4D33;
constexpr uint32_t GOLD = 0xE9B949;
constexpr uint32_t WOOD = 0x7A4E2D;
constexpr uint32_t STONE = 0x7C8598;
constexpr uint32_t SKIN = 0xFFE4D0;
constexpr uint32_t SKIN_SHADE = 0xF1C3A9;
constexpr uint32_t INK = 0x1A1A2A;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t STEEL = 0x8D99AE;
constexpr uint32_t STEEL_DARK = 0x4A5468;
constexpr uint32_t OLIVE = 0x5F7A3A;
} // namespace pal

// A darker (f < 1) or lighter (f > 1, towards white) version of a colour.
uint32_t shade(uint32_t rgb, double f);
uint32_t mix(uint32_t a, uint32_t b, double t);

void rgb(cairo_t* cr, uint32_t c, double alpha = 1.0);
// Fills the current path with c and strokes it with the darker outline.
void fillOutline(cairo_t* cr, uint32_t c, double lineWidth = 1.5, double alpha = 1.0);
void fillOnly(cairo_t* cr, uint32_t c, double alpha = 1.0);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A gradient stop in the colour 0xRRGGBB.
void colorStop(cairo_pattern_t* p, double offset, uint32_t c, double alpha = 1.0);
// Fills the current path with a gradient from `top` at y0 down to `bottom`
// at y1, then outlines it.
void gradientOutline(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, uint32_t outline,
                     double lineWidth);
void vgradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top, uint32_t bottom,
               double aTop = 1.0, double aBottom = 1.0);
void radialGlow(cairo_t* cr, double cx, double cy, double r, uint32_t c, double alpha);

// Deterministic pseudo-random numbers (fixed seeds, no clock).
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next();
    double uniform(double lo = 0.0, double hi = 1.0);
};

// Scenery pieces shared by backgrounds, clips and the title.
void nightSky(cairo_t* cr, int w, int h, uint64_t seed, int stars = 120);
void moon(cairo_t* cr, double cx, double cy, double r);
void snowHills(cairo_t* cr, int w, int h, double baseY, uint64_t seed);
void pineTree(cairo_t* cr, double x, double baseY, double height, bool lights = false, bool snow = true);
void house(cairo_t* cr, double x, double baseY, double w, double h, uint32_t wall, uint32_t roof, bool lit = true);
void townRow(cairo_t* cr, int w, double baseY, uint64_t seed, double scale = 1.0);
void snowfall(cairo_t* cr, int w, int h, uint64_t seed, int flakes, double maxR = 2.5);
void snowflake(cairo_t* cr, double cx, double cy, double r, uint32_t c = pal::SNOW, double alpha = 1.0);
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points = 5);

// Text in the game's fonts. align: 0 left, 1 centre, 2 right (x is that edge
// or the centre). An outline width above 0 strokes the glyphs first.
enum class Face { Round, RoundBold, Pixel };
void text(cairo_t* cr, const std::string& s, Face face, double size, double x, double y, uint32_t color,
          int align = 0, uint32_t outline = 0, double outlineWidth = 0, double alpha = 1.0);
// Laid-out width of a text.
double textWidth(cairo_t* cr, const std::string& s, Face face, double size);

// A 3-frame button strip: normal, highlighted, pressed, stacked vertically
// (vertical = true) or side by side, each frame fw x fh, with a label.
void buttonStrip(cairo_t* cr, int fw, int fh, bool vertical, const std::string& label, uint32_t base,
                 double fontSize, Face face = Face::RoundBold);

// One Santa, centred at (cx, feetY) with a given height, facing the viewer
// (down = true) or showing his back going up the field.
struct SantaLook {
    uint32_t coat = pal::RED;
    uint32_t trim = pal::WHITE;
    uint32_t prop = 0;      // 0 none; else prop colour
    int propKind = 0;       // 0 none, 1 sack, 2 hammer, 3 bell, 4 crown, 5 goggles, 6 cane
    double girth = 1.0;
};
void santa(cairo_t* cr, double cx, double feetY, double height, const SantaLook& look, bool facingDown);

// A young woman, bust-up from head to waist, 320 x 480 frame.
struct GirlLook {
    uint32_t hair;
    uint32_t hairShade;
    uint32_t eyes;
    uint32_t outfit;
    uint32_t outfitTrim;
    int hairStyle;   // 0 long straight, 1 twin tails, 2 short bob, 3 ponytail, 4 braids with bun
    int outfitKind;  // 0 coat with scarf, 1 sailor, 2 sweater, 3 cape, 4 uniform
    uint32_t accent; // ribbon, hairpin
};
enum class Mood { Smile, Surprise, Sceptic, Fond, Anger, Joy, Flustered, Blush, Troubled, Neutral };
struct Expression {
    Mood mood;
    bool blush = false;
};
void girl(cairo_t* cr, const GirlLook& look, Expression e);

} // namespace style

namespace style {
// Writes one exact straight-alpha ARGB pixel into the surface of cr.
void putPixel(cairo_t* cr, int x, int y, uint32_t argb);
// A round icon disc as used on the 50 x 50 overlay buttons.
void iconDisc(cairo_t* cr, double cx, double cy, double r, uint32_t base);
// A window-title picture: a ribbon banner with a text in the game's font.
void titleBanner(cairo_t* cr, int w, int h, const std::string& label, uint32_t ribbon);
} // namespace style

namespace style {
// The companions' table (content/companions.txt), read once.
const cast::Cast& companionTable();
// The five companions' looks (1 to 5) from the table, shared by the
// character pictures and the clips.
const GirlLook& companion(int n);
// The face a picture of the table shows.
Expression expressionOf(const cast::Picture& p);
} // namespace style
