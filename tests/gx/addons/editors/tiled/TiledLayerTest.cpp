/*
 * Checks how a TiledLayer decodes its cell data: base64 text with leading whitespace, optional
 * zlib inflation, csv text, and the errors for truncated or wrongly encoded data. mapWithLayer
 * wraps a 3 x 2 layer in a map so that cells resolve either against the fixture tile sets or
 * against none.
 */
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledLayer.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "platform/data/EOFError.h"

using namespace gx;
using namespace tiled_test;

namespace {
// With withSets false the map has no tile sets, and the tests expect every cell then to resolve to
// 0.
Ref<TiledMap> mapWithLayer(const std::string& data, bool withSets = true) {
    return gx::make<TiledMap>(doc(R"(<map width="3" height="2" tilewidth="32" tileheight="32">)" +
                                  (withSets ? levelTilesets() : std::string()) +
                                  R"(<layer name="l" width="3" height="2">)" + data + "</layer></map>"));
}
} // namespace

TEST(TiledLayer, Base64DecoderMatchesStandardDecodingOnCleanText) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
    // Lengths 0 to 5 cover empty input and each remainder of length mod 3 twice, while 39 and 40
    // repeat remainders 0 and 1 on longer input.
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 39u, 40u}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(TiledLayer::base64ToByteArray(base64(part))->data(), part) << n;
        // The second form checks that a leading newline and spaces before the base64 text are
        // skipped.
        EXPECT_EQ(TiledLayer::base64ToByteArray("\n   " + base64(part))->data(), part) << n;
    }
    // Trailing characters short of a group are ignored.
    EXPECT_EQ(TiledLayer::base64ToByteArray("AQID" "AQ")->data(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(TiledLayer, CellsResolveAgainstTheTileSets) {
    const std::string cells = cells64({1, 2, 3, 4});
    auto owned = mapWithLayer("<data encoding=\"base64\">\n   " + cells + "\n  </data>");
    // The fixture sets own gids 1 to 387, so cells 1 to 4 resolve to themselves.
    EXPECT_EQ(owned->layers[0]->tileArray(), (std::vector<int32_t>{1, 2, 3, 4}));
    auto bare = mapWithLayer("<data encoding=\"base64\">" + cells + "</data>", false);
    EXPECT_EQ(bare->layers[0]->tileArray(), (std::vector<int32_t>{0, 0, 0, 0}));

    // A zlib layer inflates to the same cells; reading twice decodes once.
    auto zipped = mapWithLayer("<data encoding=\"base64\" compression=\"zlib\">" + cells64({1, 2, 3, 4}, true) + "</data>");
    auto& layer = *zipped->layers[0];
    const auto* first = &layer.tileArray();
    EXPECT_EQ(*first, (std::vector<int32_t>{1, 2, 3, 4}));
    // The same address on the second call shows tileArray returns a stored vector instead of
    // decoding again, and tiles holds one entry per cell.
    EXPECT_EQ(&layer.tileArray(), first);
    EXPECT_EQ(layer.tiles.size(), 4u);
}

TEST(TiledLayer, ATruncatedLayerFailsTheSameWayOnEveryRead) {
    // Ten bytes hold two full 4-byte cells and two stray bytes, so reading the third cell runs out
    // of input.
    auto map = mapWithLayer("<data encoding=\"base64\">" + base64({1, 0, 0, 0, 2, 0, 0, 0, 3, 0}) + "</data>");
    auto& layer = *map->layers[0];
    EXPECT_THROW(layer.tileArray(), platform::EOFError);
    // The repeated throw and the empty tiles show a failed decode keeps no partial cells and fails
    // identically when retried.
    EXPECT_THROW(layer.tileArray(), platform::EOFError);
    EXPECT_TRUE(layer.tiles.empty());
}

TEST(TiledLayer, CsvTextAndCsvResolution) {
    auto map = mapWithLayer("<data encoding=\"csv\">\n1,2,\n3,4\n</data>");
    auto& layer = *map->layers[0];
    // csvData returns the element text unchanged, including its leading and trailing newlines.
    EXPECT_EQ(layer.csvData(), "\n1,2,\n3,4\n");
    // Each resolved value is followed by a comma and each input line ends with a newline, so the
    // last row "3,4" gains a trailing comma.
    EXPECT_EQ(layer.resolveCsvTiles("1,2,\n3,4"), "1,2,\n3,4,\n");
    // "x" and 999, which lies past every tile set, both resolve to 0, and the trailing newline
    // leaves an empty line.
    EXPECT_EQ(layer.resolveCsvTiles("x,999\n"), "0,0,\n\n");
    // Flip flags written in decimal survive into the decoded tile.
    EXPECT_EQ(layer.resolveCsvTiles("2147483650"), "2,\n");
    ASSERT_TRUE(layer.tiles.back());
    EXPECT_TRUE(layer.tiles.back()->isFlipHorizontally);
    auto b64 = mapWithLayer("<data encoding=\"base64\">AQAAAA==</data>");
    // csvData throws for a layer whose data is base64-encoded.
    EXPECT_EQ(errorOf([&] { b64->layers[0]->csvData(); }), "Must use CSV encoding in order to get CSV data.");
}

TEST(TiledLayer, AttributesAndVisibility) {
    struct Case { const char* attrs; bool visible; double opacity; int32_t x; };
    // Only visible="0" hides a layer here; "no" and "false" leave it visible, and absent opacity
    // and x default to 1 and 0.
    const Case cases[] = {
        {"", true, 1, 0}, {R"(visible="0")", false, 1, 0}, {R"(visible="no" opacity="0.25" x="4")", true, 0.25, 4},
        {R"(visible="false")", true, 1, 0},
    };
    for (const auto& c : cases) {
        auto map = gx::make<TiledMap>(doc(std::string(R"(<map width="1" height="1" tilewidth="1" tileheight="1"><layer name="l" width="1" height="1" )") +
                                          c.attrs + "><data encoding=\"base64\">AQAAAA==</data></layer></map>"));
        auto& l = *map->layers[0];
        EXPECT_EQ(l.visible, c.visible) << c.attrs;
        EXPECT_EQ(l.opacity, c.opacity) << c.attrs;
        EXPECT_EQ(l.x, c.x) << c.attrs;
    }
}
