// The resource pack: written by the pack tool, read back by the game.
#include "game/AssetLoader.h"
#include "game/Crypter.h"
#include "game/EmbeddedAssets.h"
#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/graphics/BitmapData.h"
#include "platform/system/PlatformError.h"
#include "support/ErrorText.h"
#include "support/OggTone.h"
#include "support/ReportLines.h"
#include "PackWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using game::AssetLoader;
using game::Crypter;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

// A pack laid out by hand: raw header text and body, scrambled as the format says.
std::vector<std::uint8_t> handPack(const std::string& header, const std::vector<std::uint8_t>& body,
                                   std::int64_t claimedLength = -1) {
    std::uint32_t n = static_cast<std::uint32_t>(claimedLength < 0 ? header.size() : claimedLength);
    std::uint32_t v = static_cast<std::uint32_t>(Crypter::encrypt(static_cast<std::int32_t>(n)));
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), body.begin(), body.end());
    Crypter::scrambleBytes(out.data() + 4, out.size() - 4);
    return out;
}

std::vector<std::uint8_t> embeddedBytes(const char* id) {
    for (const auto& e : game::embeddedAssets())
        if (std::strcmp(e.id, id) == 0) return std::vector<std::uint8_t>(e.begin, e.end);
    return {};
}

// A pack of three assets in a file of the test's own, and what may be
// written over it.
struct PackOnDisk {
    std::vector<mkpack::PackAsset> assets;
    // The same index over other bytes: what a decoder would see.
    std::vector<mkpack::PackAsset> others;
    std::vector<std::uint8_t> pack, otherPack;
    std::filesystem::path dir, file;

    explicit PackOnDisk(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          file(dir / "Resource.dat") {
        testsupport::ToneSpec tone;
        tone.seconds = 0.05;
        assets = {{"text", bytesOf("title:一年目\r\n")},
                  {"pic", embeddedBytes("bc_blue")},
                  {"tone", testsupport::encodeOggTone(tone)}};
        others = assets;
        for (auto& a : others)
            for (auto& b : a.bytes) b ^= 0x5A;
        pack = mkpack::writePack(assets);
        otherPack = mkpack::writePack(others);
        std::filesystem::create_directories(dir);
    }
    ~PackOnDisk() { std::filesystem::remove_all(dir); }
    PackOnDisk(const PackOnDisk&) = delete;
    PackOnDisk& operator=(const PackOnDisk&) = delete;

    static void put(const std::filesystem::path& to, const std::vector<std::uint8_t>& bytes, std::size_t size) {
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    }
    void put(const std::vector<std::uint8_t>& bytes) const { put(file, bytes, bytes.size()); }
    // The pack as installed: written well before the game opens it, so that
    // any write gives it a new time.
    void install() const {
        put(pack);
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    }
    void touch() const { std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now()); }
    // What the log's lines about the pack start with.
    std::string named() const { return "[Pack] The resource pack \"" + file.string() + "\""; }
};

} // namespace

TEST(AssetLoader, EveryAssetComesBackExactlyThroughTheToolAndTheReader) {
    std::vector<std::uint8_t> binary(300);
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<mkpack::PackAsset> assets = {
        {"sc_01", bytesOf("title:一年目\r\nwait:\r\n")},
        {"empty", {}},
        {"ステージ", binary},
        {"with space & 100%", bytesOf("x")},
    };
    AssetLoader loader;
    loader.loadBytes(mkpack::writePack(assets), "test.dat");
    EXPECT_EQ(loader.getAssetNum(), 4);
    EXPECT_FALSE(loader.isFinished());
    EXPECT_EQ(loader.names(), (std::vector<std::string>{"sc_01", "empty", "ステージ", "with space & 100%"}));
    for (const auto& a : assets) EXPECT_EQ(loader.getBytes(a.name), a.bytes) << a.name;
    EXPECT_EQ(loader.getText("sc_01"), "title:一年目\r\nwait:\r\n");
    EXPECT_EQ(loader.getText("sc_01"), loader.getText("sc_01"));
}

// A pack opened from a file keeps only its index: each asset is read from
// the file when asked for, so a file changed under the running game gives an
// error naming the asset, never bytes of the wrong length.
TEST(AssetLoader, AFilePackReadsAssetsFromTheFileWhenAsked) {
    testsupport::ToneSpec tone;
    tone.seconds = 0.05;
    std::vector<std::uint8_t> binary(70000);
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 13 + 1);
    const std::vector<mkpack::PackAsset> assets = {{"text", bytesOf("title:一年目\r\n")},
                                                   {"big", binary},
                                                   {"empty", {}},
                                                   {"tone", testsupport::encodeOggTone(tone)},
                                                   {"pic", embeddedBytes("bc_blue")}};
    const auto pack = mkpack::writePack(assets);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("asset-loader-file-" + std::to_string(::getpid()) + ".dat");
    auto write = [&](std::size_t size) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(size));
    };
    write(pack.size());
    gx::GxG::staticSetup();
    {
        AssetLoader loader;
        loader.load(file.string());
        EXPECT_EQ(loader.names(), (std::vector<std::string>{"text", "big", "empty", "tone", "pic"}));
        for (const auto& a : assets) EXPECT_EQ(loader.getBytes(a.name), a.bytes) << a.name;
        EXPECT_EQ(loader.getText("text"), "title:一年目\r\n");
        EXPECT_NE(loader.getSound("tone"), nullptr);
        auto pic = loader.getBitmapData("pic");
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->bitmap->getPixel32(0, 0), 0xFF000F6Du);

        // Cut short while open: the pack is no longer the one whose index was
        // read, so even an asset still inside is refused, naming the pack,
        // the asset and the change.
        write(pack.size() - assets.back().bytes.size() / 2);
        for (const std::string name : {"big", "pic"}) {
            try {
                loader.getBytes(name);
                ADD_FAILURE() << name << " read from a pack cut short";
            } catch (const gx::Error& e) {
                const std::string m = e.what();
                EXPECT_NE(m.find(file.string()), std::string::npos) << m;
                EXPECT_NE(m.find("asset \"" + name + "\""), std::string::npos) << m;
                EXPECT_NE(m.find("changed since it was opened (its size went from " + std::to_string(pack.size())),
                          std::string::npos)
                    << m;
            }
        }
    }
    // The same damaged-pack checks as a pack in memory: a file too short for
    // its index is refused when opened.
    write(40);
    try {
        AssetLoader().load(file.string());
        ADD_FAILURE() << "loaded";
    } catch (const gx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("runs past the end of the 40-byte file"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
    gx::GxG::staticSetup();
}

// A pack written over in place while the game runs (as by a reinstall) may
// hold other bytes where the index says an asset lies: every read is checked
// against the pack's size and time, so the error says the pack changed
// instead of what a decoder makes of foreign bytes. A new time over the same
// bytes (a touch, a backup tool, a copy of the same bytes) is no change: the
// file is digested once more and reads go on. A pack whose path was given to
// another file (renamed over) still reads as it was, since the open file is
// unchanged.
TEST(AssetLoader, APackChangedSinceItWasOpenedSaysSoAtEveryReadAndATouchedOneReadsOn) {
    const PackOnDisk disk("asset-loader-changed");
    const auto& assets = disk.assets;
    const auto &pack = disk.pack, &otherPack = disk.otherPack;
    const auto &dir = disk.dir, &file = disk.file;
    ASSERT_EQ(otherPack.size(), pack.size());
    auto put = [](const std::filesystem::path& to, const std::vector<std::uint8_t>& bytes, std::size_t size) {
        PackOnDisk::put(to, bytes, size);
    };
    auto touch = [&] { disk.touch(); };
    std::vector<std::uint8_t> longer = pack;
    longer.insert(longer.end(), 4096, 0x20);

    const std::string sizeRefused = ": its assets are refused while it differs";
    const std::string bytesRefused = " and holds other bytes: its assets are refused while it differs";
    const std::string sameBytes = " was written again with the same bytes; reading on";
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string says; // in the error; empty when reads go on
        // The one line the log gets after the pack's name: when reads go on,
        // all of it (empty for none); when they are refused, what follows
        // the change.
        std::string logs;
        std::string changeSays = "";  // what changeSinceOpened says when reads go on
    } cases[] = {
        {"same size, other bytes", [&] { put(file, otherPack, otherPack.size()); }, "it was written again",
         bytesRefused},
        {"longer", [&] { put(file, longer, longer.size()); },
         "its size went from " + std::to_string(pack.size()) + " to " + std::to_string(longer.size()), sizeRefused},
        {"cut short", [&] { put(file, pack, pack.size() - 100); }, "its size went from", sizeRefused},
        {"emptied", [&] { put(file, pack, 0); }, "to 0 bytes", sizeRefused},
        {"other bytes, then touched",
         [&] {
             put(file, otherPack, otherPack.size());
             touch();
         },
         "it was written again", bytesRefused},
        {"renamed over",
         [&] {
             put(dir / "new.dat", otherPack, otherPack.size());
             std::filesystem::rename(dir / "new.dat", file);
         },
         "", "", "the path now names another file"},
        {"touched", touch, "", sameBytes, "it was written again"},
        {"the same bytes written again", [&] { put(file, pack, pack.size()); }, "", sameBytes, "it was written again"},
        {"the same bytes after other bytes",
         [&] {
             put(file, otherPack, otherPack.size());
             put(file, pack, pack.size());
         },
         "", sameBytes, "it was written again"},
    };
    const std::string named = disk.named();
    gx::GxG::staticSetup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk.install();
        AssetLoader loader;
        loader.load(file.string());
        EXPECT_EQ(loader.changeSinceOpened(), "");
        testsupport::ReportLines reports;
        c.change();
        const std::string change = loader.changeSinceOpened();
        if (c.says.empty()) {
            EXPECT_EQ(change, c.changeSays);
            for (int twice = 0; twice < 2; ++twice) {
                EXPECT_EQ(loader.getText("text"), "title:一年目\r\n");
                EXPECT_EQ(loader.getBytes("pic"), assets[1].bytes);
                EXPECT_NE(loader.getBitmapData("pic"), nullptr);
                EXPECT_NE(loader.getSound("tone"), nullptr);
            }
            // Digested again once, said once; a pack renamed over was never
            // touched, so nothing is said of it.
            EXPECT_EQ(reports.lines,
                      c.logs.empty() ? std::vector<std::string>{} : std::vector<std::string>{named + c.logs});
            continue;
        }
        EXPECT_NE(change.find(c.says), std::string::npos) << change;
        const std::pair<std::string, std::function<void()>> reads[] = {
            {"text", [&] { loader.getText("text"); }},
            {"pic", [&] { loader.getBitmapData("pic"); }},
            {"tone", [&] { loader.getSound("tone"); }},
            {"text", [&] { loader.getText("text"); }},
        };
        for (const auto& [name, read] : reads) {
            try {
                read();
                ADD_FAILURE() << name << " read from a changed pack";
            } catch (const game::PackUnreadable& e) {
                EXPECT_TRUE(e.changed());
                EXPECT_EQ(std::string(e.what()), "Cannot read asset \"" + name + "\": the resource pack \"" +
                                                     file.string() + "\" changed since it was opened (" + change + ")");
            }
        }
        // The reason goes to the log once, not at every read, with what was
        // found: another size, or other bytes over the same size.
        EXPECT_EQ(reports.lines,
                  std::vector<std::string>{named + " changed since it was opened (" + change + ")" + c.logs});
    }
    gx::GxG::staticSetup();
}

namespace {

// A loader whose pack file the test changes as its digests begin to read
// (counted from 1; the first is made while the pack is opened) and at its
// pauses (counted from 1), which take no time but move its clock on by the
// 5 ms a pause takes.
class MovingPack : public AssetLoader {
public:
    std::function<void(int)> atDigest = [](int) {};
    std::function<void(int)> atPause = [](int) {};
    int pauses() const { return _pauses; }
    std::chrono::milliseconds waited() const { return std::chrono::milliseconds(5 * _pauses); }

protected:
    void digesting(std::uint64_t done) const override {
        if (done == 0) atDigest(++_digests);
    }
    void pause() const override { atPause(++_pauses); }
    std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::time_point() + waited(); }

private:
    mutable int _digests = 0;
    mutable int _pauses = 0;
};

} // namespace

// The digest a new time is compared with is made while the pack is opened,
// and the index and the digest count only when the file held still while
// they were read: a pack touched or written while opened is opened again, so
// that a reference is always there. A digest that meets a moving file is
// made again rather than taken for other bytes; a copy in place met halfway
// (empty, or short) is waited on until it holds still; and the log says what
// was found.
TEST(AssetLoader, APackThatMovesWhileItIsReadIsReadAgain) {
    const PackOnDisk disk("asset-loader-moving");
    // A rebuild with one asset more: what is read is the pack that held still.
    std::vector<mkpack::PackAsset> rebuilt = disk.assets;
    rebuilt.push_back({"new", bytesOf("added")});
    const auto rebuiltPack = mkpack::writePack(rebuilt);
    const auto half = [&] { PackOnDisk::put(disk.file, disk.pack, disk.pack.size() / 2); };
    const auto at = [](int which, std::function<void()> change) {
        return [which, change](int n) {
            if (n == which) change();
        };
    };
    const auto fromOn = [](int which, std::function<void()> change) {
        return [which, change](int n) {
            if (n >= which) change();
        };
    };
    const auto never = [](int) {};
    const auto touch = [&] { disk.touch(); };
    const auto copy = [&] { disk.put(disk.pack); };
    const std::string sameBytes = disk.named() + " was written again with the same bytes; reading on";
    const std::string kept = disk.named() + " kept changing while it was compared with the pack as opened (it was "
                                            "written again): this read is refused";
    struct Case {
        const char* what;
        std::function<void()> afterOpening; // before the first read
        std::function<void(int)> atDigest, atPause;
        std::string error;                           // in the error that opening raises; empty when it opens
        const std::vector<mkpack::PackAsset>* reads; // what reads give; none when they are refused
        std::string logs;                            // the one line, or none
    } cases[] = {
        {"touched while opened", nullptr, at(1, touch), never, "", &disk.assets, ""},
        {"the same bytes copied while opened", nullptr, at(1, copy), never, "", &disk.assets, ""},
        {"rebuilt while opened", nullptr, at(1, [&] { disk.put(rebuiltPack); }), never, "", &rebuilt, ""},
        {"copied while opened, met halfway", nullptr, at(1, half), at(3, copy), "", &disk.assets, ""},
        {"cut short while opened", nullptr, at(1, half), never, "is damaged: ", nullptr, ""},
        {"touched at every digest while opened", nullptr, fromOn(1, touch), never,
         ": it kept changing while it was read (it was written again)", nullptr, ""},
        {"touched again while a touch is compared", touch, at(2, touch), never, "", &disk.assets, sameBytes},
        {"the same bytes copied while a touch is compared", touch, at(2, copy), never, "", &disk.assets, sameBytes},
        {"other bytes written while a touch is compared", touch, at(2, [&] { disk.put(disk.otherPack); }), never, "",
         nullptr,
         disk.named() + " changed since it was opened (it was written again) and holds other bytes: its assets are "
                        "refused while it differs"},
        {"copied after opening, met halfway", half, never, at(5, copy), "", &disk.assets, sameBytes},
        {"touched at every digest after a touch", touch, fromOn(2, touch), never, "", nullptr, kept},
    };
    gx::GxG::staticSetup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk.install();
        testsupport::ReportLines reports;
        MovingPack loader;
        loader.atDigest = c.atDigest;
        loader.atPause = c.atPause;
        if (!c.error.empty()) {
            const std::string error = errorOf([&] { loader.load(disk.file.string()); });
            EXPECT_EQ(error.rfind("Cannot read the resource pack \"" + disk.file.string() + "\"", 0) == 0 ||
                          error.rfind("Resource pack \"" + disk.file.string() + "\"", 0) == 0,
                      true)
                << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(loader.getAssetNum(), 0);
            EXPECT_EQ(reports.lines, std::vector<std::string>{});
            continue;
        }
        try {
            loader.load(disk.file.string());
        } catch (const gx::Error& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(loader.changeSinceOpened(), "");
        if (c.afterOpening) c.afterOpening();
        if (c.reads) {
            EXPECT_EQ(loader.getAssetNum(), static_cast<int>(c.reads->size()));
            try {
                for (int twice = 0; twice < 2; ++twice)
                    for (const auto& a : *c.reads) EXPECT_EQ(loader.getBytes(a.name), a.bytes) << a.name;
            } catch (const gx::Error& e) {
                ADD_FAILURE() << e.what();
            }
        } else {
            for (int twice = 0; twice < 2; ++twice) {
                try {
                    loader.getBytes("pic");
                    ADD_FAILURE() << "read from a pack that moved";
                } catch (const game::PackUnreadable& e) {
                    EXPECT_TRUE(e.changed());
                    EXPECT_NE(std::string(e.what()).find("changed since it was opened (it was written again)"),
                              std::string::npos)
                        << e.what();
                }
            }
        }
        // Said once; but where nothing was found to hold other bytes, every
        // read compares again and says so.
        std::vector<std::string> said;
        if (!c.logs.empty()) said.assign(c.logs == kept ? 2 : 1, c.logs);
        EXPECT_EQ(reports.lines, said);
    }
    gx::GxG::staticSetup();
}

// A pack that never holds still (a copy in place started again and again)
// is given up once all the waiting for one open, or one read, has spent its
// budget: opening says it kept changing, a read is refused. A copy met
// halfway is still waited on, to the end of the budget.
TEST(AssetLoader, APackThatKeepsMovingIsGivenUpOnceTheWaitingSpentItsBudget) {
    const PackOnDisk disk("asset-loader-budget");
    const auto half = [&] { PackOnDisk::put(disk.file, disk.pack, disk.pack.size() / 2); };
    // Another size at every pause: it never holds still.
    const auto copying = [&](int n) {
        if (n % 2) half();
        else disk.put(disk.pack);
    };
    gx::GxG::staticSetup();
    {
        SCOPED_TRACE("opening");
        disk.install();
        MovingPack loader;
        loader.atDigest = [&](int n) {
            if (n == 1) half();
        };
        loader.atPause = copying;
        const std::string error = errorOf([&] { loader.load(disk.file.string()); });
        EXPECT_NE(error.find(": it kept changing while it was read ("), std::string::npos) << error;
        EXPECT_GE(loader.waited(), AssetLoader::OPEN_BUDGET);
        EXPECT_LE(loader.waited(), AssetLoader::OPEN_BUDGET + std::chrono::milliseconds(5));
        EXPECT_EQ(loader.getAssetNum(), 0);
    }
    {
        SCOPED_TRACE("a read");
        disk.install();
        testsupport::ReportLines reports;
        MovingPack loader;
        loader.load(disk.file.string());
        ASSERT_EQ(loader.pauses(), 0);
        half();
        loader.atPause = copying;
        try {
            loader.getBytes("pic");
            ADD_FAILURE() << "read from a pack that kept moving";
        } catch (const game::PackUnreadable& e) {
            EXPECT_TRUE(e.changed());
        }
        EXPECT_GE(loader.waited(), AssetLoader::READ_BUDGET);
        EXPECT_LE(loader.waited(), AssetLoader::READ_BUDGET + std::chrono::milliseconds(5));
        ASSERT_EQ(reports.lines.size(), 1u);
        EXPECT_EQ(reports.lines[0].rfind(disk.named() + " kept changing while it was compared", 0), 0u)
            << reports.lines[0];
    }
    gx::GxG::staticSetup();
}

// The window's close (or SIGINT/SIGTERM) while the loader waits on a moving
// pack ends the wait at the next pause: opening raises platform::Closing,
// on which the program ends normally, and a read is refused while the loop
// is told to close.
TEST(AssetLoader, ACloseAskedForWhileThePackMovesEndsTheWait) {
    const PackOnDisk disk("asset-loader-close");
    // Touched at every digest and pause; the close comes at the third pause.
    const auto touch = [&](int) { disk.touch(); };
    const auto quitAtThird = [&](int n) {
        disk.touch();
        if (n != 3) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    gx::GxG::staticSetup();
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "opening" : "a read");
        disk.install();
        platform::Lib::init(nullptr, 64, 48, 60, 0, 0, "t", false);
        testsupport::ReportLines reports;
        MovingPack loader;
        if (opening) {
            loader.atDigest = touch;
            loader.atPause = quitAtThird;
            EXPECT_THROW(loader.load(disk.file.string()), platform::Closing);
            EXPECT_EQ(loader.getAssetNum(), 0);
        } else {
            loader.load(disk.file.string());
            disk.touch();
            loader.atDigest = touch;
            loader.atPause = quitAtThird;
            EXPECT_THROW(loader.getBytes("pic"), game::PackUnreadable);
            EXPECT_EQ(reports.lines,
                      std::vector<std::string>{disk.named() + " was still moving as the game was asked to close (it "
                                                              "was written again): this read is refused"});
        }
        EXPECT_EQ(loader.pauses(), 3);
        EXPECT_TRUE(platform::Lib::closeRequested());
        platform::Lib::shutdown();
    }
    gx::GxG::staticSetup();
}

TEST(AssetLoader, TheWorkedHeaderParsesToItsEntries) {
    const std::string header =
        "by5:sc_01oy5:startzy6:lengthi1234gy8:bg_titleoR1i1234R2i56789gy36:%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8oR1i5802"
        "3R2i10gh";
    std::vector<std::uint8_t> body(58033);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(i % 251);
    AssetLoader loader;
    loader.loadBytes(handPack(header, body), "worked.dat");
    EXPECT_EQ(loader.names(), (std::vector<std::string>{"sc_01", "bg_title", "ステージ"}));
    // "start" counts from the first body byte, not from the file's start.
    EXPECT_EQ(loader.getBytes("sc_01"), std::vector<std::uint8_t>(body.begin(), body.begin() + 1234));
    EXPECT_EQ(loader.getBytes("ステージ"), std::vector<std::uint8_t>(body.begin() + 58023, body.end()));

    // The tool writes the same header for the same names and sizes.
    std::vector<mkpack::PackAsset> same = {{"sc_01", std::vector<std::uint8_t>(1234)},
                                           {"bg_title", std::vector<std::uint8_t>(56789)},
                                           {"ステージ", std::vector<std::uint8_t>(10)}};
    auto packed = mkpack::writePack(same);
    std::string written(packed.begin() + 4, packed.begin() + 4 + static_cast<std::ptrdiff_t>(header.size()));
    std::vector<std::uint8_t> w(written.begin(), written.end());
    Crypter::scrambleBytes(w.data(), w.size());
    EXPECT_EQ(std::string(w.begin(), w.end()), header);
}

TEST(AssetLoader, AnEmptyIndexLoads) {
    AssetLoader loader;
    loader.loadBytes(mkpack::writePack({}), "empty.dat");
    EXPECT_EQ(loader.getAssetNum(), 0);
    EXPECT_TRUE(loader.isFinished());
}

TEST(AssetLoader, DamagedPacksAreRefusedNamingThePackAndTheAsset) {
    const std::vector<std::uint8_t> body(100, 0x41);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* message;
    } cases[] = {
        {"empty file", {}, "too short to hold its header length"},
        {"three bytes", {1, 2, 3}, "too short to hold its header length"},
        {"header length past the end", handPack("bh", body, 5000), "header length 5000 runs past the end"},
        {"huge header length", handPack("bh", body, 0xFFFFFFF0), "runs past the end"},
        {"header that is not a map", handPack("ah", body), "not an asset index"},
        {"unreadable header", handPack("by5:sc_0", body), "damaged header"},
        {"unknown item", handPack("by1:aoy5:startzy6:lengthxg", body), "damaged header"},
        {"range past the body", handPack("by1:aoy5:startzy6:lengthi101gh", body), "asset \"a\" (start 0, length 101)"},
        {"start past the body", handPack("by1:aoy5:starti100y6:lengthi1gh", body), "asset \"a\" (start 100"},
        {"negative start", handPack("by1:aoy5:starti-1y6:lengthi1gh", body), "asset \"a\" (start -1"},
        {"negative length", handPack("by1:aoy5:startzy6:lengthi-5gh", body), "asset \"a\""},
        {"overflowing range", handPack("by1:aoy5:starti2147483647y6:lengthi2147483647gh", body), "lies outside"},
        {"missing length", handPack("by1:aoy5:startzgh", body), "index entry of asset \"a\""},
        {"length as text", handPack("by1:aoy5:startzy6:lengthy1:5gh", body), "index entry of asset \"a\""},
        {"extra field", handPack("by1:aoy5:startzy6:lengthzy4:kindzgh", body), "index entry of asset \"a\""},
        {"entry not an object", handPack("by1:ai5h", body), "index entry of asset \"a\""},
        {"float start", handPack("by1:aoy5:startd1.5y6:lengthzgh", body), "index entry of asset \"a\""},
    };
    for (const auto& c : cases) {
        AssetLoader loader;
        try {
            loader.loadBytes(c.file, "pack.dat");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const gx::Error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("Resource pack \"pack.dat\""), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
        }
        EXPECT_EQ(loader.getAssetNum(), 0) << c.what;
    }
}

// The index becomes a value tree many times its size, so one far beyond
// what the game ships is refused before it is parsed, even when well formed.
TEST(AssetLoader, AnIndexLargerThanTheLimitIsRefusedBeforeParsing) {
    auto packOf = [](int count) {
        std::vector<mkpack::PackAsset> assets;
        for (int i = 0; i < count; ++i) assets.push_back({"asset_" + std::to_string(100000 + i), {}});
        return mkpack::writePack(assets);
    };
    auto indexBytes = [](const std::vector<std::uint8_t>& pack) {
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(pack[static_cast<std::size_t>(i)]) << (8 * i);
        return static_cast<std::uint32_t>(Crypter::decrypt(static_cast<std::int32_t>(raw)));
    };
    const auto small = packOf(4000), large = packOf(20000);
    ASSERT_LT(indexBytes(small), AssetLoader::MAX_INDEX_BYTES);
    ASSERT_GT(indexBytes(large), AssetLoader::MAX_INDEX_BYTES);
    AssetLoader loader;
    loader.loadBytes(small, "small.dat");
    EXPECT_EQ(loader.getAssetNum(), 4000);
    try {
        loader.loadBytes(large, "large.dat");
        ADD_FAILURE() << "loaded";
    } catch (const gx::Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("Resource pack \"large.dat\" is damaged: its index takes " +
                         std::to_string(indexBytes(large)) + " bytes"),
                  std::string::npos)
            << m;
    }
    EXPECT_EQ(loader.getAssetNum(), 0);
}

TEST(AssetLoader, UnknownNamesAndAMissingFileAreErrorsNamingThem) {
    AssetLoader loader;
    loader.loadBytes(mkpack::writePack({{"a", bytesOf("x")}}), "p.dat");
    try {
        loader.getText("sc_99");
        ADD_FAILURE();
    } catch (const gx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"sc_99\""), std::string::npos) << e.what();
    }
    // A pack that cannot be opened says why.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("asset-loader-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Resource.dat");
    const struct {
        std::string path, why;
    } unopened[] = {
        {"/nonexistent/Resource.dat", "No such file or directory"},
        {(folder / "Resource.dat").string(), "it is a folder, not a file"},
    };
    for (const auto& c : unopened)
        EXPECT_EQ(errorOf([&] { AssetLoader().load(c.path); }),
                  "Cannot read the resource pack \"" + c.path + "\": " + c.why);
    std::filesystem::remove_all(folder);
}

TEST(AssetLoader, PicturesAreCachedPerScreenAndSoundsForTheRun) {
    gx::GxG::staticSetup();
    testsupport::ToneSpec tone;
    tone.seconds = 0.05;
    AssetLoader loader;
    loader.loadBytes(mkpack::writePack({{"pic", embeddedBytes("bc_blue")},
                                        {"tone", testsupport::encodeOggTone(tone)},
                                        {"broken", bytesOf("not a png")}}),
                     "p.dat");
    auto first = loader.getBitmapData("pic");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->bitmap, nullptr);
    EXPECT_EQ(first->bitmap->getPixel32(0, 0), 0xFF000F6Du);
    EXPECT_EQ(loader.getBitmapData("pic"), first);
    // A change of screen empties the cache: the next request decodes again.
    gx::GxG::bitmap->clearCache();
    EXPECT_NE(loader.getBitmapData("pic"), first);

    auto s = loader.getSound("tone");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(loader.getSound("tone"), s);

    EXPECT_THROW(loader.getBitmapData("broken"), gx::Error);
    gx::GxG::staticSetup();
}

TEST(AssetLoader, TheScramblerIsItsOwnInverse) {
    EXPECT_EQ(Crypter::decrypt(Crypter::encrypt(123456)), 123456);
    EXPECT_EQ(Crypter::encrypt(0), Crypter::MAGIC);
    std::vector<std::uint8_t> b = bytesOf("hello");
    Crypter::scrambleBytes(b.data(), b.size());
    EXPECT_NE(b, bytesOf("hello"));
    Crypter::scrambleBytes(b.data(), b.size());
    EXPECT_EQ(b, bytesOf("hello"));
}

TEST(PackTool, ScriptsGetCrLfAndAByteOrderMarkIsRefused) {
    auto s = [](const std::string& t) { return mkpack::prepareScript("sc_x", bytesOf(t)); };
    EXPECT_EQ(s("a\nb"), bytesOf("a\r\nb\r\n"));
    EXPECT_EQ(s("a\r\nb\r\n"), bytesOf("a\r\nb\r\n"));
    EXPECT_EQ(s("a\rb\n"), bytesOf("a\r\nb\r\n"));
    EXPECT_EQ(s(""), bytesOf(""));
    try {
        s("\xEF\xBB\xBFtext:x\n");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("sc_x"), std::string::npos);
    }
    EXPECT_THROW(mkpack::writePack({{"a", {}}, {"a", {}}}), std::exception);
}

TEST(PackTool, TheManifestIsTheSerializedListTheLibraryReads) {
    EXPECT_EQ(mkpack::writeManifest({{"font_default", "assets/fonts/mplus-2m-regular.ttf", "FONT"},
                                     {"font_pixel", "assets/fonts/PixelMplus10-Regular.ttf", "FONT"}}),
              "aoy2:idy12:font_defaulty4:pathy37:assets%2Ffonts%2Fmplus-2m-regular.ttfy4:typey4:FONTgoR0y10:font_"
              "pixelR2y41:assets%2Ffonts%2FPixelMplus10-Regular.ttfR4R5gh");
}
