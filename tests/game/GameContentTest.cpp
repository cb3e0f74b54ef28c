// The built content: every id of content/assets.txt resolves where the game
// looks for it, with the sizes and frame layouts the screens rely on.
#include "game/AssetLoader.h"
#include "game/DefaultAssetLibrary.h"
#include "game/common/MusicDatas.h"
#include "platform/graphics/BitmapData.h"
#include "platform/sound/Sound.h"

#include "AssetTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The asset table as the build reads it, the companions' pictures included.
std::vector<mkpack::AssetRow> table() {
    // `GX_SOURCE_DIR` comes from the build and points at the source tree that holds the content
    // tables.
    std::ifstream in(std::string(GX_SOURCE_DIR) + "/content/assets.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Rows are read the way the build reads them, with the companions' cast merged in, so the test
    // checks the same ids that were packed.
    return mkpack::readAssetTable(text.str(), cast::readCast(std::string(GX_SOURCE_DIR) + "/content/companions.txt"));
}

// The pack and the manifest are looked for beside the game executable that `GX_GAME_EXE` names.
fs::path programFolder() { return fs::path(GX_GAME_EXE).parent_path(); }

struct ContentFixture : ::testing::Test {
    // Both sources are shared by every case of the suite: they are built once in `SetUpTestSuite`
    // and released in `TearDownTestSuite`.
    static inline std::unique_ptr<game::AssetLoader> pack;
    static inline std::unique_ptr<game::DefaultAssetLibrary> library;
    static void SetUpTestSuite() {
        pack = std::make_unique<game::AssetLoader>();
        pack->load((programFolder() / "assets/Resource.dat").string());
        game::DefaultAssetLibrary::Options o;
        o.baseDir = programFolder().string();
        o.registerFonts = false;
        library = std::make_unique<game::DefaultAssetLibrary>(std::move(o));
    }
    static void TearDownTestSuite() {
        pack.reset();
        library.reset();
    }
    // An id the library knows is decoded by the library; any other id is taken from the pack and
    // decoded as PNG.
    std::shared_ptr<platform::BitmapData> picture(const std::string& id) {
        if (library->exists(id)) return library->getBitmapData(id);
        auto b = pack->getBytes(id);
        return platform::BitmapData::fromPNG(b, id);
    }
};

} // namespace

TEST_F(ContentFixture, EveryListedIdResolvesAndDecodes) {
    auto rows = table();
    ASSERT_GT(rows.size(), 100u);
    int embedded = 0;
    for (const auto& r : rows) {
        // Rows marked "embed" must exist in the library under the type their name maps to; every
        // other row must be in the pack.
        if (r.where == "embed") {
            ++embedded;
            ASSERT_TRUE(library->exists(r.id, game::assetTypeFromName(r.type))) << r.id;
        } else {
            ASSERT_TRUE(pack->has(r.id)) << r.id;
        }
        if (r.type == "IMAGE") {
            EXPECT_NE(picture(r.id), nullptr) << r.id;
        }
        if (r.type == "SOUND") {
            EXPECT_GT(library->getSound(r.id)->length(), 20) << r.id;
        }
        if (r.type == "TEXT" && r.where == "pack") {
            std::string t = pack->getText(r.id);
            // Each text in the pack must end with a CRLF pair.
            EXPECT_TRUE(t.size() >= 2 && t.substr(t.size() - 2) == "\r\n") << r.id;
        }
    }
    // These exact counts tie the library's embedded table to the rows of the asset table.
    EXPECT_EQ(embedded, 81);
    EXPECT_EQ(library->list(game::AssetType::IMAGE).size(), 58u);
    EXPECT_EQ(library->list(game::AssetType::SOUND).size(), 15u);
    EXPECT_TRUE(library->exists("level_6", game::AssetType::TEXT));
    auto manifest = std::ifstream(programFolder() / "manifest");
    EXPECT_TRUE(manifest.good());
}

TEST_F(ContentFixture, PicturesHaveTheirSizesAndStrips) {
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"newgame", {166, 120}},     {"shutdown", {166, 120}},     {"btn_save", {204, 24}},
        {"btn_options", {294, 24}},  {"btn_skip", {204, 24}},      {"img_back", {50, 50}},
        {"img_page_up", {50, 50}},   {"locatable", {64, 32}},      {"frame_left", {16, 480}},
        {"frame_right", {240, 480}}, {"wselector", {220, 130}},    {"wdesc", {220, 120}},
        {"checkbox_frame", {24, 24}}, {"weapon_A", {128, 32}},     {"weapon_C2", {128, 32}},
        {"weapon_aid", {32, 32}},    {"weapon_tech_thumb", {32, 32}}, {"enemy_santa_7", {64, 64}},
        {"fog", {640, 480}},         {"cloud", {217, 78}},         {"snow_3", {91, 105}},
        {"bg_title", {640, 480}},    {"clip_15", {640, 480}},      {"ch_5_h", {320, 480}},
        {"ruletiles", {96, 32}},     {"l_1_tileset", {384, 960}},  {"l_2_tileset", {384, 800}},
        {"l_3_tileset", {384, 864}}, {"l_4_tileset", {384, 960}},  {"l_5_tileset", {384, 1024}},
        {"l_6_tileset", {384, 1280}},
    };
    for (const auto& [id, wh] : sizes) {
        auto p = picture(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->width(), wh.first) << id;
        EXPECT_EQ(p->height(), wh.second) << id;
    }
    const std::map<std::string, std::vector<std::uint32_t>> strips = {
        {"bc_default", {0xFF000000, 0xFF616161, 0xFF969696}},
        {"bc_alpha", {0x00000000, 0x48FFFFFF, 0x48000000}},
        {"bc_blue", {0xFF000F6D, 0xFF313D89, 0xFF000A47}},
    };
    for (const auto& [id, colours] : strips) {
        auto p = picture(id);
        // Each strip is a single column of three pixels, one colour per row.
        ASSERT_EQ(p->width(), 1);
        ASSERT_EQ(p->height(), 3);
        for (int y = 0; y < 3; ++y) {
            std::uint32_t c = p->getPixel32(0, y);
            // a transparent pixel has no colour of its own
            if ((colours[y] >> 24) == 0) c &= 0xFF000000;
            EXPECT_EQ(c, colours[y]) << id << " row " << y;
        }
    }
}

TEST_F(ContentFixture, MusicFitsHowTheGamePlaysIt) {
    auto lengthOf = [](const std::string& id) { return platform::Sound::fromBytes(pack->getBytes(id), id)->length(); };
    for (int i = 0; i < game::MusicDatas::getNumMusic(); ++i) {
        std::string id = game::MusicDatas::getAssetPath(i);
        // a track repeats from its loop point, so it must last longer than that
        EXPECT_GT(lengthOf(id), game::MusicDatas::getLoopTiming(i) + 2000) << id;
    }
    EXPECT_LT(lengthOf("bgm_08"), 9000);  // the clip's 9 seconds end in silence
    EXPECT_NEAR(lengthOf("bgm_09"), 60000, 6000);  // the end roll takes 56 seconds
    EXPECT_GT(lengthOf("meka_ge_keihou01"), 4000);
}
