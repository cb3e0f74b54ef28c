/*
 * Tests the engine's asset helpers: the logo drawn as vector graphics and rendered through cairo
 * onto a bitmap, sound lookups sent to the library registered as "default", and bulk caching of
 * listed sounds into the sound front end. The two sound tests install a recording stub library and
 * unregister it before they finish, so no listing is left for later tests.
 */
#include <gtest/gtest.h>

#include "gx/system/GxAssets.h"
#include "platform/assets/Assets.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Graphics.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "support/GameHarness.h"
#include "support/OggTone.h"

using gx::GxAssets;

TEST(GxAssets, LogoFillsFivePolygons) {
    platform::Graphics logo;
    GxAssets::drawLogo(logo);
    // The bitmap starts as 100x100 opaque black; the centre and the four corners each expect a
    // different colour, so each of five polygons must cover its own probe point.
    auto pixels = std::make_shared<platform::BitmapData>(100, 100, true, 0xFF000000);
    pixels->drawWithCairo([&](cairo_t* cr) { logo.render(cr); });
    struct Probe { int x, y; uint32_t color; };
    const Probe probes[] = {{50, 50, 0xFF00B922}, {4, 4, 0xFFFFC132}, {95, 4, 0xFFF5274E}, {4, 95, 0xFF3641FF},
                            {95, 95, 0xFF04CDFB}};
    for (const auto& p : probes) EXPECT_EQ(pixels->getPixel32(p.x, p.y), p.color) << p.x << "," << p.y;
    EXPECT_EQ(GxAssets::FONT_DEFAULT, "Nokia Cellphone FC Small");
}

namespace {
// Reports that nothing exists and returns no bytes, but records each id it is asked for, which
// shows the exact names the lookups build.
struct LibraryRecorder : platform::AssetLibrary {
    std::vector<std::string> asked;
    bool exists(const std::string&) const override { return false; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        asked.push_back(id);
        return std::nullopt;
    }
};
} // namespace

TEST(GxAssets, SoundIdsGetTheOggExtension) {
    auto lib = std::make_shared<LibraryRecorder>();
    platform::Assets::registerLibrary("default", lib);
    EXPECT_EQ(GxAssets::getSound("beep"), nullptr);
    EXPECT_EQ(GxAssets::getSound("beep.ogg"), nullptr);
    platform::Assets::unregisterLibrary("default");
    // Two lookups made two reads, one each, and neither was retried.
    ASSERT_EQ(lib->asked.size(), 2u);
    EXPECT_EQ(lib->asked[0], "beep.ogg");
    // The extension is appended even when the id already ends in ".ogg", giving "beep.ogg.ogg".
    EXPECT_EQ(lib->asked[1], "beep.ogg.ogg");
}

namespace {
// Lists two sounds and one image and serves the same short Ogg tone for either sound id; the asked
// log counts every read.
struct ListingLibrary : platform::AssetLibrary {
    std::vector<std::string> asked;
    std::vector<uint8_t> tone = testsupport::encodeOggTone([] {
        testsupport::ToneSpec t;  // 440 Hz at half amplitude
        t.seconds = 0.05;
        return t;
    }());
    bool exists(const std::string& id) const override { return id == "a.ogg" || id == "b.ogg"; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        asked.push_back(id);
        if (!exists(id)) return std::nullopt;
        return tone;
    }
    std::vector<std::string> list(platform::AssetType type) const override {
        if (type == platform::AssetType::SOUND) return {"a.ogg", "b.ogg"};
        if (type == platform::AssetType::IMAGE) return {"pic.png"};
        return {};
    }
};
} // namespace

TEST(GxAssets, CacheSoundsLoadsEveryListedSoundOnce) {
    test::GameHarness h;
    auto lib = std::make_shared<ListingLibrary>();
    platform::Assets::registerLibrary("default", lib);
    // Only the SOUND entries are read, in listing order and once each; the image listed under
    // IMAGE is never asked for.
    GxAssets::cacheSounds();
    EXPECT_EQ(lib->asked, (std::vector<std::string>{"a.ogg", "b.ogg"}));
    EXPECT_TRUE(gx::GxG::sound->cache("a.ogg"));
    // Asking the front end for an already cached id is answered without another read from the
    // library.
    EXPECT_EQ(lib->asked.size(), 2u);  // kept: not read again
    platform::Assets::unregisterLibrary("default");
    // Once the stub is unregistered the SOUND listing is empty, so no other registered library
    // contributed entries.
    EXPECT_TRUE(platform::Assets::list(platform::AssetType::SOUND).empty());
}
