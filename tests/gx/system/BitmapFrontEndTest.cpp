/*
 * Tests the bitmap cache front end: key formats for solid graphics and unique keys, shared entries
 * by asset path, bitmap or registered class, errors for missing assets, spaced frame copies,
 * use-count removal and reloading of dumped entries. Each test gets a fresh GxG setup, an emptied
 * platform cache and a byte source served from the fixture's asset map.
 */
#include <gtest/gtest.h>

#include <map>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"

using namespace gx;
using platform::BitmapData;

namespace {

// A registry with a fresh cache and an asset source that counts its reads.
class BitmapFrontEndTest : public ::testing::Test {
protected:
    // The byte source is set before any asset is added so every read goes through the counting
    // lambda.
    void SetUp() override {
        GxG::staticSetup();
        cache = GxG::bitmap;
        platform::BitmapAssets::clearCache();
        // Ids not in the map return nullopt and are not counted, so reads holds only successful
        // loads.
        platform::BitmapAssets::setByteSource([this](const std::string& id) -> std::optional<std::vector<uint8_t>> {
            auto it = assets.find(id);
            if (it == assets.end()) return std::nullopt;
            ++reads[id];
            return it->second;
        });
        // A 64 by 32 picture of one colour whose bottom-right pixel alone is white, which lets the
        // spacing test find the last pixel of the last frame.
        BitmapData pic(64, 32, true, 0xFF112233);
        pic.setPixel32(63, 31, 0xFFFFFFFF);
        assets["img/sheet.png"] = pic.encodePNG();
    }
    void TearDown() override {
        platform::BitmapAssets::setByteSource(nullptr);
        platform::BitmapAssets::clearCache();
        GxG::staticSetup();
    }
    // The front end under test, taken from GxG after staticSetup.
    Ref<BitmapFrontEnd> cache;
    // Encoded asset bytes by id, served by the byte source.
    std::map<std::string, std::vector<uint8_t>> assets;
    // Successful reads per asset id, used to show a shared entry is loaded once.
    std::map<std::string, int> reads;
};

} // namespace

TEST_F(BitmapFrontEndTest, SolidGraphicsKeysAndUniqueKeys) {
    auto white = cache->create(16, 16, 0xFFFFFFFF);
    // The colour goes into the key as a signed 32-bit value, so 0xFFFFFFFF reads -1.
    EXPECT_EQ(*white->key, "16x16:-1");
    EXPECT_EQ(cache->create(16, 16, 0xFFFFFFFF), white);
    auto unique = cache->create(16, 16, 0xFFFFFFFF, true);
    EXPECT_EQ(*unique->key, "16x16:-10"); // the counter follows without a separator
    EXPECT_NE(unique, white);
    // ... which is also the plain key of the colour that reads -10.
    EXPECT_EQ(cache->create(16, 16, 0xFFFFFFF6), unique);
    // 0xFF000000 read as signed is -16777216.
    EXPECT_EQ(*cache->create(2, 2, 0xFF000000)->key, "2x2:-16777216");
    EXPECT_EQ(cache->getUniqueKey("free"), "free");
    // With no base given the unique key starts from pixels.
    EXPECT_EQ(cache->getUniqueKey(), "pixels");
    EXPECT_EQ(*cache->create(1, 1, 0, false, std::string("mine"))->key, "mine");
    EXPECT_EQ(cache->create(5, 5, 0, true, std::string("mine")), cache->get("mine")); // a given key stays
}

// Entries are shared by key: asset path, generated bitmap key or class name.
TEST_F(BitmapFrontEndTest, SourcesShareEntriesByKey) {
    auto a = cache->add(std::string("img/sheet.png"));
    ASSERT_TRUE(a);
    EXPECT_EQ(cache->add(std::string("img/sheet.png")), a);
    // The second add reuses the entry, so the asset is read only once.
    EXPECT_EQ(reads["img/sheet.png"], 1);
    EXPECT_EQ(*a->assetsKey, "img/sheet.png");
    // A bitmap added under a key already cached returns the existing entry and leaves its pixels
    // alone.
    EXPECT_EQ(cache->add(std::make_shared<BitmapData>(1, 1), true, std::string("img/sheet.png")), a);

    auto bmp = std::make_shared<BitmapData>(4, 4);
    auto byBitmap = cache->add(bmp);
    EXPECT_EQ(*byBitmap->key, "pixels");
    EXPECT_EQ(byBitmap->bitmap, bmp); // shared, not copied
    EXPECT_EQ(cache->add(bmp), byBitmap);
    // A second bitmap with no key of its own gets the counter appended to pixels, giving pixels0.
    EXPECT_EQ(*cache->add(std::make_shared<BitmapData>(4, 4))->key, "pixels0");
    // An entry made from a bare bitmap has no asset to reload from, so it cannot be dumped.
    EXPECT_FALSE(byBitmap->canBeDumped());
    EXPECT_EQ(cache->add(a), a); // an entry is its own graphic
    EXPECT_EQ(*cache->getCacheKeyFor(bmp), "pixels");

    auto cls = platform::BitmapAssets::registerClass("game.assets.Star",
                                                     [](int32_t, int32_t) { return std::make_shared<BitmapData>(3, 3); });
    auto byClass = cache->add(cls);
    EXPECT_EQ(*byClass->key, "game.assets.Star");
    EXPECT_EQ(byClass->assetsClass, cls);
    auto uniqueCopy = cache->add(cls, true);
    // A unique copy of a class entry takes a numbered key and does not keep the class.
    EXPECT_EQ(*uniqueCopy->key, "game.assets.Star0");
    EXPECT_FALSE(uniqueCopy->assetsClass);
    // An empty source stores nothing and yields nullptr.
    EXPECT_EQ(cache->add(GraphicSource()), nullptr);
}

TEST_F(BitmapFrontEndTest, MissingAssetIsAnErrorNamingItAndStoresNothing) {
    try {
        cache->add(std::string("img/nothere.png"));
        FAIL() << "no error";
    } catch (const gx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("img/nothere.png"), std::string::npos);
    }
    // The failed load leaves no entry under the missing path.
    EXPECT_FALSE(cache->checkCache("img/nothere.png"));
}

// The copy is the source size plus frame count times spacing: 4 by 2 frames of 16 with 1 pixel
// gaps make 64+4=68 by 32+2=34.
TEST_F(BitmapFrontEndTest, SpacingCopyLaysFramesOutWithGaps) {
    auto spaced = cache->addWithSpaces(std::string("img/sheet.png"), 16, 16);
    EXPECT_EQ(*spaced->key, "img/sheet.pngFrameSize:16_16_Spacing:1_1");
    ASSERT_EQ(spaced->bitmap->width(), 68);
    ASSERT_EQ(spaced->bitmap->height(), 34);
    EXPECT_EQ(spaced->bitmap->getPixel32(16, 0), 0u);       // gap column
    // Frame (1,1) starts at 1*17=17 on both axes, and frame (3,1) at x 51, y 17.
    EXPECT_EQ(spaced->bitmap->getPixel32(17, 17), 0xFF112233u);
    EXPECT_EQ(spaced->bitmap->getPixel32(51 + 15, 17 + 15), 0xFFFFFFFFu); // last frame, last pixel
    EXPECT_EQ(spaced->bitmap->getPixel32(67, 33), 0u);

    auto tall = std::make_shared<BitmapData>(64, 40, true, 0xFF00FF00);
    // A frame width of 0 takes the whole width, so one 64-wide frame gives 64+1=65.
    auto column = cache->addWithSpaces(tall, 0, 16, 1, 1, false, std::string("column"));
    EXPECT_EQ(column->bitmap->width(), 65);
    EXPECT_EQ(column->bitmap->height(), 42);
    // 40 rows hold two whole 16-row frames, so the height is 40+2=42 but only rows 0 to 32 are
    // copied, leaving rows 34 to 41 clear.
    EXPECT_EQ(column->bitmap->getPixel32(0, 33), 0u); // the last 8 source rows are not copied
    EXPECT_EQ(column->bitmap->getPixel32(0, 17), 0xFF00FF00u);
}

// An entry leaves the cache and is destroyed when its use count drops to 0, unless it is
// persistent or destroyOnNoUse is off.
TEST_F(BitmapFrontEndTest, UseCountsRemoveEntriesWhenTheLastUserLetsGo) {
    auto a = cache->create(1, 1, 1), b = cache->create(1, 1, 2);
    // A user moves from a to b: b goes up first, then a down.
    a->set_useCount(a->useCount() + 1);
    b->set_useCount(b->useCount() + 1);
    a->set_useCount(a->useCount() - 1);
    EXPECT_TRUE(cache->checkCache("1x1:2"));
    EXPECT_FALSE(cache->checkCache("1x1:1"));
    // Destroying clears the key and the bitmap and sets the count to 0.
    EXPECT_FALSE(a->key.has_value());
    EXPECT_FALSE(a->bitmap);
    EXPECT_EQ(a->useCount(), 0);
    a->set_useCount(-1); // a destroyed entry asks for nothing

    auto kept = cache->create(1, 1, 3);
    kept->persist = true;
    kept->set_useCount(0);
    auto sticky = cache->create(1, 1, 4);
    sticky->set_destroyOnNoUse(false);
    // Neither persist nor destroyOnNoUse off lets a count of 0 remove the entry.
    sticky->set_useCount(0);
    EXPECT_TRUE(cache->checkCache("1x1:3"));
    EXPECT_TRUE(cache->checkCache("1x1:4"));
    auto used = cache->create(1, 1, 5);
    used->set_useCount(1);
    used->set_destroyOnNoUse(true);
    EXPECT_TRUE(cache->checkCache("1x1:5"));
    sticky->set_destroyOnNoUse(true);
    // Turning destroyOnNoUse back on removes an entry whose count is already 0 at once.
    EXPECT_FALSE(cache->checkCache("1x1:4"));

    cache->create(1, 1, 6);
    cache->clearUnused(); // count 0 goes; the used and the persistent stay
    EXPECT_FALSE(cache->checkCache("1x1:6"));
    EXPECT_TRUE(cache->checkCache("1x1:5"));
    EXPECT_TRUE(cache->checkCache("1x1:3"));

    auto white = cache->whitePixel();
    cache->clearCache(); // whatever the counts
    EXPECT_FALSE(cache->checkCache("1x1:5"));
    EXPECT_TRUE(cache->checkCache("1x1:3"));
    // The white pixel survives clearCache and is not stored under the key whitePixel.
    EXPECT_EQ(cache->whitePixel(), white);
    EXPECT_FALSE(cache->checkCache("whitePixel"));
    auto tiles = white->get_tilesheet()->tileSheet;
    EXPECT_EQ(tiles->numTiles, 1);
    EXPECT_EQ(tiles->getTileRect(0), platform::Rectangle(0, 0, 1, 1));
}

// get_tilesheet returns the same data each time, and its tile ids survive a dump and reload.
TEST_F(BitmapFrontEndTest, DumpedEntryReloadsAndKeepsTileIds) {
    auto entry = cache->add(std::string("img/sheet.png"));
    auto data = entry->get_tilesheet();
    EXPECT_EQ(entry->get_tilesheet(), data);
    platform::Point c(8, 8);
    data->addTileRect(platform::Rectangle(0, 0, 16, 16), &c);
    data->addTileRect(platform::Rectangle(16, 0, 16, 16), &c);
    auto old = entry->bitmap;
    entry->dump();
    EXPECT_TRUE(entry->isDumped);
    cache->onContext();
    // onContext reloads the asset's pixels into a new bitmap, and the tile sheet is pointed at it
    // with its tiles kept.
    EXPECT_TRUE(entry->isDumped); // fresh pixels, still dumped
    EXPECT_NE(entry->bitmap, old);
    EXPECT_EQ(data->tileSheet->bitmap(), entry->bitmap);
    EXPECT_EQ(data->tileSheet->platform::Tilesheet::numTiles(), 2);
    // Adding a rectangle already present returns its existing id, here 1.
    EXPECT_EQ(data->addTileRect(platform::Rectangle(16, 0, 16, 16), &c), 1);

    auto plain = cache->create(2, 2, 0);
    // An entry made with create has no source, so dump leaves it loaded.
    plain->dump(); // nothing to reload it from
    EXPECT_FALSE(plain->isDumped);
}
