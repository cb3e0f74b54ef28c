/*
 * Tests TexturePacker atlas loading. It checks parsing of frame records (rotated, trimmed and
 * incomplete) and of damaged JSON, and reading a sheet through an in-memory asset library and the
 * bitmap cache. It also checks frame sets with centres and tile ids, upright bitmaps taken from
 * the sheet, and sprites drawn from atlas frames. The AtlasTest fixture registers a library named
 * "atlas" that holds a generated PNG sheet and its description, so ids like "atlas:sheet.json"
 * resolve to them. sheetPng and sheetJson must agree, since each record's rectangle has to cover
 * the pixels drawn for that picture.
 */
#include <gtest/gtest.h>

#include <map>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/util/GxJson.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "gx/util/loaders/TexturePackerData.h"
#include "platform/assets/Assets.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"

using namespace gx;

namespace {

// Serves asset bytes from a map keyed by id, returning nullopt for an unknown id; text stores a
// string's bytes under an id.
class MemoryLibrary : public platform::AssetLibrary {
public:
    std::map<std::string, std::vector<uint8_t>> items;
    bool exists(const std::string& id) const override { return items.count(id) > 0; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        auto it = items.find(id);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    void text(const std::string& id, const std::string& t) { items[id] = std::vector<uint8_t>(t.begin(), t.end()); }
};

// Builds one frame record as JSON text. The spriteSourceSize w and h are fixed at 1, so only its x
// and y act as the offset in these tests. w and h are the upright size, which the reader swaps for
// a rotated record.
std::string entry(const std::string& name, bool rotated, bool trimmed, int x, int y, int w, int h, int ox, int oy,
                  int sw, int sh) {
    return "{\"filename\":\"" + name + "\",\"rotated\":" + (rotated ? "true" : "false") +
           ",\"trimmed\":" + (trimmed ? "true" : "false") + ",\"frame\":{\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + ",\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) +
           "},\"spriteSourceSize\":{\"x\":" + std::to_string(ox) + ",\"y\":" + std::to_string(oy) +
           ",\"w\":1,\"h\":1},\"sourceSize\":{\"w\":" + std::to_string(sw) + ",\"h\":" + std::to_string(sh) + "}}";
}

// Opaque ARGB values in the form getPixel32 returns, so they compare directly.
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF,
                   YELLOW = 0xFFFFFF00, GREY = 0xFF808080;

// A 32 x 16 sheet with three pictures:
//  "plain.png"   8 x 4 at (0, 0): red over grey
//  "turned.png"  upright 6 x 10 (quadrants red, green / blue, white), stored
//                turned a quarter clockwise as 10 x 6 at (10, 0)
//  "trimmed.png" upright 8 x 8 of which only a 4 x 4 yellow square at (2, 3)
//                is stored, at (22, 0)
std::vector<uint8_t> sheetPng() {
    // The sheet starts fully transparent, which the padding and black-canvas checks rely on.
    platform::BitmapData sheet(32, 16, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) sheet.setPixel32(x, y, y < 2 ? RED : GREY);
    const int W = 6, H = 10;
    for (int uy = 0; uy < H; ++uy)
        for (int ux = 0; ux < W; ++ux) {
            uint32_t c = uy < H / 2 ? (ux < W / 2 ? RED : GREEN) : (ux < W / 2 ? BLUE : WHITE);
            // Upright pixel (ux, uy) goes to (10 + 9 - uy, ux), a quarter turn clockwise. Red (0,
            // 0) lands at (19, 0), blue (0, 9) at (10, 0), and the block spans x 10 to 19 and y 0
            // to 5.
            sheet.setPixel32(10 + (H - 1 - uy), ux, c);
        }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sheet.setPixel32(22 + x, y, YELLOW);
    return sheet.encodePNG();
}

std::string sheetJson() {
    // The arguments are name, rotated, trimmed, frame x, y, w, h, offset x, y and source w, h; the
    // meta block is present but never read.
    return "{\"frames\":[" + entry("plain.png", false, false, 0, 0, 8, 4, 0, 0, 8, 4) + "," +
           entry("turned.png", true, false, 10, 0, 6, 10, 0, 0, 6, 10) + "," +
           entry("trimmed.png", false, true, 22, 0, 4, 4, 2, 3, 8, 8) + "],\"meta\":{\"app\":\"x\"}}";
}

struct AtlasTest : ::testing::Test {
    std::shared_ptr<MemoryLibrary> lib = std::make_shared<MemoryLibrary>();
    void SetUp() override {
        lib->items["sheet"] = sheetPng();
        lib->text("sheet.json", sheetJson());
        // SetUp runs before each test body, so every TEST_F sees the library, and TearDown removes
        // it again.
        platform::Assets::registerLibrary("atlas", lib);
    }
    void TearDown() override { platform::Assets::unregisterLibrary("atlas"); }
};

} // namespace

TEST(AtlasReader, ReadsRecordsTurnedTrimmedAndIncomplete) {
    // The second argument names the description in error messages.
    auto frames = TexturePackerData::parseFrames(
        "{\"frames\":[" + entry("a.png", true, true, 10, 20, 30, 40, 2, 3, 34, 46) + "," +
            entry("a.png", false, true, 10, 20, 30, 40, 2, 3, 34, 46) +
            ",{\"rotated\":1,\"trimmed\":0,\"frame\":{\"x\":1},\"spriteSourceSize\":{},\"sourceSize\":{}}]}",
        "t");
    ASSERT_EQ(frames.size(), 3u);
    struct Want { bool rotated, trimmed; double x, y, w, h; int angle; double ox, oy, sw, sh; bool named; };
    // For a rotated record, w and h are swapped into the stored rectangle (30 x 40 becomes 40 wide
    // and 30 high) and the angle is -90. Flags given as numbers count as booleans, missing numbers
    // read as 0, and a missing filename leaves no name.
    const Want want[] = {
        {true, true, 10, 20, 40, 30, -90, 2, 3, 34, 46, true},
        {false, true, 10, 20, 30, 40, 0, 2, 3, 34, 46, true},
        // numbers for flags, missing numbers and names
        {true, false, 1, 0, 0, 0, -90, 0, 0, 0, 0, false},
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto& f = *frames[i];
        const auto& w = want[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(f.rotated, w.rotated);
        EXPECT_EQ(f.trimmed, w.trimmed);
        EXPECT_EQ(*f.frame, platform::Rectangle(w.x, w.y, w.w, w.h));
        EXPECT_EQ(f.additionalAngle, w.angle);
        EXPECT_EQ(f.offset->x, w.ox);
        EXPECT_EQ(f.offset->y, w.oy);
        EXPECT_EQ(f.sourceSize->x, w.sw);
        EXPECT_EQ(f.sourceSize->y, w.sh);
        EXPECT_EQ(f.name.has_value(), w.named);
    }
    EXPECT_EQ(frames[0]->name.value_or(""), "a.png");
    // destroy empties every owned part, so all four are unset afterwards.
    frames[0]->destroy();
    EXPECT_FALSE(frames[0]->name || frames[0]->frame || frames[0]->offset || frames[0]->sourceSize);
}

TEST(AtlasReader, DamagedDescriptionsNameWhatIsWrong) {
    struct Case { const char* json; const char* says; };
    const Case cases[] = {
        {"{\"frames\":[", "unexpected end"},
        {"{\"frames\":{\"a.png\":{}}}", "not an array"},
        {"[1,2]", "no \"frames\""},
        {"{\"frames\":[{\"frame\":{},\"sourceSize\":{}}]}", "\"spriteSourceSize\""},
        {"{\"frames\":[7]}", "frame 0 is not an object"},
        {"{\"frames\":[]} x", "after the value"},
        {"{\"a\":\"\\ud800\"}", "surrogate"},
        {"", "unexpected end"},
    };
    // Each damaged description must throw an Error whose text names the source, "hero.json", and
    // the specific fault; one that is accepted is reported with its text.
    for (const auto& c : cases) {
        try {
            TexturePackerData::parseFrames(c.json, "hero.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("hero.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    // Deeply nested input must be refused with an Error.
    std::string deep(10000, '[');
    EXPECT_THROW(GxJson::parse(deep), Error);
}

TEST(AtlasReader, JsonValuesKeepTypesAndText) {
    Dynamic v = GxJson::parse(R"({"i": -12, "f": 2.5, "big": 3e10, "s": "a\"\u00e9\ud83c\udf84", "n": null, "b": [true, false]})");
    EXPECT_TRUE(v.get("i").isInt());
    EXPECT_EQ(v.get("i").asInt(), -12);
    EXPECT_EQ(v.get("f").asNumber(), 2.5);
    EXPECT_TRUE(v.get("big").isFloat());
    EXPECT_EQ(v.get("s").asString(), "a\"\xC3\xA9\xF0\x9F\x8E\x84");
    EXPECT_TRUE(v.get("n").isNull());
    EXPECT_EQ(v.get("b").size(), 2u);
    EXPECT_EQ(v.keys(), (std::vector<std::string>{"i", "f", "big", "s", "n", "b"}));
}

TEST_F(AtlasTest, DataReadsOnceThroughTheCacheAndIsSilentWithoutIds) {
    test::GameHarness h;
    // The constructor reads the description and the bitmap at once, and the bitmap is the very
    // object the GxG cache holds under the sheet's id.
    auto data = std::make_shared<TexturePackerData>("atlas:sheet.json", "atlas:sheet");
    ASSERT_EQ(data->frames->size(), 3u);
    ASSERT_TRUE(data->asset);
    EXPECT_EQ(data->asset->width(), 32);
    EXPECT_EQ(GxG::bitmap->get("atlas:sheet")->bitmap, data->asset);
    // Parsing again replaces the frames rather than appending to them.
    data->parseData();
    EXPECT_EQ(data->frames->size(), 3u);

    // With no description id there are no frames and no error, but an id that does not exist
    // throws.
    TexturePackerData none(std::nullopt, "atlas:sheet");
    EXPECT_TRUE(none.frames->empty());
    EXPECT_THROW(TexturePackerData("atlas:missing.json", "atlas:sheet"), Error);

    data->destroy();
    EXPECT_FALSE(data->frames || data->assetName || data->asset);
}

TEST_F(AtlasTest, SheetFramesCarryCentresAndTiles) {
    test::GameHarness h;
    auto data = std::make_shared<TexturePackerData>("atlas:sheet.json", "atlas:sheet");
    auto entry = GxG::bitmap->add(std::string("atlas:sheet"));
    // Asking again returns the same set, so each sheet builds its frames only once.
    auto set = entry->tilesheet()->getTexturePackerFrames(*data);
    ASSERT_EQ(set->frames.size(), 3u);
    EXPECT_EQ(set->name, "atlas:sheet");
    EXPECT_EQ(entry->tilesheet()->getTexturePackerFrames(*data), set);  // one set per sheet

    auto turned = set->framesHash.at("turned.png");
    EXPECT_EQ(turned->type, FrameType::ROTATED);
    EXPECT_EQ(turned->additionalAngle, -90);
    // A rotated frame's centre is half its upright size: 6 x 10 gives (3, 5).
    EXPECT_EQ(turned->center->x, 3);  // upright half width
    EXPECT_EQ(turned->center->y, 5);
    auto trimmed = set->framesHash.at("trimmed.png");
    // A trimmed frame's centre is its offset plus half its stored size: x is 2 + 4 / 2 and y is 3
    // + 4 / 2.
    EXPECT_EQ(trimmed->center->x, 4);  // 4 / 2 + offset 2
    EXPECT_EQ(trimmed->center->y, 5);
    EXPECT_NE(trimmed->tileID, turned->tileID);

    // The upright picture of the turned frame, and the trimmed one padded.
    auto up = turned->getBitmap();
    ASSERT_EQ(up->width(), 6);
    ASSERT_EQ(up->height(), 10);
    EXPECT_EQ(up->getPixel32(0, 0), RED);
    EXPECT_EQ(up->getPixel32(5, 0), GREEN);
    EXPECT_EQ(up->getPixel32(0, 9), BLUE);
    EXPECT_EQ(up->getPixel32(5, 9), WHITE);
    auto padded = trimmed->getBitmap();
    EXPECT_EQ(padded->getPixel32(2, 3), YELLOW);
    EXPECT_EQ(padded->getPixel32(0, 0), 0u);
}

namespace {
struct AtlasScene : GxState {
protected:
    GX_MADE_BY_MAKE;
    AtlasScene() = default;

public:
    // Adds three sprites along y 4 at x 4, 20 and 40, one per picture; an ASSERT failing here only
    // returns from create.
    void create() override {
        GxState::create();
        auto data = std::make_shared<TexturePackerData>("atlas:sheet.json", "atlas:sheet");
        const char* names[] = {"plain.png", "turned.png", "trimmed.png"};
        const double xs[] = {4, 20, 40};
        for (int i = 0; i < 3; ++i) {
            auto s = make<GxSprite>(xs[i], 4);
            ASSERT_TRUE(s->loadGraphicFromTexture(data, false, std::string(names[i])));
            add(s);
        }
    }
};
} // namespace

TEST_F(AtlasTest, SpritesDrawTheirUprightPictures) {
    test::GameOptions options;
    options.width = 64;
    options.height = 24;
    test::GameHarness h(classOf<AtlasScene>(), options);
    // The cursor is hidden so it is not drawn into the read-back pixels.
    GxG::mouse->set_visible(false);
    h.frames(2);
    auto sprites = h.state()->members;
    ASSERT_EQ(sprites.size(), 3u);
    auto turned = std::dynamic_pointer_cast<GxSprite>(sprites[1]);
    // A sprite loaded from the atlas holds all three frames, sized by the upright picture, with
    // its origin at the frame centre.
    EXPECT_EQ(turned->frames, 3);
    EXPECT_EQ(turned->frameWidth, 6);
    EXPECT_EQ(turned->frameHeight, 10);
    EXPECT_EQ(turned->origin->x, 3);

    // Opaque black background, so any transparent part of a sprite reads back as black.
    testsupport::SoftwareCanvas canvas(64, 24, 0xFF000000);
    canvas.draw(*h.game);
    auto px = canvas.readBack();
    struct P { int x, y; uint32_t c; };
    // Sprites are drawn at y 4. Plain shows red on rows 4 and 5 and grey down to row 7, and ends
    // before x 12. Turned shows its upright quadrants over x 20 to 25 and y 4 to 13. Trimmed shows
    // yellow only at x 42 to 45 and y 7 to 10.
    const P want[] = {
        {4, 4, RED},    {11, 7, GREY},   {12, 4, 0xFF000000},                         // plain
        {20, 4, RED},   {25, 4, GREEN},  {20, 13, BLUE},  {25, 13, WHITE},            // turned back upright
        {42, 7, YELLOW}, {45, 10, YELLOW}, {40, 4, 0xFF000000}, {47, 11, 0xFF000000},  // trimmed, padded
    };
    for (const auto& p : want) EXPECT_EQ(px->getPixel32(p.x, p.y), p.c) << p.x << "," << p.y;
}

TEST_F(AtlasTest, LoadingRefusesWhatIsNoAtlas) {
    test::GameHarness h;
    auto s = make<GxSprite>();
    // An empty source and a plain bitmap with no atlas both return null, yet the bitmap is still
    // kept as cachedGraphics.
    EXPECT_EQ(s->loadGraphicFromTexture(GxSprite::TextureSource()), nullptr);
    auto plain = GxG::bitmap->create(8, 8, 0xFFFFFFFF);
    EXPECT_EQ(s->loadGraphicFromTexture(plain), nullptr);
    EXPECT_EQ(s->cachedGraphics, plain);  // held, frames unchanged

    auto data = std::make_shared<TexturePackerData>("atlas:sheet.json", "atlas:sheet");
    ASSERT_TRUE(s->loadRotatedGraphicFromTexture(data, "trimmed.png"));
    EXPECT_EQ(s->animation->get_frameName(), "trimmed.png");
    // The frame width is the untrimmed source width, 8, not the stored 4.
    EXPECT_EQ(s->frameWidth, 8);
    // A second sprite from the entry alone finds the atlas through it.
    auto t = make<GxSprite>();
    // A graphic entry that came from an atlas leads back to it, so both sprites share one frames
    // object.
    ASSERT_TRUE(t->loadGraphicFromTexture(s->cachedGraphics));
    EXPECT_EQ(t->framesData, s->framesData);
}
