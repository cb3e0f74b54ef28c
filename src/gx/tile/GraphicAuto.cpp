/*
 * Draws the two 128 x 8 auto-tile pictures in code and registers each one as an embedded bitmap
 * class. The AUTO picture draws all 16 neighbour masks side by side. The ALT picture starts from
 * the AUTO one and repaints tiles 1, 2, 4 and 8 as inner corners.
 */
#include "gx/tile/GraphicAuto.h"

namespace gx {

namespace {

constexpr int kUp = 1, kRight = 2, kDown = 4, kLeft = 8;

void drawAutoTile(platform::BitmapData& b, int k) {
    // Tile k starts at x = k × 8, so tiles 0 to 15 fill the 128-pixel width.
    const int ox = k * 8;
    b.fillRect(platform::Rectangle(ox, 0, 8, 8), GraphicAuto::BLACK);
    auto open = [k](int bit) { return (k & bit) == 0; };
    // Each open side's line runs over 1..6 and on to the edge where the
    // adjoining side is solid, to join the neighbour's line.
    auto line = [&](bool horizontal, int at, int startSide, int endSide) {
        // For example, with k = 2 (right side solid), the top line runs from x = 1 to x = 7,
        // reaching the right edge.
        int from = open(startSide) ? 1 : 0;
        int to = open(endSide) ? 6 : 7;
        for (int p = from; p <= to; ++p) {
            if (horizontal) b.setPixel32(ox + p, at, GraphicAuto::GREY);
            else b.setPixel32(ox + at, p, GraphicAuto::GREY);
        }
    };
    if (open(kUp)) line(true, 1, kLeft, kRight);
    if (open(kDown)) line(true, 6, kLeft, kRight);
    if (open(kLeft)) line(false, 1, kUp, kDown);
    if (open(kRight)) line(false, 6, kUp, kDown);
    // Corners between two open sides are cleared after the lines. No line ever reaches such a
    // corner, so k = 0 loses all four corners.
    auto corner = [&](int x, int y, int side1, int side2) {
        if (open(side1) && open(side2)) b.setPixel32(ox + x, y, 0x00000000u);
    };
    corner(0, 0, kUp, kLeft);
    corner(7, 0, kUp, kRight);
    corner(0, 7, kDown, kLeft);
    corner(7, 7, kDown, kRight);
}

} // namespace

std::shared_ptr<platform::BitmapData> GraphicAuto::create(int32_t, int32_t) {
    auto b = std::make_shared<platform::BitmapData>(WIDTH, HEIGHT, true, 0);
    for (int k = 0; k < 16; ++k) drawAutoTile(*b, k);
    return b;
}

const std::shared_ptr<platform::BitmapClass>& GraphicAuto::bitmapClass() {
    // The class is registered once, on the first call; later calls return the same class.
    static const auto cls = platform::BitmapAssets::registerClass("gx.tile.GraphicAuto", &GraphicAuto::create);
    return cls;
}

std::shared_ptr<platform::BitmapData> GraphicAutoAlt::create(int32_t, int32_t) {
    auto b = GraphicAuto::create();
    // Inner corners: all black, three grey pixels towards the open diagonal.
    const struct {
        int tile;
        int px[3][2];
    } corners[] = {
        {1, {{0, 6}, {1, 6}, {1, 7}}},
        {2, {{1, 0}, {0, 1}, {1, 1}}},
        {4, {{6, 0}, {6, 1}, {7, 1}}},
        {8, {{6, 6}, {7, 6}, {6, 7}}},
    };
    // Each listed tile is cleared to black before its three grey pixels are set. The other twelve
    // tiles stay as GraphicAuto::create drew them.
    for (const auto& c : corners) {
        b->fillRect(platform::Rectangle(c.tile * 8, 0, 8, 8), GraphicAuto::BLACK);
        for (const auto& p : c.px) b->setPixel32(c.tile * 8 + p[0], p[1], GraphicAuto::GREY);
    }
    return b;
}

const std::shared_ptr<platform::BitmapClass>& GraphicAutoAlt::bitmapClass() {
    static const auto cls = platform::BitmapAssets::registerClass("gx.tile.GraphicAutoAlt", &GraphicAutoAlt::create);
    return cls;
}

} // namespace gx
