/*
 * Draws the default arrow cursor into a transparent bitmap of WIDTH x HEIGHT pixels. A pixel is
 * filled when its centre lies inside the outline polygon. Filled pixels with an unfilled or
 * off-bitmap neighbour on any of four sides become the dark outline, and the rest become the light
 * body.
 */
#include "gx/input/mouse/GraphicCursor.h"

namespace gx {

namespace {

// The arrow's outline, tip first, in pixels.
const double kArrow[][2] = {{0, 0}, {0, 25}, {6, 19.5}, {10, 29}, {14, 27.5}, {10.2, 18.5}, {18, 18.5}};
// Number of outline corners, 7 here, taken from the table so that editing the outline needs no
// other change.
constexpr int kCorners = sizeof(kArrow) / sizeof(kArrow[0]);

bool insideArrow(double x, double y) {
    bool inside = false;
    // Even-odd ray test: j trails i, so each edge, including the closing one from the last corner
    // back to the first, is tested once.
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        double xi = kArrow[i][0], yi = kArrow[i][1], xj = kArrow[j][0], yj = kArrow[j][1];
        // The edge must straddle the horizontal line at y, so yj - yi is never zero in the
        // division; inside flips each time the crossing lies to the right of x.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool filled(int x, int y) {
    if (x < 0 || y < 0 || x >= GraphicCursor::WIDTH || y >= GraphicCursor::HEIGHT) return false;
    // Pixel (0,0) is forced in: its centre (0.5, 0.5) lies just outside the tip, because the
    // slanted edge reaches only x = 0.5 * 18 / 18.5 ≈ 0.486 at that height.
    return insideArrow(x + 0.5, y + 0.5) || (x == 0 && y == 0);
}

} // namespace

std::shared_ptr<platform::BitmapData> GraphicCursor::create() {
    auto bitmap = std::make_shared<platform::BitmapData>(WIDTH, HEIGHT, true, 0x00000000u);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (!filled(x, y)) continue;
            // Off-bitmap neighbours count as unfilled, so filled pixels on the bitmap border are
            // drawn as outline.
            bool edge = !filled(x - 1, y) || !filled(x + 1, y) || !filled(x, y - 1) || !filled(x, y + 1);
            bitmap->setPixel32(x, y, edge ? 0xFF101010u : 0xFFF8F8F8u);
        }
    }
    return bitmap;
}

} // namespace gx
