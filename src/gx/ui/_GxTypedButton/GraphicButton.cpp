/*
 * Paints the default button picture into an 80 x 60 bitmap, one 20-pixel-high frame per status,
 * using a grey of its own for each face. Each frame gets a black outer ring with transparent
 * corners, a grey ring, a black ring and a flat face, plus a light top line and a dark bottom
 * line. The pressed frame instead gets a dark top line and no bottom line, so it looks sunken.
 */
#include "gx/ui/_GxTypedButton/GraphicButton.h"

namespace gx {
namespace {

uint32_t grey(int level) {
    // Clamps to 0..255 and builds an opaque grey.
    uint32_t v = static_cast<uint32_t>(level < 0 ? 0 : level > 255 ? 255 : level);
    return 0xFF000000u | (v << 16) | (v << 8) | v;
}

} // namespace

GraphicButton::GraphicButton(int, int) : platform::BitmapData(80, 60, true, 0) {
    const int faces[3] = {192, 211, 161};
    for (int f = 0; f < 3; ++f) {
        // Frame f starts at row 20 * f: normal at 0, highlight at 20, pressed at 40.
        int top = f * 20;
        auto ring = [&](int inset, uint32_t colour) {
            for (int x = inset; x < 80 - inset; ++x) {
                setPixel32(x, top + inset, colour);
                setPixel32(x, top + 19 - inset, colour);
            }
            for (int y = inset; y < 20 - inset; ++y) {
                setPixel32(inset, top + y, colour);
                setPixel32(79 - inset, top + y, colour);
            }
        };
        ring(0, 0xFF000000u);
        for (int cx : {0, 79})
            for (int cy : {0, 19}) setPixel32(cx, top + cy, 0);
        ring(1, grey(128));
        ring(2, 0xFF000000u);
        // The face is the 74 x 14 area inside the three one-pixel rings.
        fillRect(platform::Rectangle(3, top + 3, 74, 14), grey(faces[f]));
        bool pressed = f == 2;
        // Example: the normal face, 192, gets a top line of 232 and a bottom line of 144; the
        // pressed frame gets a top line of 64.
        fillRect(platform::Rectangle(3, top + 3, 74, 1), pressed ? grey(64) : grey(faces[f] + 40));
        if (!pressed) fillRect(platform::Rectangle(3, top + 16, 74, 1), grey(faces[f] - 48));
    }
}

} // namespace gx
