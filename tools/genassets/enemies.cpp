// The Santas: two 32 x 64 frames each. The battle shows frame 0 upright while
// a Santa walks down the field towards the town (and turned a quarter for
// sideways), frame 1 turned by half a turn while it walks up: so frame 0
// faces the viewer and frame 1 is the back view drawn upside down.
// enemy_santa_6 is the common soldier; the others are bosses with their own
// colour and prop.
#include <cmath>

#include "Gen.h"
#include "Style.h"

using namespace style;

namespace {
void sheet(cairo_t* cr, const SantaLook& L) {
    santa(cr, 16, 62, 58, L, true);
    cairo_save(cr);
    cairo_translate(cr, 48, 32);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -48, -32);
    santa(cr, 48, 62, 58, L, false);
    cairo_restore(cr);
}
} // namespace

PICTURE("enemy_santa_1", 64, 64) { sheet(cr, SantaLook{0x2F7F52, pal::WHITE, 0xB08A50, 1, 1.1}); }
PICTURE("enemy_santa_2", 64, 64) { sheet(cr, SantaLook{0x3B5BA8, pal::WHITE, pal::STEEL, 2, 1.15}); }
PICTURE("enemy_santa_3", 64, 64) { sheet(cr, SantaLook{0x8A4FA8, pal::WHITE, pal::GOLD, 3, 1.05}); }
PICTURE("enemy_santa_4", 64, 64) { sheet(cr, SantaLook{0x2A2A34, 0xD0D0D0, 0x7FD0FF, 5, 1.0}); }
PICTURE("enemy_santa_5", 64, 64) { sheet(cr, SantaLook{pal::GOLD, pal::WHITE, pal::RED, 6, 1.2}); }
PICTURE("enemy_santa_6", 64, 64) { sheet(cr, SantaLook{pal::RED, pal::WHITE, 0, 0, 1.0}); }
PICTURE("enemy_santa_7", 64, 64) { sheet(cr, SantaLook{pal::RED_DARK, pal::GOLD, pal::GOLD, 4, 1.3}); }
