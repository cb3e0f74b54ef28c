/*
 * Checks that Tilesheet draws correctly on a software canvas. Tile rectangles are registered with
 * optional centre points. drawTiles turns a flat array of per-tile records into vertex batches
 * held by a sprite's graphics. The canvas then renders the sprite and reads the pixels back for
 * exact checks or a comparison against a golden image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "support/SoftwareCanvas.h"

using namespace platform;

namespace {

// With these flags each record is eight numbers: x, y, tile id, four matrix entries, then alpha.
constexpr int kFlags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;

// A 16 x 16 picture: four coloured quadrants with a white frame.
std::shared_ptr<BitmapData> sheetQuadrants() {
    auto b = std::make_shared<BitmapData>(16, 16, true, 0);
    b->fillRect(Rectangle(0, 0, 8, 8), 0xFFFF0000);
    b->fillRect(Rectangle(8, 0, 8, 8), 0xFF00FF00);
    b->fillRect(Rectangle(0, 8, 8, 8), 0xFF0000FF);
    b->fillRect(Rectangle(8, 8, 8, 8), 0x80FFFF00);
    for (int i = 0; i < 16; ++i) {
        b->setPixel32(i, 0, 0xFFFFFFFF);
        b->setPixel32(0, i, 0xFFFFFFFF);
    }
    return b;
}

} // namespace

// Tile 0 is 4 x 4 with its centre at (2,2), so the record at (10,10) scaled by 2 covers 10-4 = 6
// up to 10+4 = 14 (exclusive). That fills pixels 6..13, while 5 and 14 stay black.
TEST(Tilesheet, CentreLandsAtRecordAndTransformScalesAboutIt) {
    testsupport::SoftwareCanvas canvas(32, 32);
    auto bmp = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    Tilesheet sheet(bmp);
    platform::Point centre(2, 2);
    EXPECT_EQ(sheet.addTileRect(Rectangle(0, 0, 4, 4), &centre), 0);
    Sprite sprite;
    std::vector<double> data{10, 10, 0, 2, 0, 0, 2, 1,
                             20, 20, 7, 1, 0, 0, 1, 1,   // no tile 7: refused
                             25, 25, -1, 1, 0, 0, 1, 1,  // negative: refused
                             28, 4, 0, 1, 0, 0, 1, 1};   // stale: beyond the count
    // The count 24 limits drawing to three records of eight. Tile ids 7 and -1 are refused and the
    // fourth record lies beyond the count, so one quad of four vertices is left.
    sheet.drawTiles(*sprite.graphics, data, false, kFlags, 24);
    ASSERT_EQ(sprite.graphics->batchAt(0)->vertices.size(), 4u);
    canvas.draw(sprite);
    auto px = canvas.readBack();
    EXPECT_EQ(px->getPixel32(6, 6), 0xFFFF0000u);
    EXPECT_EQ(px->getPixel32(13, 13), 0xFFFF0000u);
    EXPECT_EQ(px->getPixel32(5, 10), 0xFF000000u);
    EXPECT_EQ(px->getPixel32(14, 10), 0xFF000000u);
    EXPECT_EQ(px->getPixel32(28, 4), 0xFF000000u);
}

// The recorded batch stays in the graphics and is drawn again as it is. Changing the bitmap shows
// up at the next draw without drawTiles being called again. clear() drops the batch.
TEST(Tilesheet, TextureFollowsBitmapChangesAndGraphicsAreRetained) {
    testsupport::SoftwareCanvas canvas(8, 8);
    auto bmp = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
    Tilesheet sheet(bmp);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    Sprite sprite;
    sheet.drawTiles(*sprite.graphics, {0, 0, 0, 4, 0, 0, 4, 1}, false, kFlags);
    canvas.draw(sprite);
    EXPECT_EQ(canvas.readBack()->getPixel32(3, 3), 0xFF00FF00u);
    bmp->fillRect(bmp->rect(), 0xFF0000FF); // uploaded again before the next draw
    canvas.clear(0xFF000000);
    canvas.draw(sprite); // nothing re-recorded: the list is kept
    EXPECT_EQ(canvas.readBack()->getPixel32(3, 3), 0xFF0000FFu);
    sprite.graphics->clear();
    canvas.clear(0xFF000000);
    canvas.draw(sprite);
    EXPECT_EQ(canvas.readBack()->getPixel32(3, 3), 0xFF000000u);
}

TEST(Tilesheet, BatchWithTransformTintAlphaAndBlendsMatchesGolden) {
    testsupport::SoftwareCanvas canvas(96, 64, 0xFF808080);
    auto sheetBmp = sheetQuadrants();
    Tilesheet sheet(sheetBmp);
    platform::Point c8(8, 8), c4(4, 4);
    sheet.addTileRect(Rectangle(0, 0, 16, 16), &c8);
    sheet.addTileRect(Rectangle(0, 0, 8, 8), &c4);
    // The source edges fall halfway through pixels and cross the quadrant borders, which tests
    // sampling at fractional texture coordinates.
    sheet.addTileRect(Rectangle(7.5, 7.5, 4.5, 4.5), &c4); // fractional source
    Sprite sprite;
    const double r = M_PI / 6, cs = std::cos(r), sn = std::sin(r);
    // rotated 30 degrees and scaled 1.5; plain; fractional tile stretched
    sheet.drawTiles(*sprite.graphics,
                    {16, 16, 0, 1.5 * cs, 1.5 * sn, -1.5 * sn, 1.5 * cs, 1,
                     40, 12, 0, 1, 0, 0, 1, 0.5,
                     40, 40, 2, 3, 0, 0, 3, 1},
                    false, kFlags);
    // tinted (red halved), mirrored horizontally
    sheet.drawTiles(*sprite.graphics, {64, 16, 0, -1, 0, 0, 1, 0.5, 1, 1, 1}, false,
                    kFlags | Tilesheet::TILE_RGB);
    // The same unrotated tile is drawn with additive and then multiplicative blending over the
    // grey background, and the result is compared with the golden image.
    sheet.drawTiles(*sprite.graphics, {64, 44, 0, 1, 0, 0, 1, 1}, false, kFlags | Tilesheet::TILE_BLEND_ADD);
    sheet.drawTiles(*sprite.graphics, {84, 44, 0, 1, 0, 0, 1, 1}, false, kFlags | Tilesheet::TILE_BLEND_MULTIPLY);
    sheet.drawTiles(*sprite.graphics, {84, 16, 1, 2, 0, 0, 2, 1}, true, kFlags); // smoothed
    canvas.draw(sprite);
    testsupport::expectMatchesGolden(*canvas.readBack(), "tilesheet_batch");
}
