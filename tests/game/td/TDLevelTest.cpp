/*
 * Tests TDLevel against the six stage maps loaded by BattleAssets and against malformed map XML.
 * Each level reads a 12-column tiled map whose row count and starting money depend on the stage.
 * It exposes a drawn background group plus collidable and locatable layers. It answers where a
 * weapon may be placed and which cells lie in power or defence boost areas. Routes run from a top
 * cell to the row below the field through unblocked cells. After destroy, each tilemap has gone
 * once and the level still answers queries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleAssets.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxError.h"
#include "platform/data/XmlDocument.h"
#include "support/GameHarness.h"
#include "support/ErrorText.h"

using namespace game;

namespace {

// Counts the cells of the 12-column field for which the given TDLevel predicate holds, adding each
// bool as 0 or 1.
int countCells(const TDLevel& level, bool (TDLevel::*query)(int32_t, int32_t) const) {
    int n = 0;
    for (int y = 0; y < level.getLevelHeight(); ++y)
        for (int x = 0; x < 12; ++x) n += (level.*query)(x, y);
    return n;
}

} // namespace

TEST(TDLevel, RealMapsSizesMoneyAndPlacementMarkers) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    struct S {
        const char* id;
        int rows, money, placeable, blocked;
    };
    // Per stage: row count, starting money, placeable cells and blocked cells, as read from the
    // stage maps.
    for (const S& s : {S{"1", 30, 60000, 135, 46}, S{"2", 25, 60000, 95, 63}, S{"3", 27, 60000, 82, 49},
                       S{"4", 30, 60000, 135, 62}, S{"5", 32, 60000, 130, 71}, S{"6", 40, 120000, 150, 77}}) {
        SCOPED_TRACE(s.id);
        TDLevel level(s.id);
        EXPECT_EQ(level.getLevelHeight(), s.rows);
        // Tiles are 32 pixels square, so 12 columns give 384 pixels and stage 1's 30 rows give
        // 960.
        EXPECT_EQ(level.getFullHeight(), s.rows * 32);
        EXPECT_EQ(level.getFullWidth(), 384);
        EXPECT_EQ(level.getInitialMoney(), s.money);
        EXPECT_EQ(countCells(level, &TDLevel::isLocatabletile), s.placeable);
        auto map = level.getLevelMap();
        EXPECT_EQ(map->getBackGroundTiles()->length, 1);
        // Only one background tilemap and the rule layers are built; there is no base tile map.
        EXPECT_FALSE(map->getBaseTileMap());
        int blocked = 0;
        for (int y = 0; y < s.rows; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool b = map->getCollidableTileMap()->getTile(x, y) != 0;
                blocked += b;
                if (b) {
                    // A blocked cell is never placeable, so the placeable and blocked counts never
                    // overlap.
                    EXPECT_FALSE(level.isLocatabletile(x, y)) << x << "," << y;
                }
            }
        EXPECT_EQ(blocked, s.blocked);
        // The drawn layer shows the stage picture in reading order.
        auto bg = gx::cast<gx::GxTilemap>(map->getBackGroundTiles()->members[0]);
        EXPECT_EQ(bg->getTile(0, 0), 1);
        // Tile ids count 1, 2, 3 across each row, so the last cell of a 30-row map holds 12*30 =
        // 360.
        EXPECT_EQ(bg->getTile(11, s.rows - 1), 12 * s.rows);
        EXPECT_EQ(bg->height, s.rows * 32);
        level.destroy();
    }
}

TEST(TDLevel, EveryTopColumnOfEveryMapReachesTheBottom) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    for (const std::string id : {"1", "2", "3", "4", "5", "6"}) {
        TDLevel level(id);
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE("stage " + id + " column " + std::to_string(x));
            // The false argument asks for cell centres only, with no corner points.
            auto route = level.findPath(x, 0, x, false);
            ASSERT_GE(route.size(), 3u);
            EXPECT_EQ(route.back()->y, level.getFullHeight() + 16);  // the row below the field
            // Both ends are skipped: the last point lies outside the map, and the first is the
            // spawn cell, which the search leaves even when it is blocked.
            for (size_t i = 1; i + 1 < route.size(); ++i) {
                // Centres divide back to cells, for example 144/32 = 4.
                int cx = static_cast<int>(route[i]->x) / 32, cy = static_cast<int>(route[i]->y) / 32;
                EXPECT_EQ(level.getLevelMap()->getCollidableTileMap()->getTile(cx, cy), 0) << cx << "," << cy;
            }
        }
        level.destroy();
    }
}

TEST(TDLevel, FindPathLeadsWithTheSpawnCell) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    TDLevel level("1");
    auto route = level.findPath(4, 0, 4, false);
    ASSERT_GE(route.size(), 2u);
    // The route starts with the spawn cell's centre, 4*32+16 = 144 by 16, then the search's own
    // start, the same cell, so the first point appears twice.
    EXPECT_EQ(route[0]->x, 144);
    EXPECT_EQ(route[0]->y, 16);
    EXPECT_EQ(route[1]->x, 144);
    EXPECT_EQ(route[1]->y, 16);
    // The last point is the centre of row 30, one below stage 1's rows 0 to 29.
    EXPECT_EQ(route.back()->y, 30 * 32 + 16);
    // An enemy above the field: its own cell first, the search still from row 0.
    auto above = level.findPath(4, -5, 4, false);
    EXPECT_EQ(above[0]->y, -5 * 32 + 16);
    EXPECT_EQ(above[1]->y, 16);
    EXPECT_EQ(above.size(), route.size());
}

TEST(TDLevel, TakenCellsAndBoostAreas) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    TDLevel level("1");  // 30 rows
    ASSERT_TRUE(level.isLocatabletile(3, 5));
    // setWeapon marks only its own cell as taken; the neighbouring cells stay placeable.
    level.setWeapon(3, 5);
    EXPECT_FALSE(level.isLocatabletile(3, 5));
    EXPECT_TRUE(level.isLocatabletile(4, 5));
    EXPECT_TRUE(level.isLocatabletile(3, 4));
    EXPECT_FALSE(level.isLocatabletile(0, 0));   // open snow
    EXPECT_FALSE(level.isLocatabletile(9, 4));   // blocked
    EXPECT_FALSE(level.isLocatabletile(-1, 5));  // off the field
    EXPECT_FALSE(level.isLocatabletile(12, 5));
    EXPECT_FALSE(level.isLocatabletile(3, 30));

    // Each boost area is the 3x3 block centred on the given cell, clipped to the field: at (0,0)
    // only 2x2 = 4 cells remain, and at (5,7) all 9, spanning x 4 to 6 and y 6 to 8.
    level.setExtendedDefense(0, 0);
    level.setExtendedPower(5, 7);
    int defence = 0, power = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 12; ++x) {
            defence += level.getExtendedDefense(x, y);
            power += level.getExtendedPower(x, y);
            if (level.getExtendedPower(x, y)) {
                EXPECT_TRUE(x >= 4 && x <= 6 && y >= 6 && y <= 8);
            }
        }
    EXPECT_EQ(defence, 4);
    EXPECT_TRUE(level.getExtendedDefense(1, 1));
    EXPECT_EQ(power, 9);
    // The defence area around (0,0) does not reach (5,7), so the two areas stay apart.
    EXPECT_FALSE(level.getExtendedDefense(5, 7));
    EXPECT_FALSE(level.getExtendedPower(-1, 0));
    EXPECT_FALSE(level.getExtendedPower(0, 30));
    // An area at the bottom-right corner is cut at the edges.
    level.setExtendedPower(11, 29);
    EXPECT_TRUE(level.getExtendedPower(10, 28));
    EXPECT_FALSE(level.getExtendedPower(0, 30));
}

TEST(TDLevel, MalformedMapsAreReportedByName) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    // A minimal 2x1 map with two tile sets; each case adds to it or breaks it to raise one error.
    const std::string head =
        R"(<?xml version="1.0"?><map orientation="orthogonal" width="2" height="1" tilewidth="32" tileheight="32">
<tileset firstgid="1" name="background" tilewidth="32" tileheight="32"><image source="a" width="64" height="32"/></tileset>
<tileset firstgid="3" name="ruletiles32" tilewidth="32" tileheight="32"><image source="r" width="96" height="32"/></tileset>)";
    const std::string two = "AQAAAAIAAAA=";  // ids 1, 2
    const std::string background =
        R"(<layer name="background" width="2" height="1"><properties><property name="tileset" value="background"/></properties><data encoding="base64">)" +
        two + "</data></layer>";
    // Builds a 2x1 rule layer with no tileset property around the given base64 data.
    auto rule = [&](const char* name, const std::string& data) {
        return std::string("<layer name=\"") + name + "\" width=\"2\" height=\"1\"><data encoding=\"base64\">" + data +
               "</data></layer>";
    };
    struct Case {
        std::string xml, error;
    };
    // The cases are: a locatable layer with one cell instead of two, a background naming a tile
    // set the map lacks, no locatable layer, truncated layer data, and XML that fails to parse,
    // whose message is the parser's own with the map name put in front.
    const std::vector<Case> cases = {
        {head + background + rule("collidable", two) + rule("locatable", "AQAAAA==") + "</map>",
         "Level map \"level_1\": layer \"locatable\" holds 1 cells, not 2 x 1"},
        {head +
             R"(<layer name="background" width="2" height="1"><properties><property name="tileset" value="scenery"/></properties><data encoding="base64">)" +
             two + "</data></layer></map>",
         "Level map \"level_1\": layer \"background\" names the tile set \"scenery\", which it lacks"},
        {head + background + rule("collidable", two) + "</map>", "Level map \"level_1\": it has no layer \"locatable\""},
        // A rule layer whose data ends inside its second cell.
        {head + background + rule("collidable", "AQAAAAIA") + rule("locatable", two) + "</map>",
         "Level map \"level_1\": End of file reached: not enough bytes left to read"},
        {"<map", "Level map \"level_1\": " + errorOf([] { platform::XmlDocument::parse("<map"); })},
    };
    for (const auto& c : cases) {
        // Replaces the text asset "level_1", so loading stage "1" reads this case's XML.
        assets.text("level_1", c.xml);
        // errorOf returns the thrown message; each one starts with the map's asset name in quotes.
        EXPECT_EQ(errorOf([] { TDLevel level("1"); }), c.error);
    }
    // Ids outside "1" to "6" fail before any asset is read.
    EXPECT_EQ(errorOf([] { TDLevel level("7"); }), "Unknown stage id \"7\" (stages are \"1\" to \"6\")");
}

TEST(TDLevel, DestroyLetsEachTilemapGoOnce) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    TDLevel level("2");
    auto map = level.getLevelMap();
    auto group = map->getBackGroundTiles();
    auto bg = gx::cast<gx::GxTilemap>(group->members[0]);
    auto locatable = map->getLocatableTileMap();
    // Destroy empties the background group and destroys each tilemap, including the locatable
    // layer.
    level.destroy();
    EXPECT_FALSE(group->membersPresent());
    EXPECT_FALSE(bg->exists());
    EXPECT_FALSE(locatable->exists());
    // Asked after destroy, the level answers harmlessly.
    EXPECT_FALSE(level.isLocatabletile(5, 2));
    // After destroy, setWeapon and a second destroy both run without failing.
    level.setWeapon(5, 2);
    level.destroy();
}
