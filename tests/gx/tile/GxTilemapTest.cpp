/*
 * Builds tilemaps over a one-row sheet of grey square tiles and checks how they parse CSV text and
 * copy arrays, and how they refuse cells outside the grid. It also covers how tile values map to
 * sheet frames, autotiling and remapping. For drawing, records walks a camera's draw stack and
 * cuts the data of every item that uses the map's picture into eight-number records, so tests can
 * count drawn cells and read their positions under scroll, scale, pixel snapping and a second
 * camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/tile/GxTilemap.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"
#include "support/ErrorText.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

// A sheet of `tiles` square tiles in one row.
Ref<CachedGraphics> sheet(int tiles, int size = 32) { return GxG::bitmap->create(tiles * size, size, 0xff808080); }

// widthInTiles and heightInTiles must be set before loadMap, because an array carries no shape.
// Autotiling is OFF, and start and drawIndex are passed straight through.
Ref<GxTilemap> arrayMap(int w, int h, std::vector<int32_t> cells, int tiles = 4, int size = 32, int start = 0,
                        int drawIndex = 1) {
    auto map = gx::make<GxTilemap>();
    map->widthInTiles = w;
    map->heightInTiles = h;
    map->loadMap(std::move(cells), sheet(tiles, size), size, size, GxTilemap::OFF, start, drawIndex);
    return map;
}

// The tile records (8 numbers each) a draw appended for the map's picture.
std::vector<std::array<double, 8>> records(GxCamera& camera, const Ref<CachedGraphics>& graphic) {
    std::vector<std::array<double, 8>> out;
    // The draw stack is a linked list, and only items whose graphics is the map's picture are
    // read.
    for (auto item = camera.headOfDrawStack(); item; item = item->next) {
        if (item->graphics != graphic) continue;
        // position counts the used entries of drawData; i + 8 <= position leaves out an incomplete
        // trailing group.
        for (int32_t i = 0; i + 8 <= item->position; i += 8) {
            std::array<double, 8> r;
            for (int k = 0; k < 8; ++k) r[static_cast<size_t>(k)] = item->drawData[static_cast<size_t>(i + k)];
            out.push_back(r);
        }
    }
    return out;
}

std::vector<std::array<double, 8>> drawOnce(GxTilemap& map, GxCamera& camera) {
    // Clearing first means the result holds only the records of this one draw.
    camera.clearDrawStack();
    map.draw();
    return records(camera, map.cachedGraphics);
}

} // namespace

TEST(GxTilemap, LoadsCommaSeparatedText) {
    test::GameHarness harness;
    struct Case { std::string text; int w, h; std::vector<int32_t> cells; };
    // Width comes from the first line. Shorter rows are padded with 0, extra values are dropped
    // (10 in the second case), and a blank line is a row of zeros. A 0x prefix is read as hex, a
    // non-numeric value gives 0, and leading digits are kept (3abc gives 3).
    const Case cases[] = {
        {"1,2,3\n4,5,6\n", 3, 2, {1, 2, 3, 4, 5, 6}},
        {"1,2,3\n4,5\n7,8,9,10", 3, 3, {1, 2, 3, 4, 5, 0, 7, 8, 9}},
        {"1,2\n\n3,4", 2, 3, {1, 2, 0, 0, 3, 4}},
        {"\n1,2", 1, 2, {0, 1}},
        {"0x1F, -2,x,3abc, 0x1 \t\n", 5, 1, {31, -2, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        auto map = gx::make<GxTilemap>();
        map->loadMap(c.text, sheet(4));
        EXPECT_EQ(map->widthInTiles, c.w) << c.text;
        EXPECT_EQ(map->heightInTiles, c.h) << c.text;
        EXPECT_EQ(map->getData(), c.cells) << c.text;
        EXPECT_EQ(map->totalTiles, static_cast<int32_t>(c.cells.size()));
        // There is one rect ID per cell, whatever the text looked like.
        EXPECT_EQ(gx::TestAccess::rectIDs(*map).size(), c.cells.size());
    }
}

TEST(GxTilemap, ArraysAreCopiedAndCellsOutsideTheMapAreRefused) {
    test::GameHarness harness;
    std::vector<int32_t> cells{0, 1, 2, 3, 0, 1};
    auto map = arrayMap(3, 2, cells);
    // Changing the caller's vector after loading leaves the map unchanged, so the map keeps its
    // own cells.
    cells[0] = 9;
    EXPECT_EQ(map->getTile(0, 0), 0);
    // The pixel size is cells times tile size: 3 * 32 = 96 wide and 2 * 32 = 64 high.
    EXPECT_EQ(map->width, 96);
    EXPECT_EQ(map->height, 64);

    // getData() returns the map's own storage, so live sees the later setTile at index 5 without
    // another call.
    auto& live = map->getData();
    EXPECT_TRUE(map->setTile(2, 1, 3));
    EXPECT_EQ(live[5], 3);
    EXPECT_EQ(map->getData(true), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    map->setTileProperties(0, GxObject::NONE);
    // The flag form reports 0 for every cell holding tile 0 (indices 0 and 4) once that tile's
    // properties are set to NONE.
    EXPECT_EQ(map->getData(true), (std::vector<int32_t>{0, 1, 1, 1, 0, 1}));

    struct Cell { int32_t x, y; };
    // These are the four cells just past each edge of the 3-by-2 grid.
    for (Cell c : {Cell{3, 0}, Cell{-1, 1}, Cell{0, 2}, Cell{0, -1}}) {
        EXPECT_EQ(map->getTile(c.x, c.y), 0) << c.x << "," << c.y;
        EXPECT_FALSE(map->setTile(c.x, c.y, 2)) << c.x << "," << c.y;
    }
    EXPECT_EQ(live, (std::vector<int32_t>{0, 1, 2, 3, 0, 3}));
    // Valid indices run from 0 to totalTiles - 1, which is 5 here.
    EXPECT_FALSE(map->setTileByIndex(-1, 2));
    EXPECT_FALSE(map->setTileByIndex(6, 2));
    EXPECT_EQ(map->getTileByIndex(-1), 0);
    EXPECT_EQ(map->getTileByIndex(6), 0);

    // Tile 7 appears in no cell, so both lookups give no value instead of an empty list.
    EXPECT_FALSE(map->getTileInstances(7).has_value());
    EXPECT_FALSE(map->getTileCoords(7).has_value());
    EXPECT_EQ(map->getTileInstances(0), (std::vector<int32_t>{0, 4}));
    auto coords = map->getTileCoords(2);
    ASSERT_TRUE(coords.has_value());
    ASSERT_EQ(coords->size(), 1u);
    // Coordinates are cell centres: cell (2, 0) gives 2 * 32 + 16 = 80 and 0 * 32 + 16 = 16.
    EXPECT_EQ((*coords)[0]->x, 2 * 32 + 16);
    EXPECT_EQ((*coords)[0]->y, 16);
}

TEST(GxTilemap, CellsKnowTheirTileSheetIds) {
    test::GameHarness harness;
    // Starting index 1: value v shows frame v - 1; 0 and values past the sheet show nothing.
    auto map = arrayMap(4, 1, {0, 1, 4, 5}, 4, 32, 1, 1);
    const auto& frames = map->framesData->frames;
    EXPECT_EQ(gx::TestAccess::rectIDs(*map)[0], -1);
    EXPECT_EQ(gx::TestAccess::rectIDs(*map)[1], frames[0]->tileID);
    EXPECT_EQ(gx::TestAccess::rectIDs(*map)[2], frames[3]->tileID);
    EXPECT_EQ(gx::TestAccess::rectIDs(*map)[3], -1);
    EXPECT_TRUE(map->setTile(0, 0, 2));
    // setTile updates the cell's rect ID at once, in both directions.
    EXPECT_EQ(gx::TestAccess::rectIDs(*map)[0], frames[1]->tileID);
    EXPECT_TRUE(map->setTile(1, 0, 0));
    EXPECT_EQ(gx::TestAccess::rectIDs(*map)[1], -1);
}

TEST(GxTilemap, AutoTilingFollowsTheNeighbours) {
    test::GameHarness harness;
    struct Case { int mode; std::vector<int32_t> cells; int32_t centre; };
    // In AUTO mode a lone cell stays 1 and one with all four side neighbours becomes 16. ALT mode
    // also looks at corners: all but the bottom-right gives 9, and two empty corners give 5.
    const Case cases[] = {
        {GxTilemap::AUTO, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1},
        {GxTilemap::AUTO, {0, 1, 0, 1, 1, 1, 0, 1, 0}, 16},
        {GxTilemap::ALT, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 9},
        {GxTilemap::ALT, {1, 1, 0, 1, 1, 1, 0, 1, 1}, 5},
    };
    for (const auto& c : cases) {
        auto map = gx::make<GxTilemap>();
        map->widthInTiles = 3;
        map->heightInTiles = 3;
        // Sixteen 8-pixel tiles give every autotile result a frame.
        map->loadMap(c.cells, sheet(16, 8), 8, 8, c.mode);
        EXPECT_EQ(map->getTile(1, 1), c.centre);
    }
}

TEST(GxTilemap, RemapsAndErrors) {
    test::GameHarness harness;
    auto map = gx::make<GxTilemap>();
    map->widthInTiles = 4;
    map->heightInTiles = 1;
    // Cells are remapped through the first list by their value. Values found in the second list
    // are then replaced by a choice from the third, picked with the given random function.
    map->setCustomTileMappings(std::vector<int32_t>{3, 2, 1}, std::vector<int32_t>{1}, std::vector<std::vector<int32_t>>{{7, 8}},
                               [] { return 0.75; });
    map->loadMap(std::vector<int32_t>{0, 1, 2, 5}, sheet(4));
    // 0 -> 3, 1 -> 2, 2 -> 1 then randomised to 8, 5 stays.
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{3, 2, 8, 5}));

    // Asking for randomised indices without any choices is rejected when the mappings are set,
    // before any map is loaded.
    EXPECT_EQ(errorOf([&] { map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{1}); }),
              "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
              "documentation of 'setCustomTileMappings' function.");
    EXPECT_EQ(errorOf([&] { gx::make<GxTilemap>()->loadMap(GxTilemap::MapData{}, sheet(4)); }),
              "Unexpected MapData format 'null' passed into loadMap. Map data must be CSV string or Array<Int>.");
    // A graphic key that cannot be loaded shows up in the error text.
    EXPECT_NE(errorOf([&] { gx::make<GxTilemap>()->loadMap(std::string("1"), std::string("no_such_tiles")); }).find("no_such_tiles"),
              std::string::npos);
}

TEST(GxTilemap, DrawsTheVisibleWindowUnderCameraScroll) {
    test::GameHarness harness;
    auto camera = GxG::camera;
    std::vector<int32_t> cells(12 * 40, 1);
    cells[0] = 0;  // draws nothing
    // This is 40 rows, far more than the draw buffer holds, so only a window of rows is drawn.
    auto map = arrayMap(12, 40, cells);
    auto first = drawOnce(*map, *camera);
    ASSERT_EQ(gx::TestAccess::buffers(*map).size(), 1u);
    auto buffer = gx::TestAccess::buffers(*map)[0];
    EXPECT_EQ(buffer->columns, 12);
    // The buffer covers all 12 columns but only 16 rows, which is 12 * 32 = 384 by 16 * 32 = 512
    // pixels.
    EXPECT_EQ(buffer->rows, 16);
    EXPECT_EQ(buffer->width, 384);
    EXPECT_EQ(buffer->height, 512);
    // That is 192 cells less cell 0, whose value 0 draws nothing.
    ASSERT_EQ(first.size(), 12u * 16 - 1);
    const auto& r = first[0];  // cell 1 of row 0
    // The first record is cell 1 at x = 32, y = 0, and carries that cell's rect ID.
    EXPECT_EQ(r[0], 32);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], gx::TestAccess::rectIDs(*map)[1]);
    EXPECT_DOUBLE_EQ(r[3], 1.01);
    EXPECT_EQ(r[4], 0);
    EXPECT_EQ(r[5], 0);
    EXPECT_DOUBLE_EQ(r[6], 1.01);
    EXPECT_EQ(r[7], 1);

    struct Scroll { double y; double firstRow; };
    // Scroll 100 starts the window at row floor(100 / 32) = 3, and its last row lands at (3 + 15)
    // * 32 - 100 = 476. Scroll -50 clamps to row 0, and 5000 clamps to row 24 = 40 - 16.
    for (Scroll s : {Scroll{100, 3}, Scroll{-50, 0}, Scroll{5000, 24}}) {
        camera->scroll->set(0, s.y);
        auto recs = drawOnce(*map, *camera);
        ASSERT_EQ(recs.size(), 12u * 16 - (s.firstRow == 0 ? 1 : 0)) << s.y;  // cell 0 draws nothing
        EXPECT_EQ(recs.back()[0], 11 * 32) << s.y;
        EXPECT_EQ(recs.back()[1], std::floor((s.firstRow + 15) * 32 - s.y)) << s.y;
        // The buffer's own y follows the first row drawn, for example 3 * 32 = 96.
        EXPECT_EQ(buffer->y, s.firstRow * 32) << s.y;
    }
    camera->scroll->set(0, 0);

    // One cell changed shows in the next draw.
    map->setTile(5, 0, 0);
    // Cell 5 now holds 0 too, so two of the 192 cells draw nothing.
    EXPECT_EQ(drawOnce(*map, *camera).size(), 12u * 16 - 2);
}

TEST(GxTilemap, PixelsScaleAndCameras) {
    test::GameHarness harness;
    auto camera = GxG::camera;
    auto map = arrayMap(2, 2, {1, 1, 1, 1});
    map->set_x(10.6);
    // With pixel-perfect rendering on, x = 10.6 is drawn at 10; turning it off keeps the fraction.
    EXPECT_EQ(drawOnce(*map, *camera)[0][0], 10);
    map->set_pixelPerfectRender(false);
    EXPECT_DOUBLE_EQ(drawOnce(*map, *camera)[0][0], 10.6);

    auto scaled = arrayMap(3, 1, {1, 1, 1}, 4, 16);
    drawOnce(*scaled, *camera);
    auto buffer = gx::TestAccess::buffers(*scaled)[0];
    scaled->scale->set(2, 2);
    auto recs = drawOnce(*scaled, *camera);
    ASSERT_EQ(recs.size(), 3u);
    // 16-pixel tiles at scale 2 sit 32 pixels apart, and record entry 3 doubles from 1.01 to 2.02.
    EXPECT_EQ(recs[1][0] - recs[0][0], 32);
    EXPECT_DOUBLE_EQ(recs[0][3], 2.02);
    EXPECT_EQ(gx::TestAccess::buffers(*scaled)[0], buffer);  // resized in place
    // width includes the scale: 3 * 16 * 2 = 96.
    EXPECT_EQ(scaled->width, 96);
    scaled->onGameResize(640, 480);
    EXPECT_EQ(gx::TestAccess::buffers(*scaled)[0], buffer);  // same window: kept

    auto second = std::make_shared<GxCamera>(0, 0, 320, 240);
    GxG::cameras->add(second);
    auto both = arrayMap(2, 1, {1, 1});
    camera->clearDrawStack();
    second->clearDrawStack();
    both->draw();
    // Each camera gets its own buffer and its own two records from a single draw.
    EXPECT_EQ(gx::TestAccess::buffers(*both).size(), 2u);
    EXPECT_EQ(records(*camera, both->cachedGraphics).size(), 2u);
    EXPECT_EQ(records(*second, both->cachedGraphics).size(), 2u);

    int uses = both->cachedGraphics->useCount();
    auto graphic = both->cachedGraphics;
    both->destroy();
    // destroy gives up the map's one use of the shared picture, and a later draw adds nothing and
    // does not fail.
    EXPECT_EQ(graphic->useCount(), uses - 1);
    both->draw();  // harmless after destroy
}
