// What an asset the pack cannot give raises, and who catches it: the screens
// that go on without a picture, a track or a clip catch that alone, so a
// fault of another kind (memory running out, a bug) is never taken for a
// missing asset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PackWriter.h"
#include "game/AssetError.h"
#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "game/common/SoundPlayer.h"
#include "game/novel/NovelScript.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "support/FreshGameGlobals.h"
#include "support/TraceLines.h"

using game::AssetError;
using game::MyAssets;

namespace {

// Copies each char of the string as one byte, so text stands in for raw asset contents.
std::vector<std::uint8_t> assetBytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

// Truncates before writing, so writing a longer vector afterwards changes the file's size on disk.
void putPackFile(const std::filesystem::path& to, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A pack whose every read fails as `fault` says.
class FaultyPack : public game::AssetLoader {
public:
    // Called first by every read override below; it must be set before any read, and the null
    // results after it are reached only if it returns.
    std::function<void()> fault;
    gx::Ref<gx::CachedGraphics> getBitmapData(const std::string&) override {
        fault();
        return nullptr;
    }
    std::shared_ptr<platform::Sound> getSound(const std::string&) override {
        fault();
        return nullptr;
    }
    std::string getText(const std::string&) override {
        fault();
        return {};
    }
};

} // namespace

TEST(AssetError, EveryAssetThePackCannotGiveRaisesIt) {
    testsupport::FreshGameGlobals fresh;
    gx::GxG::staticSetup();
    // The process id in the folder name keeps concurrent runs of the suite from sharing one pack
    // file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("asset-error-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "Resource.dat";
    // "pic" and "tone" are present but cannot decode; "sc_x" is valid text that is read only after
    // the file is rewritten.
    const auto bytes = mkpack::writePack(
        {{"pic", assetBytes("not a png")}, {"tone", assetBytes("not an ogg")}, {"sc_x", assetBytes("title:x\r\n")}});
    putPackFile(file, bytes);
    // Opened well after it was written, as an installed pack is.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    auto loader = std::make_shared<game::AssetLoader>();
    loader->load(file.string());
    // The global loader is saved here and put back at the end, so later tests see the loader they
    // had before.
    const auto old = MyAssets::currentLoader();
    MyAssets::setLoader(loader);

    const struct {
        const char* what;
        std::function<void()> read;
    } reads[] = {
        {"a picture it lacks", [&] { loader->getBitmapData("bg_none"); }},
        {"a sound it lacks", [&] { loader->getSound("bgm_none"); }},
        {"a text it lacks", [&] { loader->getText("sc_none"); }},
        {"a scenario it lacks, read as a script", [] { game::NovelScript script("sc_none"); }},
        {"a picture that does not decode", [&] { loader->getBitmapData("pic"); }},
        {"a sound that does not decode", [&] { loader->getSound("tone"); }},
    };
    // Every entry must raise AssetError itself; another exception type fails the check, and the
    // entry's text labels which read failed.
    for (const auto& r : reads) EXPECT_THROW(r.read(), AssetError) << r.what;

    // Appending 64 spaces gives the file a new size and time, so even "sc_x", which was valid when
    // opened, must be refused.
    std::vector<std::uint8_t> longer = bytes;
    longer.insert(longer.end(), 64, 0x20);
    putPackFile(file, longer);
    EXPECT_THROW(loader->getText("sc_x"), AssetError) << "a pack written over since it was opened";

    MyAssets::setLoader(old);
    std::filesystem::remove_all(dir);
    // Run again after the loader is restored, so the next test does not start from this test's
    // graphics state.
    gx::GxG::staticSetup();
}

TEST(AssetError, WhatGoesOnWithoutAnAssetCatchesThatAlone) {
    testsupport::FreshGameGlobals fresh;
    gx::GxG::staticSetup();
    testsupport::TraceLines trace;
    const auto old = MyAssets::currentLoader();
    auto pack = std::make_shared<FaultyPack>();

    const struct {
        const char* what;
        std::function<void()> fault;
        // True only for the AssetError fault: that is the one fault a user may absorb and go on
        // after.
        bool goesOn;
    } faults[] = {
        {"missing", [] { throw AssetError("The resource pack \"p.dat\" has no asset \"x\""); }, true},
        {"out of memory", [] { throw std::bad_alloc(); }, false},
        {"another error", [] { throw gx::Error("The graphics cache is not set up"); }, false},
    };
    // Each answers whether it went on without the asset.
    const struct {
        const char* what;
        // Each user returns true when it carried on without the asset: no picture, a hidden
        // sprite, or music that did not start.
        std::function<bool()> use;
    } users[] = {
        {"picture", [] { return MyAssets::pictureOrNone("x") == nullptr; }},
        {"sprite", [] { return !MyAssets::spriteOrNothing(0, 0, "x")->visible(); }},
        {"music", [] { return !std::make_shared<game::SoundPlayer>()->tryPlayMusic("x"); }},
    };
    for (const auto& f : faults) {
        for (const auto& u : users) {
            SCOPED_TRACE(std::string(f.what) + ", " + u.what);
            pack->fault = f.fault;
            MyAssets::setLoader(pack); // forgets what was said
            // Cleared for each pair, so the count below covers only this one use.
            trace.lines.clear();
            if (f.goesOn) {
                EXPECT_TRUE(u.use());
                // Going on without the asset leaves exactly one trace line, and that line names
                // the asset in quotes.
                ASSERT_EQ(trace.lines.size(), 1u);
                EXPECT_NE(trace.lines[0].find("\"x\""), std::string::npos) << trace.lines[0];
            } else {
                // Out-of-memory and graphics errors must pass through the user unchanged and leave
                // the trace empty.
                EXPECT_ANY_THROW(u.use());
                EXPECT_TRUE(trace.lines.empty());
            }
        }
    }
    MyAssets::setLoader(old);
    gx::GxG::staticSetup();
}
