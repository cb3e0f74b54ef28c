/*
 * Checks that a 3-by-2 tilemap's cells and sizes can be reached by name through getField, setField
 * and callMethod. Each result is confirmed through the direct getTile call. A cell outside the
 * grid is refused as false or 0, while a short argument list or a write to a read-only count
 * throws gx::Error.
 */
#include <gtest/gtest.h>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/tile/GxTilemap.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"

using namespace gx;

TEST(GxTilemapFields, CellsAndSizeByName) {
    test::GameHarness harness;
    auto map = gx::make<GxTilemap>();
    map->widthInTiles = 3;
    map->heightInTiles = 2;
    map->loadMap(std::vector<int32_t>{0, 1, 2, 3, 0, 1}, GxG::bitmap->create(4 * 32, 32, 0xff808080), 32, 32);

    EXPECT_EQ(map->getField("widthInTiles").asInt(), 3);
    EXPECT_EQ(map->getField("totalTiles").asInt(), 6);
    EXPECT_EQ(map->callMethod("getTile", {Dynamic(2), Dynamic(0)}).asInt(), 2);
    EXPECT_TRUE(map->callMethod("setTile", {Dynamic(1), Dynamic(1), Dynamic(3)}).asBool());
    EXPECT_EQ(map->getTile(1, 1), 3);
    EXPECT_TRUE(map->callMethod("setTile", {Dynamic(0), Dynamic(0), Dynamic(2), Dynamic(false)}).asBool());
    EXPECT_EQ(map->getTile(0, 0), 2);
    // Outside the grid: refused, as through the operations themselves.
    EXPECT_FALSE(map->callMethod("setTile", {Dynamic(3), Dynamic(0), Dynamic(1)}).asBool());
    EXPECT_EQ(map->callMethod("getTile", {Dynamic(-1), Dynamic(0)}).asInt(), 0);
    // Only a wrong argument count throws; the out-of-range calls above just return false or 0.
    EXPECT_THROW(map->callMethod("getTile", {Dynamic(1)}), gx::Error);
    // totalTiles comes from the grid size (3 * 2 = 6), so setting it by name is an error.
    EXPECT_THROW(map->setField("totalTiles", Dynamic(3)), gx::Error);
    // Inherited fields stay reachable.
    map->setField("x", Dynamic(10.0));
    EXPECT_EQ(map->x, 10);
}
