#include <gtest/gtest.h>

#include <algorithm>

#include "gx/GxG.h"
#include "gx/tile/GraphicAuto.h"
#include "gx/tile/GxTileblock.h"
#include "gx/tile/GxTilemap.h"
#include "gx/util/GxRandom.h"
#include "gx/GxCamera.h"
#include "gx/GxState.h"
#include "gx/input/mouse/GxMouse.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"

using namespace gx;

namespace {
constexpr uint32_t B = GraphicAuto::BLACK, G = GraphicAuto::GREY, T = 0;

// Tile k of a sheet as 8 rows of 8 pixels.
std::vector<std::vector<uint32_t>> tile(const platform::BitmapData& b, int k) {
    std::vector<std::vector<uint32_t>> rows(8, std::vector<uint32_t>(8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows[y][x] = b.getPixel32(k * 8 + x, y);
    return rows;
}
} // namespace

TEST(GraphicAutoTest, PixelTables) {
    auto a = GraphicAuto::create(0, 0);
    ASSERT_EQ(a->width(), 128);
    ASSERT_EQ(a->height(), 8);
    using Rows = std::vector<std::vector<uint32_t>>;
    EXPECT_EQ(tile(*a, 0), (Rows{{T, B, B, B, B, B, B, T},
                                 {B, G, G, G, G, G, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, G, G, G, G, G, B},
                                 {T, B, B, B, B, B, B, T}}));
    // Above solid (bit 1): no top line, the side lines run up to the edge.
    EXPECT_EQ(tile(*a, 1), (Rows{{B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, B, B, B, B, G, B},
                                 {B, G, G, G, G, G, G, B},
                                 {T, B, B, B, B, B, B, T}}));
    EXPECT_EQ(tile(*a, 5)[0], (std::vector<uint32_t>{B, G, B, B, B, B, G, B}));  // left and right lines only
    EXPECT_EQ(tile(*a, 10)[1], (std::vector<uint32_t>{G, G, G, G, G, G, G, G}));  // top and bottom lines only
    EXPECT_EQ(tile(*a, 15), Rows(8, std::vector<uint32_t>(8, B)));

    auto alt = GraphicAutoAlt::create(0, 0);
    for (int k : {0, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(tile(*alt, k), tile(*a, k)) << k;
    const struct {
        int k;
        int grey[3][2];
    } corners[] = {{1, {{0, 6}, {1, 6}, {1, 7}}}, {2, {{1, 0}, {0, 1}, {1, 1}}},
                   {4, {{6, 0}, {6, 1}, {7, 1}}}, {8, {{6, 6}, {7, 6}, {6, 7}}}};
    for (const auto& c : corners) {
        Rows expected(8, std::vector<uint32_t>(8, B));
        for (const auto& p : c.grey) expected[p[1]][p[0]] = G;
        EXPECT_EQ(tile(*alt, c.k), expected) << c.k;
    }
}

TEST(GraphicAutoTest, AutoTiledMapDrawsFromTheSheet) {
    test::GameHarness h;
    auto m = make<GxTilemap>();
    m->loadMap(std::string("0,0,0\n0,1,0\n0,1,1"), GraphicAuto::bitmapClass(), 8, 8, GxTilemap::AUTO);
    // The map's edges count as solid.
    EXPECT_EQ(m->getData(), (std::vector<int32_t>{0, 0, 0, 0, 5, 0, 0, 8, 15}));
    auto sprite = m->tileToGxSprite(1, 1, -1);  // value 5 shows frame 4: below solid
    EXPECT_EQ(sprite->get_pixels()->getPixel32(1, 7), G);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), T);
}

TEST(GxTileblockTest, SizesAndDraws) {
    test::GameHarness h;
    // 4 tiles of 16; a new one each time, as the cache lets a picture go
    // with its last user.
    auto sheet = [] { return std::make_shared<platform::BitmapData>(64, 16, true, 0xFF336699u); };

    auto grown = make<GxTileblock>(0, 0, 100, 40);
    EXPECT_FALSE(grown->active());
    EXPECT_TRUE(grown->immovable);
    EXPECT_FALSE(grown->moves);
    grown->loadTiles(sheet(), 16, 16);
    EXPECT_EQ(grown->width, 112);
    EXPECT_EQ(grown->height, 48);
    // No empties: every place gets a tile.
    for (int y = 8; y < 48; y += 16)
        for (int x = 8; x < 112; x += 16) EXPECT_EQ(grown->get_pixels()->getPixel32(x, y), 0xFF336699u) << x << "," << y;

    // As many empties as frames: a place is empty when its draw r has
    // r * 8 <= 4; a tile costs a second draw for its frame.
    auto exact = make<GxTileblock>(0, 0, 96, 32);
    GxRandom::set_globalSeed(4242);
    exact->loadTiles(sheet(), 16, 16, 4);
    EXPECT_EQ(exact->width, 96);
    EXPECT_EQ(exact->height, 32);
    GxRandom::set_globalSeed(4242);
    std::vector<bool> expected;
    for (int i = 0; i < 12; ++i) {
        expected.push_back(GxRandom::float_() * 8 > 4);
        if (expected.back()) GxRandom::int_();
    }
    std::vector<bool> drawn;
    for (int y = 8; y < 32; y += 16)
        for (int x = 8; x < 96; x += 16) drawn.push_back(exact->get_pixels()->getPixel32(x, y) != 0);
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), true), 0);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), false), 0);

    auto unchanged = make<GxTileblock>(0, 0, 32, 32);
    unchanged->loadTiles(GraphicSource());
    EXPECT_EQ(unchanged->get_pixels()->getPixel32(5, 5), 0u);
}

// An AUTO map drawn by the engine with its own sheet, four times enlarged:
// a room with an island and a wall spur, each cell joined to its neighbours.
TEST(GraphicAutoTest, AutoTiledRoomLooksJoined) {
    test::GameOptions options;
    options.width = 160;
    options.height = 160;
    test::GameHarness h(classOf<GxState>(), options);
    GxG::mouse->set_visible(false);
    GxG::camera->bgColor = 0xFF3A5A80;
    auto m = make<GxTilemap>();
    m->loadMap(std::string("1,1,1,1,1\n"
                           "1,0,0,0,1\n"
                           "1,0,1,0,1\n"
                           "1,0,0,0,1\n"
                           "1,1,0,1,1"),
               GraphicAuto::bitmapClass(), 8, 8, GxTilemap::AUTO);
    m->scale->set(4, 4);
    h.state()->add(m);
    h.frames(2);
    testsupport::SoftwareCanvas canvas(160, 160, 0xFF000000);
    canvas.draw(*h.game);
    testsupport::expectMatchesGolden(*canvas.readBack(), "autotile_room");
}
