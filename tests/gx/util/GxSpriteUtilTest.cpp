/*
 * Draws shapes, lines and gradients into software sprites and compares the pixels with stored
 * golden images or with each other. Each test runs with GxG::staticSetup called before and after
 * it. The canvas helper builds a sprite at a position and gives it a w by h graphic filled with
 * one colour. Most checks then read single pixels with getPixel32 and take the top byte as alpha,
 * so 0 means nothing was drawn on a transparent canvas.
 */
#include "gx/util/GxSpriteUtil.h"

#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/util/GxGradient.h"
#include "gx/util/GxPoint.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/SoftwareCanvas.h"

using namespace gx;

namespace {

class GxSpriteUtilTest : public ::testing::Test {
protected:
    void SetUp() override { GxG::staticSetup(); }
    void TearDown() override { GxG::staticSetup(); }

    // The trailing true is passed as given to makeGraphic; the default colour 0 leaves a canvas
    // that single-pixel checks compare against 0.
    static Ref<GxSprite> canvas(int w, int h, uint32_t colour = 0, double x = 0, double y = 0) {
        Ref<GxSprite> s = make<GxSprite>(x, y);
        s->makeGraphic(w, h, colour, true);
        return s;
    }
};

} // namespace

TEST_F(GxSpriteUtilTest, GoldenShapes) {
    Ref<GxSprite> s = canvas(96, 64, 0xFF203040);
    GxLineStyle thin;
    thin.thickness = 1;
    thin.color = 0xFFFFFFFF;
    GxSpriteUtil::drawRect(s, 4, 4, 20, 12, 0xFFCC0000, &thin);
    GxSpriteUtil::drawRoundRect(s, 30, 4, 28, 16, 10, 10, 0xFF00AA00);
    GxSpriteUtil::drawCircle(s, 78, 14, 10, 0x80FFFF00);
    GxLineStyle thick;
    thick.thickness = 3;
    thick.color = 0xFF00FFFF;
    GxSpriteUtil::drawLine(s, 4, 30, 90, 40, &thick);
    std::vector<Ref<GxPoint>> poly = {GxPoint::get(10, 44), GxPoint::get(30, 60), GxPoint::get(4, 60)};
    GxSpriteUtil::drawPolygon(s, poly, 0xFFFF8800);
    GxSpriteUtil::drawTriangle(s, 40, 44, 16, 0xFFFFFFFF);
    GxSpriteUtil::drawEllipse(s, 62, 44, 30, 16, 0xFF8888FF);
    testsupport::expectMatchesGolden(*s->get_pixels(), "spriteutil_shapes", 8);
    // drawPolygon takes the first vertex out of the vector, so this loop puts back only the points
    // still in it.
    for (auto& p : poly) p->put();
}

// Several lines in one draw give exactly the pixels of one draw per line:
// crossings of a see-through colour are covered twice, as before.
TEST_F(GxSpriteUtilTest, LinesInOneDrawMatchOneDrawPerLine) {
    const std::vector<std::array<double, 4>> lines = {
        {4.5, 0, 4.5, 40}, {20.5, 0, 20.5, 40}, {0, 8.5, 32, 8.5}, {0, 30.5, 32, 30.5}, {2, 3, 29, 37}};
    // An opaque and a half-transparent colour, each at widths 1 and 3; the half-transparent one
    // shows whether pixels where lines cross are blended twice in both ways of drawing.
    for (uint32_t colour : {0xFF000000u, 0x80FF8000u}) {
        for (double thickness : {1.0, 3.0}) {
            GxLineStyle line;
            line.thickness = thickness;
            line.color = colour;
            Ref<GxSprite> one = canvas(32, 40, 0x00000000);
            Ref<GxSprite> each = canvas(32, 40, 0x00000000);
            GxSpriteUtil::drawLines(one, lines, &line);
            for (const auto& l : lines) GxSpriteUtil::drawLine(each, l[0], l[1], l[2], l[3], &line);
            // Counts every pixel where the single batched draw and the per-line draws differ; any
            // count above 0 fails.
            int differ = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 32; ++x)
                    if (one->get_pixels()->getPixel32(x, y) != each->get_pixels()->getPixel32(x, y)) ++differ;
            EXPECT_EQ(differ, 0) << std::hex << "colour " << colour << std::dec << ", thickness " << thickness;
            // The crossing of the first column and row line is drawn.
            EXPECT_NE(one->get_pixels()->getPixel32(4, 8), 0u);
        }
    }
}

TEST_F(GxSpriteUtilTest, GoldenGradients) {
    auto smooth = GxGradient::createGradientBitmapData(32, 48, {0xFFFF0000, 0xFF0000FF, 0x00FFFFFF});
    testsupport::expectMatchesGolden(*smooth, "gradient_vertical", 4);
    // The same two-colour gradient also takes the extra arguments 4 and 90, and is compared with
    // its own golden image.
    auto bands = GxGradient::createGradientBitmapData(48, 30, {0xFF000000, 0xFFFFFFFF}, 4, 90);
    testsupport::expectMatchesGolden(*bands, "gradient_bands", 4);
}

TEST_F(GxSpriteUtilTest, StyleRecordsGetTheirDefaultsWrittenBack) {
    Ref<GxSprite> s = canvas(20, 20);
    GxLineStyle line;
    line.thickness = 1;
    line.color = 0x00FF0000;  // no alpha byte: an invisible stroke
    GxDrawStyle draw;
    // Style records are passed by pointer so drawLine can write its defaults back into them; with
    // a zero alpha byte the pixel on the line at (10,10) stays 0.
    GxSpriteUtil::drawLine(s, 0, 10, 20, 10, &line, &draw);
    EXPECT_EQ(line.pixelHinting, false);
    EXPECT_EQ(line.miterLimit, 3);
    EXPECT_EQ(draw.smoothing, false);
    EXPECT_EQ(s->get_pixels()->getPixel32(10, 10), 0u);

    // hasFill with no colour: no visible fill, whatever the colour argument.
    GxFillStyle fill;
    fill.hasFill = true;
    GxSpriteUtil::drawRect(s, 0, 0, 20, 20, 0xFFFFFFFF, nullptr, &fill);
    EXPECT_EQ(s->get_pixels()->getPixel32(5, 5), 0u);
    fill.hasFill = false;
    GxSpriteUtil::drawRect(s, 0, 0, 20, 20, 0xFFFFFFFF, nullptr, &fill);
    // With hasFill cleared, the colour argument is used and the 20 by 20 rect is filled opaque
    // white.
    EXPECT_EQ(s->get_pixels()->getPixel32(5, 5), 0xFFFFFFFFu);
}

TEST_F(GxSpriteUtilTest, CircleDefaultsComeFromTheGraphicMidpoint) {
    Ref<GxSprite> s = canvas(20, 10, 0, 2, 0);
    GxSpriteUtil::drawCircle(s, -1, 4);  // x from the midpoint (2 + 10), radius half the smaller side
    auto px = s->get_pixels();
    // The sprite sits at x 2 and the graphic is 20 by 10, so the centre is x 12 and the radius 5:
    // pixel 12 is solid and pixel 8 has full alpha, while 17 lies on the right edge and 6 past the
    // left, both left clear.
    EXPECT_EQ(px->getPixel32(12, 4), 0xFFFFFFFFu);
    EXPECT_EQ(px->getPixel32(8, 4) >> 24, 255u);
    EXPECT_EQ(px->getPixel32(17, 4), 0u);
    EXPECT_EQ(px->getPixel32(6, 4), 0u);
}

TEST_F(GxSpriteUtilTest, PolygonTakesItsFirstVertexAndDrawingMarksTheSpriteDirty) {
    Ref<GxSprite> s = canvas(20, 20);
    std::vector<Ref<GxPoint>> poly = {GxPoint::get(0, 0), GxPoint::get(10, 0), GxPoint::get(10, 10)};
    // dirty is cleared by hand so the later check shows that this draw set it.
    s->dirty = false;
    GxSpriteUtil::drawPolygon(s, poly, 0xFFFFFFFF);
    // drawPolygon removed the first of the three vertices from the caller's vector.
    EXPECT_EQ(poly.size(), 2u);
    EXPECT_TRUE(s->dirty);
    std::vector<Ref<GxPoint>> none;
    GxSpriteUtil::drawPolygon(s, none, 0xFFFFFFFF);  // nothing to draw, no harm
    for (auto& p : poly) p->put();

    // fill covers the whole graphic, down to the far corner at (19,19).
    s->dirty = false;
    GxSpriteUtil::fill(s, 0xFF112233);
    EXPECT_EQ(s->get_pixels()->getPixel32(19, 19), 0xFF112233u);
}
