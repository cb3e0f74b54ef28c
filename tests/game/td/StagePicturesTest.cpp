#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleAssets.h"
#include "MapLayout.h"
#include "game/MyAssets.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/graphics/BitmapData.h"
#include "support/GameHarness.h"

namespace {

// Stage n's rule layout as the map tool reads it, and its drawn picture.
mkmaps::MapLayout stageLayout(int n) {
    return mkmaps::readLayout(std::string(GX_SOURCE_DIR) + "/content/maps/level_" + std::to_string(n) + ".txt");
}

auto stagePicture(int n) { return game::MyAssets::getBitmapData("l_" + std::to_string(n) + "_tileset"); }

} // namespace

// The stage pictures are drawn from the same layouts as the level maps: a
// pad shows on every placeable cell, and no pad on any other.
TEST(StagePictures, PadsStandExactlyOnThePlaceableCells) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        auto layout = stageLayout(n);
        auto picture = stagePicture(n);
        ASSERT_TRUE(picture && picture->bitmap);
        const auto& bmp = *picture->bitmap;
        ASSERT_EQ(bmp.width(), 384);
        ASSERT_EQ(bmp.height(), 32 * layout.height());
        // A pad's fill, inside its upper-left slab.
        auto isPad = [&](int x, int y) { return (bmp.getPixel32(x * 32 + 9, y * 32 + 10) & 0xFFFFFF) == 0xCBD7E8; };
        int pads = 0, misplaced = 0;
        for (int y = 0; y < layout.height(); ++y)
            for (int x = 0; x < 12; ++x) {
                // A tall prop on the cell below may stand in front of it.
                const bool hidden = y + 1 < layout.height() && layout.blocked(x, y + 1);
                if (layout.placeable(x, y) && !hidden) {
                    EXPECT_TRUE(isPad(x, y)) << x << "," << y;
                    ++pads;
                } else if (!layout.placeable(x, y)) {
                    misplaced += isPad(x, y);
                }
            }
        EXPECT_GT(pads, 60);
        EXPECT_EQ(misplaced, 0);
    }
}

// The roads are where the Santas walk: every open cell on a route the path
// finder gives from a top column shows the road, and no open cell off the
// routes does.
TEST(StagePictures, RoadsRunWhereTheSantasWalk) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        auto layout = stageLayout(n);
        auto picture = stagePicture(n);
        ASSERT_TRUE(picture && picture->bitmap);
        const auto& bmp = *picture->bitmap;
        std::vector<int> onRoute(static_cast<size_t>(12 * layout.height()), 0);
        for (const auto& route : mkmaps::topRoutes(layout))
            for (auto [x, y] : route)
                if (y < layout.height()) onRoute[static_cast<size_t>(y * 12 + x)] = 1;
        // How much darker the middle of a cell is than the fresh snow of the
        // picture's ground at that height (0xD3DDEF or 0xD9E3F2 at the top,
        // 0xC5D2E8 at the bottom), averaged so that a sparkle or a boot
        // print does not decide.
        const uint32_t top = n == 6 ? 0xD3DDEF : 0xD9E3F2, bottom = 0xC5D2E8;
        auto sum = [](uint32_t c) { return static_cast<int>((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)); };
        auto darkness = [&](int x, int y) {
            const double k = (y * 32 + 16.5) / bmp.height();
            const double ground = sum(top) * (1 - k) + sum(bottom) * k;
            int total = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) total += sum(bmp.getPixel32(x * 32 + 16 + dx, y * 32 + 16 + dy));
            return (ground - total / 25.0) / 3;
        };
        int roadCells = 0;
        for (int y = 0; y < layout.height(); ++y)
            for (int x = 0; x < 12; ++x) {
                // Open snow, with no tall prop on the cell below standing in front.
                if (layout.blocked(x, y) || layout.placeable(x, y)) continue;
                if (y + 1 < layout.height() && layout.blocked(x, y + 1)) continue;
                const double d = darkness(x, y);
                if (onRoute[static_cast<size_t>(y * 12 + x)]) {
                    EXPECT_GT(d, 15) << "no road on route cell " << x << "," << y;
                    ++roadCells;
                } else {
                    EXPECT_LT(d, 11) << "road off the routes at " << x << "," << y;
                }
            }
        EXPECT_GT(roadCells, 20);
    }
}
