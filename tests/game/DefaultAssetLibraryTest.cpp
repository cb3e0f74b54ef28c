// The asset library: embedded ids, the manifest and its rules.
#include "game/DefaultAssetLibrary.h"
#include "game/EmbeddedAssets.h"
#include "gx/util/GxTrace.h"
#include "PackWriter.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using game::AssetType;
using game::DefaultAssetLibrary;

namespace {

namespace fs = std::filesystem;

// The array holds the eight letters plus a terminating zero, and `make` stops at `kBytes + 8`, so
// every embedded asset is exactly the eight bytes "embedded"; the tests compare `getBytes` and
// `getText` against that same range.
const unsigned char kBytes[] = "embedded";

// A library over a small embedded table and a temporary program folder, with
// its trace output captured.
struct LibraryFixture : ::testing::Test {
    fs::path dir;
    std::vector<std::string> traces;
    // The fixture's `fileTime` hook reports this value for any path, so a test makes the manifest
    // look touched by raising it; the live-reload test shows that a reread happens only when the
    // value grows past the last one seen.
    std::optional<double> manifestTime = 100;

    void SetUp() override {
        // The process id and the test name keep concurrent runs and cases from sharing a folder,
        // and the removal first clears anything an aborted run left behind.
        dir = fs::temp_directory_path() / ("drum-lib-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Traces go into `traces` so that cases can assert the exact warnings; the hook captures
        // `this`, so `TearDown` must put the standard hook back before the fixture dies.
        gx::GxTrace::function = [this](const std::string& s, const gx::GxTraceInfo*) { traces.push_back(s); };
    }
    void TearDown() override {
        gx::GxTrace::function = &gx::GxTrace::standard;
        fs::remove_all(dir);
    }

    void writeManifest(const std::string& text) {
        // Binary mode writes the serialized text byte for byte, and a temporary stream is closed
        // before the next statement, so the library sees the whole file.
        std::ofstream(dir / "manifest", std::ios::binary) << text;
    }
    void writeManifest(const std::vector<mkpack::ManifestEntry>& entries) { writeManifest(mkpack::writeManifest(entries)); }

    // Each call builds a fresh library over the same folder and the same five embedded entries, so
    // a case can rewrite the manifest and call this again.
    std::unique_ptr<DefaultAssetLibrary> make(bool liveReload = false) {
        DefaultAssetLibrary::Options o;
        o.baseDir = dir.string();
        o.registerFonts = false;
        o.liveReload = liveReload;
        auto e = [](const char* id, const char* type) {
            return game::EmbeddedAsset{id, type, kBytes, kBytes + 8};
        };
        o.embedded = std::vector<game::EmbeddedAsset>{e("bc_default", "IMAGE"), e("newgame", "IMAGE"),
                                                      e("se_pi", "SOUND"), e("level_1", "TEXT"),
                                                      e("assets/fonts/arial.ttf", "FONT")};
        // The path argument is ignored: every file, the manifest included, reports the fixture's
        // current `manifestTime`.
        o.fileTime = [this](const std::string&) { return manifestTime; };
        return std::make_unique<DefaultAssetLibrary>(std::move(o));
    }
};

} // namespace

TEST_F(LibraryFixture, ExistsFollowsTheTypeRules) {
    writeManifest({{"font_default", "assets/fonts/mplus-2m-regular.ttf", "FONT"},
                   {"data", "blob.bin", "BINARY"},
                   {"tune", "tune.ogg", "MUSIC"}});
    auto lib = make();
    // Read from the table, the type rules are these. Any asset also exists as `BINARY`. `SOUND`
    // and `MUSIC` match each other. A `BINARY` asset may be read as `TEXT`. `IMAGE` matches
    // neither `TEXT` nor `BINARY` data. `std::nullopt` matches any type. An unknown id matches
    // nothing.
    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool expected;
    } cases[] = {
        {"bc_default", AssetType::IMAGE, true},
        {"bc_default", AssetType::TEXT, false},
        {"bc_default", AssetType::BINARY, true},
        {"bc_default", std::nullopt, true},
        {"se_pi", AssetType::SOUND, true},
        {"se_pi", AssetType::MUSIC, true},
        {"tune", AssetType::SOUND, true},
        {"level_1", AssetType::IMAGE, false},
        {"level_1", AssetType::BINARY, true},
        {"level_1", AssetType::TEXT, true},
        {"data", AssetType::TEXT, true},  // a binary asset may be read as text
        {"data", AssetType::IMAGE, false},
        {"font_default", AssetType::FONT, true},
        {"nothing", std::nullopt, false},
        {"nothing", AssetType::BINARY, false},
    };
    for (const auto& c : cases) EXPECT_EQ(lib->exists(c.id, c.type), c.expected) << c.id;
    // Listing follows the same matching and returns ids sorted: the `MUSIC` entry "tune" appears
    // under `SOUND`, and the `BINARY` entry "data" appears under `TEXT`.
    EXPECT_EQ(lib->list(AssetType::SOUND), (std::vector<std::string>{"se_pi", "tune"}));
    EXPECT_EQ(lib->list(AssetType::TEXT), (std::vector<std::string>{"data", "level_1"}));
    // Eight ids are five embedded and three from the manifest; listing `BINARY` gives all eight
    // because every type counts as binary.
    EXPECT_EQ(lib->list().size(), 8u);
    EXPECT_EQ(lib->list(AssetType::BINARY).size(), 8u);
    // The platform's listing asks through the base class and sees the same.
    const platform::AssetLibrary& base = *lib;
    EXPECT_EQ(base.list(platform::AssetType::SOUND), (std::vector<std::string>{"se_pi", "tune"}));
}

TEST_F(LibraryFixture, WithoutAManifestOnlyTheEmbeddedIdsExist) {
    auto lib = make();
    EXPECT_FALSE(lib->exists("font_default", AssetType::FONT));
    EXPECT_TRUE(lib->exists("bc_default", AssetType::IMAGE));
    // A missing manifest file gives exactly this one warning, and only the manifest could have
    // supplied "font_default".
    EXPECT_EQ(traces, (std::vector<std::string>{"Warning: Could not load asset manifest (bytes was null)"}));
}

TEST_F(LibraryFixture, AnEmptyManifestIsSilent) {
    // A manifest that exists but is empty is not an error, unlike a missing one, which warns.
    writeManifest(std::string());
    make();
    EXPECT_TRUE(traces.empty());
}

TEST_F(LibraryFixture, TheManifestNeverOverridesAnEmbeddedId) {
    std::ofstream(dir / "other.png") << "other";
    writeManifest({{"newgame", "other.png", "TEXT"}, {"extra", "other.png", "IMAGE"}});
    auto lib = make();
    // Embedded entries win: the manifest's `TEXT` type and file for "newgame" are ignored, so the
    // id keeps its embedded type, has no file path and returns the embedded bytes.
    EXPECT_EQ(lib->typeOf("newgame"), AssetType::IMAGE);
    EXPECT_EQ(lib->getPath("newgame"), std::nullopt);
    EXPECT_EQ(lib->getBytes("newgame"), std::vector<std::uint8_t>(kBytes, kBytes + 8));
    // A manifest path is joined to `baseDir`, and the file is then read through that path.
    EXPECT_EQ(lib->getPath("extra"), (dir / "other.png").string());
    EXPECT_EQ(lib->getText("extra"), "other");
}

TEST_F(LibraryFixture, BadManifestsKeepWhatWasReadAndWarn) {
    struct Case {
        const char* what;
        std::string text;
        const char* warning;
        // `firstKept` tells whether the valid entry "a", read before the bad one, survives. Each
        // case expects "b" and any later "c" to be absent, so reading stops at the first fault.
        bool firstKept;
    } cases[] = {
        {"unknown type",
         mkpack::writeManifest({{"a", "a.ttf", "FONT"}, {"b", "b.ttf", "FONTS"}, {"c", "c.ttf", "FONT"}}),
         "Warning: Could not load asset manifest (unknown asset type \"FONTS\")", true},
        {"absolute path", mkpack::writeManifest({{"a", "a.ttf", "FONT"}, {"b", "/etc/passwd", "TEXT"}}),
         "Warning: Could not load asset manifest (path \"/etc/passwd\" of \"b\" leaves the program folder)", true},
        {"parent folder", mkpack::writeManifest({{"a", "a.ttf", "FONT"}, {"b", "fonts/../../x", "TEXT"}}),
         "leaves the program folder", true},
        {"entry without a path", "aoy2:idy1:agh", "entry 0 is not {id, path, type}", false},
        {"not a list", "oy2:idy1:ag", "the manifest is not a list of assets", false},
        {"damaged text", "aoy2:idy1:", "Warning: Could not load asset manifest (Invalid serialized data", false},
    };
    for (const auto& c : cases) {
        traces.clear();
        writeManifest(c.text);
        auto lib = make();
        // Every bad manifest must yield exactly one trace; the warning text is then matched as a
        // substring, so a case may give only part of the message.
        ASSERT_EQ(traces.size(), 1u) << c.what;
        EXPECT_NE(traces[0].find(c.warning), std::string::npos) << c.what << ": " << traces[0];
        EXPECT_EQ(lib->exists("a", AssetType::FONT), c.firstKept) << c.what;
        EXPECT_FALSE(lib->exists("b")) << c.what;
        EXPECT_FALSE(lib->exists("c")) << c.what;
    }
}

TEST_F(LibraryFixture, LiveReloadReadsATouchedManifestAtTheNextTick) {
    writeManifest({{"a", "a.txt", "TEXT"}});
    auto lib = make(true);
    std::vector<std::string> events;
    lib->onChange = [&](DefaultAssetLibrary&, const std::string& e) { events.push_back(e); };
    // The first poll at 1000 arms a two-second timer, so the next check falls due at 3000. A poll
    // at 2999 is early, even though the file and its time have already changed.
    lib->poll(1000);  // starts the 2-second timer
    writeManifest({{"a", "a.txt", "TEXT"}, {"b", "b.txt", "TEXT"}});
    manifestTime = 200;
    lib->poll(2999);
    EXPECT_FALSE(lib->exists("b"));
    EXPECT_TRUE(events.empty());
    lib->poll(3000);
    EXPECT_TRUE(lib->exists("b"));
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    // A tick without a newer time does nothing; entries are never removed.
    writeManifest({{"c", "c.txt", "TEXT"}});
    // The 5000 tick finds the time still at 200, so the rewritten manifest is not read. At 7000
    // the time is 300, and the reread adds "c" but keeps "b", although the new file no longer
    // lists "b".
    lib->poll(5000);
    EXPECT_FALSE(lib->exists("c"));
    EXPECT_EQ(events.size(), 1u);
    manifestTime = 300;
    lib->poll(7000);
    EXPECT_TRUE(lib->exists("c"));
    EXPECT_TRUE(lib->exists("b"));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LibraryFixture, WithoutTheSwitchTheManifestIsReadOnce) {
    writeManifest({{"a", "a.txt", "TEXT"}});
    auto lib = make(false);
    int changes = 0;
    lib->onChange = [&](DefaultAssetLibrary&, const std::string&) { ++changes; };
    writeManifest({{"b", "b.txt", "TEXT"}});
    manifestTime = 500;
    // With `liveReload` false, even polls long after a newer file time neither reread the manifest
    // nor call `onChange`.
    lib->poll(100000);
    lib->poll(200000);
    EXPECT_FALSE(lib->exists("b"));
    EXPECT_EQ(changes, 0);
}

TEST_F(LibraryFixture, IdsAreKeysNeverPaths) {
    std::ofstream(dir / "secret.txt") << "secret";
    writeManifest({{"a", "secret.txt", "TEXT"}});
    auto lib = make();
    // Relative, parent, absolute and manifest names all fail as ids: a file is reachable only
    // through the id a manifest entry gives it.
    for (const char* id : {"secret.txt", "./secret.txt", "manifest", "../secret.txt", "/etc/passwd"}) {
        EXPECT_FALSE(lib->exists(id)) << id;
        EXPECT_EQ(lib->getBytes(id), std::nullopt) << id;
    }
    EXPECT_EQ(lib->getText("a"), "secret");
}

namespace {

// Polls as a frame would until every request started has been answered (a
// deadline only guards against a hang).
void pollUntilAnswered() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // `loading` and `loaded` are static counters shared by every library. The loop polls until
    // each request started has been counted as answered.
    while (DefaultAssetLibrary::loading > DefaultAssetLibrary::loaded) {
        DefaultAssetLibrary::_poll();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "asset requests never answered";
        std::this_thread::yield();
    }
    // One more poll after the counts meet; the later checks rely on every callback having run and
    // the worker having stopped by then.
    DefaultAssetLibrary::_poll();
}

} // namespace

TEST_F(LibraryFixture, AsynchronousFormsAnswerAsTheSynchronousOnesOnTheMainThread) {
    // Multibyte UTF-8 text checks that file contents reach the callback unchanged.
    std::ofstream(dir / "story.txt") << "雪の夜";
    writeManifest({{"story", "story.txt", "TEXT"}});
    auto lib = make();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> answers;
    auto note = [&](const std::string& what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
        answers.push_back(what);
    };
    auto bytesText = [](const std::optional<std::vector<std::uint8_t>>& b) {
        return b ? std::string(b->begin(), b->end()) : std::string("none");
    };
    lib->loadBytes("bc_default", [&](auto b) { note("bytes " + bytesText(b)); });
    lib->loadText("story", [&](auto t) { note("text " + t.value_or("none")); });
    lib->loadText("nothing", [&](auto t) { note("text " + t.value_or("none")); });
    lib->loadBytes("../story.txt", [&](auto b) { note("bytes " + bytesText(b)); });
    lib->loadBitmapData("nothing", [&](auto p) { note(p ? "picture" : "no picture"); });
    lib->loadSound("nothing", [&](auto s) { note(s ? "sound" : "no sound"); });
    lib->loadMusic("nothing", [&](auto s) { note(s ? "music" : "no music"); });
    lib->loadFont("nothing", [&](auto f) { note(f ? "font" : "no font"); });
    // Nothing is answered outside a poll.
    EXPECT_TRUE(answers.empty());
    // Each of the eight `load…` calls counts at once in `loading`, while none has been answered
    // yet.
    EXPECT_EQ(DefaultAssetLibrary::loading - DefaultAssetLibrary::loaded, 8);
    // The first poll starts the worker; it may have answered everything
    // (and been stopped) before that poll returns.
    DefaultAssetLibrary::_poll();
    EXPECT_TRUE(DefaultAssetLibrary::workerThread.running() ||
                DefaultAssetLibrary::loading == DefaultAssetLibrary::loaded);
    pollUntilAnswered();
    // Answers arrive in request order, and each runs on the main thread, as `note` checks. A
    // path-like id and unknown ids answer with an empty result rather than an error.
    EXPECT_EQ(answers, (std::vector<std::string>{"bytes embedded", "text 雪の夜", "text none", "bytes none",
                                                  "no picture", "no sound", "no music", "no font"}));
    // With nothing open the worker is gone.
    EXPECT_FALSE(DefaultAssetLibrary::workerThread.running());

    // The base operations answer at once.
    bool clip = false, whole = false;
    // Movie clips always come back null; `loadMovieClip` and `load` call back before returning,
    // without any poll.
    EXPECT_EQ(lib->getMovieClip("bc_default"), nullptr);
    lib->loadMovieClip("bc_default", [&](auto c) { clip = c == nullptr; });
    lib->load([&](platform::AssetLibrary& l) { whole = &l == lib.get(); });
    EXPECT_TRUE(clip);
    EXPECT_TRUE(whole);
}

TEST_F(LibraryFixture, AnAsynchronousErrorIsRaisedOnTheMainThreadAndTheQueueGoesOn) {
    auto lib = make();
    // The embedded bytes are neither a picture nor a sound.
    const std::string pictureError = errorOf([&] { lib->getBitmapData("bc_default"); });
    const std::string soundError = errorOf([&] { lib->getSound("se_pi"); });
    ASSERT_NE(pictureError.find("bc_default"), std::string::npos) << pictureError;
    ASSERT_NE(soundError.find("se_pi"), std::string::npos) << soundError;
    int called = 0;
    std::optional<std::string> text;
    lib->loadBitmapData("bc_default", [&](auto) { ++called; });
    lib->loadSound("se_pi", [&](auto) { ++called; });
    lib->loadText("level_1", [&](auto t) { text = t; });
    std::vector<std::string> errors;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (DefaultAssetLibrary::loading > DefaultAssetLibrary::loaded) {
        // A poll may raise the failed request's error on the main thread. Catching it per poll
        // lets the loop go on, so the later text request is still answered, while the two failed
        // callbacks never run.
        std::string e = errorOf([] { DefaultAssetLibrary::_poll(); });
        if (!e.empty()) errors.push_back(e);
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::yield();
    }
    DefaultAssetLibrary::_poll();
    EXPECT_EQ(errors, (std::vector<std::string>{pictureError, soundError}));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(text, "embedded");
    EXPECT_FALSE(DefaultAssetLibrary::workerThread.running());
}

TEST_F(LibraryFixture, ALibraryGoneWithRequestsOpenAnswersNone) {
    bool called = false;
    {
        auto lib = make();
        lib->loadText("level_1", [&](auto) { called = true; });
        lib->loadFont("assets/fonts/arial.ttf", [&](auto) { called = true; });
    }
    // Destroying the library settles its open requests at once, so the counters balance and the
    // worker stops; a later poll then finds no callbacks to run.
    EXPECT_EQ(DefaultAssetLibrary::loading, DefaultAssetLibrary::loaded);
    EXPECT_FALSE(DefaultAssetLibrary::workerThread.running());
    DefaultAssetLibrary::_poll();
    EXPECT_FALSE(called);
}
