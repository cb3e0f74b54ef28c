#include "gx/util/GxGradient.h"

#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"

#include <gtest/gtest.h>

using namespace gx;

TEST(GxGradient, RatiosSpreadEvenlyWithTheLastStepWider) {
    struct Case { size_t colours; std::vector<int> ratio; };
    const Case cases[] = {
        {0, {0, 255}}, {1, {0, 255}}, {2, {0, 255}}, {3, {0, 127, 255}}, {4, {0, 85, 170, 255}},
        {5, {0, 63, 126, 189, 255}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> colours(c.colours, 0x80FFFFFF);
        GxGradientMatrix g = GxGradient::createGradientMatrix(10, 10, colours);
        EXPECT_EQ(g.ratio, c.ratio) << c.colours;
        ASSERT_EQ(g.alpha.size(), c.colours);
        for (double a : g.alpha) EXPECT_DOUBLE_EQ(a, 128.0 / 255);
    }
}

TEST(GxGradient, KeyDescribesSizeColoursChunksAndRotation) {
    EXPECT_EQ(GxGradient::cacheKey(16, 32, {0xFF000000, 0xFFFFFFFF}, 1, 90),
              "Gradient: 16 x 32, colors: [0_255, 16777215_255, ], chunkSize: 1, rotation: 90");
    EXPECT_EQ(GxGradient::cacheKey(1, 1, {}, 4, 0), "Gradient: 1 x 1, colors: [], chunkSize: 4, rotation: 0");
}

TEST(GxGradient, DrawsTopToBottomAndInBands) {
    auto smooth = GxGradient::drawGradient(4, 64, {0xFF000000, 0xFFFFFFFF}, 1, 90, true);
    EXPECT_LE(smooth->getPixel32(0, 0) & 0xFF, 8u);
    EXPECT_GE(smooth->getPixel32(0, 63) & 0xFF, 247u);
    EXPECT_EQ(smooth->getPixel32(0, 10), smooth->getPixel32(3, 10));  // rows are even
    for (int y = 1; y < 64; ++y) EXPECT_GE(smooth->getPixel32(0, y) & 0xFF, smooth->getPixel32(0, y - 1) & 0xFF);

    // 30 rows in bands of 4: 7 bands of 4 rows, the last two rows left empty.
    auto bands = GxGradient::drawGradient(2, 30, {0xFF000000, 0xFFFFFFFF}, 4, 90, true);
    for (int band = 0; band < 7; ++band)
        for (int r = 1; r < 4; ++r) EXPECT_EQ(bands->getPixel32(0, band * 4 + r), bands->getPixel32(0, band * 4));
    EXPECT_NE(bands->getPixel32(0, 0), bands->getPixel32(0, 24));
    EXPECT_EQ(bands->getPixel32(0, 27) >> 24, 255u);
    EXPECT_EQ(bands->getPixel32(0, 28), 0u);
    EXPECT_EQ(bands->getPixel32(1, 29), 0u);

    // Rotation 0 runs left to right: every row is the same.
    auto across = GxGradient::drawGradient(64, 3, {0xFFFF0000, 0xFF0000FF}, 1, 0, true);
    EXPECT_EQ(across->getPixel32(0, 0), across->getPixel32(0, 2));
    EXPECT_GE((across->getPixel32(0, 1) >> 16) & 0xFF, 247u);
    EXPECT_GE(across->getPixel32(63, 1) & 0xFF, 247u);
}

TEST(GxGradient, CachedBitmapsStayUsableAfterAnOverlay) {
    gx::GxG::staticSetup();
    auto dest = std::make_shared<platform::BitmapData>(20, 10, true, 0xFF000000);
    GxGradient::overlayGradientOnBitmapData(dest, 40, 10, {0xFFFF0000, 0xFFFF0000}, 0, 0);
    EXPECT_EQ(dest->getPixel32(19, 5), 0xFFFF0000u);
    // The same key (the width was cut to the destination's): still a live bitmap.
    EXPECT_TRUE(gx::GxG::bitmap->checkCache(GxGradient::cacheKey(20, 10, {0xFFFF0000, 0xFFFF0000}, 1, 90)));
    auto again = GxGradient::createGradientBitmapData(20, 10, {0xFFFF0000, 0xFFFF0000});
    EXPECT_FALSE(again->disposed());
    EXPECT_EQ(again->width(), 20);
    EXPECT_EQ(again->getPixel32(3, 3), 0xFFFF0000u);
    // Shared by key; the interpolation flag is not part of it.
    EXPECT_EQ(GxGradient::createGradientBitmapData(20, 10, {0xFFFF0000, 0xFFFF0000}, 1, 90, false), again);
    // Sizes below 1 become 1; the left column of a horizontal gradient is one colour.
    auto column = GxGradient::createGradientArray(0, 3, {0xFF000000, 0xFFFFFFFF}, 1, 0);
    ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(column[0], column[2]);
    gx::GxG::staticSetup();
}
