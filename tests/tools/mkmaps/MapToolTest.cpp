/*
 * Tests the map tool: its parse of text layouts and their faults, its search for top columns that
 * cannot walk down to the bottom, its base64, and the Tiled XML it writes, which is read back
 * through the engine's TiledMap reader. The stage tests load the six shipped layouts from
 * content/maps. The routes test also compares against the .routes files the build wrote into
 * GX_MAPS_DIR, so it fails when content and built output disagree. errorOf turns one parse into
 * its error text for the fault table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MapLayout.h"
#include "MapWriter.h"
#include "gx/addons/editors/tiled/TiledLayer.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "platform/data/XmlDocument.h"

namespace {

std::string layoutDir() { return std::string(GX_SOURCE_DIR) + "/content/maps/"; }

// Returns the LayoutError's message, or an empty string when the text parses. The file name is
// fixed, so every expected message starts with "level_9.txt".
std::string errorOf(const std::string& text) {
    try {
        mkmaps::parseLayout(text, "level_9", "level_9.txt");
    } catch (const mkmaps::LayoutError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(MapTool, RefusesMalformedLayoutsNamingTheLine) {
    // A valid layer order; each row that follows is its index, then 12 cells.
    const std::string head = "layers: background collidable locatable\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {head + " 0 ............\n 2 ............\n", "level_9.txt:3: row 2 out of order"},
        {head + " 0 ...........\n", "level_9.txt:2: row 0 has 11 cells"},
        {head + " 0 .....x......\n", "level_9.txt:2: row 0 holds a cell other than"},
        {"layers: background collidable\n 0 ............\n", "level_9.txt:1: the layers must be"},
        {"layers: collidable background locatable\n", "level_9.txt:1: the picture layer"},
        {" 0 ............\n", "level_9.txt: no \"layers:\" line"},
        {head, "level_9.txt: no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A prefix test: an accepted layout gives "", where rfind finds nothing and returns npos,
        // so the case fails. errorOf runs a second time only to print the text.
        EXPECT_EQ(errorOf(c.text).rfind(c.error, 0), 0u) << errorOf(c.text);
    }
}

TEST(MapTool, FindsTopColumnsThatCannotReachTheBottom) {
    // Row 1 is open in columns 0 to 5 and row 2 only in column 5, so every top column can walk
    // along and down through that one cell.
    auto open = mkmaps::parseLayout(
        "layers: background collidable locatable\n 0 ............\n 1 ......######\n 2 #####.######\n", "level_9", "t");
    EXPECT_EQ(mkmaps::unreachableColumns(open), (std::vector<int>{}));  // everyone finds the one gap
    // The only way down is a diagonal squeezed between two blocked cells.
    auto squeezed = mkmaps::parseLayout(
        "layers: background collidable locatable\n 0 ............\n 1 ......######\n 2 ######......\n", "level_9", "t");
    // The diagonal from (5,1) to (6,2) passes between blocked (6,1) and (5,2). All 12 columns
    // count as unreachable, so such a corner cut is not taken as a way down.
    EXPECT_EQ(mkmaps::unreachableColumns(squeezed).size(), 12u);
    auto shut = mkmaps::parseLayout(
        "layers: background collidable locatable\n 0 ............\n 1 ############\n", "level_9", "t");
    // A full blocked row closes every column, and they are listed in column order.
    EXPECT_EQ(mkmaps::unreachableColumns(shut), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // A pocket: columns 0 and 1 are closed in by row 1 and the wall beside them.
    auto pocket = mkmaps::parseLayout(
        "layers: background collidable locatable\n 0 ..#.........\n 1 ###.........\n", "level_9", "t");
    // Column 2 is blocked at the top itself and is not listed, so only open top cells are
    // reported.
    EXPECT_EQ(mkmaps::unreachableColumns(pocket), (std::vector<int>{0, 1}));
}

// The standard alphabet with '=' padding: 1 byte gives 2 characters and "==", 2 give 3 and "=", 3
// give 4 with none.
TEST(MapTool, Base64) {
    EXPECT_EQ(mkmaps::base64(""), "");
    EXPECT_EQ(mkmaps::base64("f"), "Zg==");
    EXPECT_EQ(mkmaps::base64("fo"), "Zm8=");
    EXPECT_EQ(mkmaps::base64("foo"), "Zm9v");
    // The length 3 keeps the NUL byte in the string. 0xFF 0x00 0x80 encodes to "/wCA".
    EXPECT_EQ(mkmaps::base64(std::string("\xff\x00\x80", 3)), "/wCA");
}

TEST(MapTool, WrittenMapsReadBackThroughTheMapReader) {
    struct Stage {
        // rows is the map height; placeable and blocked count the cells of those layers; layers is
        // the expected layer order; mapProperty says whether the map itself has a "tileset"
        // property.
        int n, rows, placeable, blocked;
        std::vector<std::string> layers;
        bool mapProperty;
    };
    const std::vector<Stage> stages = {
        {1, 30, 135, 46, {"background", "locatable", "collidable"}, true},
        {2, 25, 95, 63, {"background", "collidable", "locatable"}, false},
        {3, 27, 82, 49, {"background", "locatable", "collidable"}, false},
        {4, 30, 135, 62, {"background", "collidable", "locatable"}, false},
        {5, 32, 130, 71, {"background", "collidable", "locatable"}, true},
        {6, 40, 150, 77, {"background", "collidable", "locatable"}, true},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.n);
        auto layout = mkmaps::readLayout(layoutDir() + "level_" + std::to_string(s.n) + ".txt");
        EXPECT_TRUE(mkmaps::unreachableColumns(layout).empty());
        const std::string xml = mkmaps::writeMapXml(layout);
        // find("</data>") + 7 is just past the closing tag, so the first newline after "<data"
        // must come there.
        EXPECT_EQ(xml.find("\n", xml.find("<data")) , xml.find("</data>") + 7);  // no break inside the data

        auto map = gx::make<gx::TiledMap>(platform::XmlDocument::parse(xml));
        EXPECT_EQ(map->width, 12);
        EXPECT_EQ(map->height, s.rows);
        EXPECT_EQ(map->properties->get("tileset").has_value(), s.mapProperty);
        auto rules = map->getTileSet("ruletiles32");
        ASSERT_TRUE(rules);
        // The background tileset takes gids 1 to 12·rows, one tile per cell, so the rule tiles
        // start right after. For stage 1 that is 12·30 + 1 = 361.
        EXPECT_EQ(rules->firstGID, 12 * s.rows + 1);
        EXPECT_EQ(rules->numTiles, 3);
        EXPECT_EQ(map->getTileSet("background")->numTiles, 12 * s.rows);

        ASSERT_EQ(map->layers.size(), 3u);
        std::vector<std::string> names;
        for (const auto& l : map->layers) names.push_back(l->name);
        EXPECT_EQ(names, s.layers);
        auto background = map->getLayer("background");
        EXPECT_EQ(background->properties->get("tileset"), std::optional<std::string>("background"));
        const auto& bg = background->tileArray();
        ASSERT_EQ(bg.size(), static_cast<size_t>(12 * s.rows));
        // Cell i shows background tile i + 1, so each cell has its own picture tile in row-major
        // order.
        for (size_t i = 0; i < bg.size(); ++i) ASSERT_EQ(bg[i], static_cast<int32_t>(i + 1));

        const auto& blocked = map->getLayer("collidable")->tileArray();
        const auto& placeable = map->getLayer("locatable")->tileArray();
        int nb = 0, np = 0;
        for (size_t i = 0; i < blocked.size(); ++i) {
            // Blocked cells use the first rule tile and placeable cells the second. No cell is
            // both.
            EXPECT_TRUE(blocked[i] == 0 || blocked[i] == rules->firstGID);
            EXPECT_TRUE(placeable[i] == 0 || placeable[i] == rules->firstGID + 1);
            EXPECT_FALSE(blocked[i] && placeable[i]);
            nb += blocked[i] != 0;
            np += placeable[i] != 0;
        }
        EXPECT_EQ(nb, s.blocked);
        EXPECT_EQ(np, s.placeable);
        // Rows 0 and 1 are open everywhere: enemies enter there.
        for (size_t i = 0; i < 24; ++i) EXPECT_EQ(blocked[i] + placeable[i], 0);
    }
}

// The routes the stage pictures paint as roads: the path finder's walk
// from each top column, written by the map tool and read back unchanged.
TEST(MapTool, RoutesFromEveryTopColumnAreWrittenForTheStagePictures) {
    // Each route starts at its own top column and ends at y equal to the height, one row below the
    // map.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        auto layout = mkmaps::readLayout(layoutDir() + "level_" + std::to_string(n) + ".txt");
        const auto routes = mkmaps::topRoutes(layout);
        ASSERT_EQ(routes.size(), 12u);
        for (int x = 0; x < 12; ++x) {
            const auto& r = routes[static_cast<size_t>(x)];
            ASSERT_FALSE(r.empty()) << x;
            EXPECT_EQ(r.front(), std::make_pair(x, 0));
            EXPECT_EQ(r.back().second, layout.height());  // walks off the bottom
            for (size_t i = 0; i < r.size(); ++i) {
                // The last cell lies below the map, so the layout is asked only about cells inside
                // it.
                if (r[i].second < layout.height()) {
                    EXPECT_FALSE(layout.blocked(r[i].first, r[i].second)) << x;
                }
                if (i == 0) continue;
                // A step moves at most one column and one row, so diagonal steps count as
                // adjacent.
                EXPECT_LE(std::abs(r[i].first - r[i - 1].first), 1) << x;
                EXPECT_LE(std::abs(r[i].second - r[i - 1].second), 1) << x;
            }
        }
        const std::string text = mkmaps::routesText(routes);
        EXPECT_EQ(mkmaps::parseRoutes(text, "r"), routes);
        // What the build wrote is what the path finder finds now.
        std::ifstream written(std::string(GX_MAPS_DIR) + "/level_" + std::to_string(n) + ".routes", std::ios::binary);
        ASSERT_TRUE(written);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()), text);
    }
    // A damaged routes file is refused with its line.
    const std::string twelve = [] {
        std::string t;
        // One route per top column, e.g. "0,0 0,1", which parses to 12 routes.
        for (int x = 0; x < 12; ++x) t += std::to_string(x) + ",0 " + std::to_string(x) + ",1\n";
        return t;
    }();
    EXPECT_EQ(mkmaps::parseRoutes(twelve, "r").size(), 12u);
    // Each damaged text replaces or drops the first route: x = 12 is outside the 12 columns, ';'
    // is no separator, a trailing 'x' spoils the number, and a dropped line leaves 11 routes.
    // Messages are compared whole.
    const std::pair<std::string, std::string> bad[] = {
        {"0,0 12,1\n" + twelve.substr(twelve.find('\n') + 1), "r:1: \"12,1\" is not a cell x,y"},
        {"0,0 0;1\n" + twelve.substr(twelve.find('\n') + 1), "r:1: \"0;1\" is not a cell x,y"},
        {"0,0 0,1x\n" + twelve.substr(twelve.find('\n') + 1), "r:1: \"0,1x\" is not a cell x,y"},
        {twelve.substr(twelve.find('\n') + 1), "r: 11 routes, not one per top column (12)"},
    };
    for (const auto& [text, message] : bad) {
        try {
            mkmaps::parseRoutes(text, "r");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const mkmaps::LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}
