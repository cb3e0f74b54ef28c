#include "gx/util/GxSave.h"
#include "platform/data/SharedObject.h"
#include "support/FileSizeLimit.h"
#include "support/TempSaveDir.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include "support/ReportLines.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using gx::Dynamic;
using gx::GxSave;
namespace fs = std::filesystem;

namespace {
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
std::vector<fs::path> damagedCopies(const std::string& dir, const std::string& record) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(record + ".sol.damaged-", 0) == 0) out.push_back(e.path());
    return out;
}
std::vector<fs::path> leftovers(const std::string& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

} // namespace

TEST(GxSave, RoundTripThroughTheStore) {
    testsupport::TempSaveDir dir;
    GxSave save;
    ASSERT_TRUE(save.bind("SYSTEMDATA"));
    EXPECT_EQ(save.name, "SYSTEMDATA");
    EXPECT_EQ(save.data.size(), 0u);
    save.data.set("speed", 7);
    save.data.set("volume", 0.35);
    save.data.set("cleared", Dynamic::array({Dynamic(true), Dynamic(false), Dynamic()}));
    save.data.set("title", "聖夜");
    Dynamic nested = Dynamic::object();
    nested.set("x", -1);
    save.data.set("nested", nested);
    std::vector<bool> told;
    EXPECT_TRUE(save.flush(0, [&](bool ok) { told.push_back(ok); }));
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(save.checkBinding()); // flush keeps the binding
    EXPECT_FALSE(fs::exists(dir.path() + "SYSTEMDATA.sol.tmp"));

    dir.newRun();
    GxSave again;
    ASSERT_TRUE(again.bind("SYSTEMDATA"));
    EXPECT_EQ(again.data, save.data) << again.data.debugString();
    EXPECT_EQ(again.data.keys(), save.data.keys());
}

TEST(GxSave, DamagedRecordOpensEmptyAndIsKeptAside) {
    testsupport::TempSaveDir dir;
    const std::string bad[] = {"oy5:speedi7", "i5", std::string("\0\xff\x10garbage", 10), ""};
    for (const std::string& bytes : bad) {
        dir.newRun();
        for (auto& p : damagedCopies(dir.path(), "READ")) fs::remove(p);
        writeFile(dir.path() + "READ.sol", bytes);
        GxSave save;
        ASSERT_TRUE(save.bind("READ"));
        EXPECT_TRUE(save.data.isObject());
        EXPECT_EQ(save.data.size(), 0u);
        auto copies = damagedCopies(dir.path(), "READ");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readFile(copies[0].string()), bytes); // kept byte for byte
        EXPECT_FALSE(fs::exists(dir.path() + "READ.sol"));
        // The record is usable again.
        save.data.set("k", 1);
        EXPECT_TRUE(save.flush());
    }
}

// A write that cannot complete is reported as failed, and the record on disk
// stays as it was.
TEST(GxSave, FailedWriteIsReportedAndKeepsTheOldRecord) {
    testsupport::TempSaveDir dir;
    GxSave save;
    ASSERT_TRUE(save.bind("SAVEDATA3"));
    save.data.set("v", 1);
    ASSERT_TRUE(save.flush());
    const std::string before = readFile(dir.path() + "SAVEDATA3.sol");

    // A file size limit of 0 makes every write fail, even for a privileged user.
    {
        testsupport::FileSizeLimit noGrowth(0);
        save.data.set("v", 2);
        std::vector<bool> told;
        EXPECT_FALSE(save.flush(0, [&](bool ok) { told.push_back(ok); }));
        EXPECT_EQ(told, std::vector<bool>{false});
        EXPECT_EQ(readFile(dir.path() + "SAVEDATA3.sol"), before);

        // close() on a failing store: callback false, unbound, result false.
        told.clear();
        EXPECT_FALSE(save.close(0, [&](bool ok) { told.push_back(ok); }));
        EXPECT_EQ(told, std::vector<bool>{false});
    }
    EXPECT_TRUE(leftovers(dir.path(), "SAVEDATA3.sol.tmp").empty());
    EXPECT_FALSE(save.checkBinding());
    EXPECT_TRUE(save.data.isNull());
}

TEST(GxSave, UnwritableFolderIsReported) {
    testsupport::TempSaveDir dir;
    std::string sub = dir.path() + "locked/";
    fs::create_directory(sub);
    setenv(platform::SharedObject::SAVE_DIR_ENV, sub.c_str(), 1);
    GxSave save;
    ASSERT_TRUE(save.bind("gx"));
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream probe(sub + "probe");
    bool privileged = probe.good(); // permission bits do not stop root
    probe.close();
    if (privileged) {
        fs::remove(sub + "probe");
        fs::permissions(sub, fs::perms::owner_all);
        GTEST_SKIP() << "running with privileges that ignore folder permissions";
    }
    save.data.set("volume", 0.5);
    EXPECT_FALSE(save.flush());
    fs::permissions(sub, fs::perms::owner_all);
}

TEST(GxSave, BindingLifecycle) {
    testsupport::TempSaveDir dir;
    GxSave save;
    bool called = false;
    EXPECT_FALSE(save.flush(0, [&](bool) { called = true; })); // unbound
    EXPECT_FALSE(called);
    EXPECT_FALSE(save.erase());
    EXPECT_FALSE(save.bind("../escape"));                       // refused names
    EXPECT_FALSE(save.bind(""));
    EXPECT_FALSE(save.checkBinding());

    ASSERT_TRUE(save.bind("A"));
    save.data.set("a", 1);
    ASSERT_TRUE(save.bind("B"));
    EXPECT_EQ(save.name, "B");
    EXPECT_FALSE(save.data.has("a"));

    // Keys set after bind are what flush stores; close unbinds after the callback.
    save.data.set("b", 2);
    std::vector<std::string> log;
    EXPECT_TRUE(save.close(0, [&](bool ok) {
        log.push_back(ok ? "ok" : "failed");
        log.push_back(save.checkBinding() ? "still bound" : "unbound");
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "still bound"}));
    EXPECT_FALSE(save.checkBinding());
    EXPECT_TRUE(save.name.empty());
    EXPECT_TRUE(save.data.isNull());

    dir.newRun();
    ASSERT_TRUE(save.bind("B"));
    EXPECT_EQ(save.data.get("b").asInt(), 2);
    EXPECT_TRUE(save.erase());
    EXPECT_EQ(save.data.size(), 0u);
    EXPECT_FALSE(fs::exists(dir.path() + "B.sol"));
}

TEST(GxSave, SameRecordIsSharedWithinARun) {
    testsupport::TempSaveDir dir;
    GxSave a, b;
    ASSERT_TRUE(a.bind("SYSTEMDATA"));
    ASSERT_TRUE(b.bind("SYSTEMDATA"));
    a.data.set("k", 5);
    EXPECT_EQ(b.data.get("k").asInt(), 5);
}

// A save folder that cannot be made, or that goes away, is said once on the
// report channel, naming the folder; later saves fail quietly and the game
// goes on.
TEST(GxSave, UnusableFolderIsSaidOnceNamingIt) {
    testsupport::TempSaveDir dir;
    testsupport::ReportLines report;
    std::string blocked = dir.path() + "a-file/saves/";
    writeFile(dir.path() + "a-file", "x");
    setenv(platform::SharedObject::SAVE_DIR_ENV, blocked.c_str(), 1);
    for (int i = 0; i < 3; ++i) {
        GxSave save;
        EXPECT_FALSE(save.bind("gx"));
        EXPECT_FALSE(save.flush());
    }
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0].rfind("[Save] ", 0), 0u) << report.lines[0];
    EXPECT_NE(report.lines[0].find(blocked), std::string::npos) << report.lines[0];

    std::string gone = dir.path() + "gone/";
    setenv(platform::SharedObject::SAVE_DIR_ENV, gone.c_str(), 1);
    GxSave save;
    ASSERT_TRUE(save.bind("gx"));
    fs::remove_all(gone);
    save.data.set("volume", 0.5);
    EXPECT_FALSE(save.flush());
    EXPECT_FALSE(save.flush());
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_NE(report.lines[1].find(gone), std::string::npos) << report.lines[1];
}

// Two processes flushing one record at once both succeed, and the record
// holds one of their writes whole.
TEST(GxSave, TwoProcessesFlushingOneRecordBothSucceed) {
    testsupport::TempSaveDir dir;
    auto writer = [](int who) {
        GxSave save;
        if (!save.bind("SHARED")) return 100;
        int failures = 0;
        for (int i = 0; i < 150; ++i) {
            save.data.set("who", who);
            save.data.set("i", i);
            if (!save.flush()) ++failures;
        }
        return failures;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(writer(2));
    int mine = writer(1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    dir.newRun();
    GxSave again;
    ASSERT_TRUE(again.bind("SHARED"));
    EXPECT_EQ(again.data.get("i").toInt(-1), 149) << again.data.debugString();
    EXPECT_TRUE(leftovers(dir.path(), "SHARED.sol.tmp").empty());
}

// A writer killed between writing its temporary and renaming it leaves the
// temporary behind; the next run's store removes it. Only files named as our
// temporaries, and only those whose writing process is gone, are removed.
TEST(GxSave, TemporariesOfWritersThatAreGoneAreRemovedWhenTheStoreOpens) {
    testsupport::TempSaveDir dir;
    // A writer that stopped before its rename, as a kill leaves it.
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        std::ofstream(dir.path() + "SAVEDATA2.sol.tmp-" + std::to_string(getpid()) + "-0") << "oy1:ai1g";
        std::ofstream(dir.path() + "READ.sol.tmp-" + std::to_string(getpid()) + "-7") << "oy1:a";
        _exit(0);
    }
    int status = 0;
    waitpid(gone, &status, 0);
    // A writer still at work.
    int hold[2];
    ASSERT_EQ(pipe(hold), 0);
    pid_t live = fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        close(hold[1]);
        char c;
        while (read(hold[0], &c, 1) < 0) {
        }
        _exit(0);
    }
    close(hold[0]);
    const std::string g = std::to_string(gone), l = std::to_string(live);
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {"SAVEDATA2.sol.tmp-" + g + "-0", true},
        {"READ.sol.tmp-" + g + "-7", true},
        {"SYSTEMDATA.sol.tmp-" + l + "-0", false},            // its writer runs
        {"SYSTEMDATA.sol.tmp-" + std::to_string(getpid()) + "-9", false},  // ours
        {"notes.txt.tmp-" + g + "-0", false},                 // not a record
        {"SAVEDATA2.sol.tmp-" + g + "-x", false},
        {"SAVEDATA2.sol.tmp-" + g + "-1.bak", false},
        {"SAVEDATA2.sol.tmp-" + g, false},
        {"SAVEDATA2.sol.tmp--" + g + "-1", false},
        {"SAVEDATA2.sol.tmp-0-0", false},                     // 0 would mean our process group
        {"SAVEDATA2.sol.tmp-99999999999999999999-0", false},  // no such pid
        {"SAVEDATA2.sol.damaged-20261224-120000", false},
        {"SAVEDATA2.sol", false},
    };
    for (const auto& f : files)
        if (!fs::exists(dir.path() + f.name)) writeFile(dir.path() + f.name, "oy1:ai1g");
    fs::create_directory(dir.path() + "SAVEDATA5.sol.tmp-" + g + "-1");  // not a file

    testsupport::ReportLines report;
    dir.newRun();
    GxSave save;
    ASSERT_TRUE(save.bind("SYSTEMDATA"));
    for (const auto& f : files) EXPECT_EQ(fs::exists(dir.path() + f.name), !f.removed) << f.name;
    EXPECT_TRUE(fs::is_directory(dir.path() + "SAVEDATA5.sol.tmp-" + g + "-1"));
    EXPECT_EQ(report.lines.size(), 2u);
    // The record itself is what the last finished write left.
    GxSave slot;
    ASSERT_TRUE(slot.bind("SAVEDATA2"));
    EXPECT_EQ(slot.data.get("a").toInt(-1), 1);

    close(hold[1]);
    waitpid(live, &status, 0);
}

// A record far larger than the game writes is not parsed: it is set aside
// whole like any damaged record, the record opens empty, and the other
// records are untouched. One at the limit still reads.
TEST(GxSave, RecordsLargerThanTheLimitAreRefusedBeforeParsing) {
    testsupport::TempSaveDir dir;
    constexpr std::size_t limit = platform::SharedObject::MAX_RECORD_BYTES;
    // A valid record of exactly n bytes: one string field.
    auto recordOf = [](std::size_t n) {
        const std::string head = "oy1:sy", tail = "g";
        std::size_t len = n - head.size() - tail.size() - 1;
        while (head.size() + std::to_string(len).size() + 1 + len + tail.size() > n) --len;
        std::string text = head + std::to_string(len) + ":" + std::string(len, 'x') + tail;
        return text;
    };
    ASSERT_EQ(recordOf(limit).size(), limit);
    const struct {
        std::string name;
        std::size_t size;
        bool kept;
    } cases[] = {{"SYSTEMDATA", limit + 1, false}, {"SAVEDATA1", 10 * limit, false}, {"READ", limit, true}};
    writeFile(dir.path() + "SAVEDATA2.sol", "oy1:ai5g");
    std::vector<std::size_t> written;
    for (const auto& c : cases) {
        const std::string text = recordOf(c.size);
        EXPECT_EQ(text.size() > limit, !c.kept);
        writeFile(dir.path() + c.name + ".sol", text);
        written.push_back(text.size());
    }

    testsupport::ReportLines report;
    dir.newRun();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        GxSave save;
        ASSERT_TRUE(save.bind(c.name)) << c.name;
        EXPECT_EQ(save.data.size(), c.kept ? 1u : 0u) << c.name;
        const auto copies = damagedCopies(dir.path(), c.name);
        ASSERT_EQ(copies.size(), c.kept ? 0u : 1u) << c.name;
        if (c.kept) continue;
        EXPECT_EQ(fs::file_size(copies[0]), written[i]) << c.name;
        EXPECT_FALSE(fs::exists(dir.path() + c.name + ".sol"));
    }
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_NE(report.lines[0].find(std::to_string(written[0]) + " bytes"), std::string::npos) << report.lines[0];
    GxSave other;
    ASSERT_TRUE(other.bind("SAVEDATA2"));
    EXPECT_EQ(other.data.get("a").toInt(-1), 5);

    // A record that would not read back is not written; the old one stays.
    GxSave big;
    ASSERT_TRUE(big.bind("SAVEDATA2"));
    big.data.set("s", std::string(limit, 'x'));
    EXPECT_FALSE(big.flush());
    EXPECT_EQ(readFile(dir.path() + "SAVEDATA2.sol"), "oy1:ai5g");
    EXPECT_TRUE(leftovers(dir.path(), "SAVEDATA2.sol.tmp").empty());
}

TEST(GxSave, BackgroundWritesLandInOrderAndAnswerOnTheCallingThreadLater) {
    testsupport::TempSaveDir dir;
    GxSave save;
    ASSERT_TRUE(save.bind("QUEUED"));
    std::vector<int> answered;
    for (int i = 1; i <= 40; ++i) {
        save.data.set("n", i);
        ASSERT_TRUE(save.flushInBackground([&answered, i](bool ok) { answered.push_back(ok ? i : -i); }));
    }
    // Changes after queueing are not what was queued.
    save.data.set("n", 999);
    EXPECT_TRUE(answered.empty());  // results wait for the main thread
    platform::SharedObject::waitForWrites();
    ASSERT_EQ(answered.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(answered[static_cast<size_t>(i)], i + 1);
    EXPECT_FALSE(platform::SharedObject::writesPending());
    EXPECT_TRUE(leftovers(dir.path(), "QUEUED.sol.tmp").empty());
    dir.newRun();
    GxSave again;
    ASSERT_TRUE(again.bind("QUEUED"));
    EXPECT_EQ(again.data.get("n").toInt(0), 40);

    // A direct flush after queued writes lands last; an erase after them stays erased.
    again.data.set("n", 41);
    again.flushInBackground();
    again.data.set("n", 42);
    EXPECT_TRUE(again.flush());
    GxSave other;
    ASSERT_TRUE(other.bind("OTHER"));
    other.data.set("k", 1);
    other.flushInBackground();
    EXPECT_TRUE(other.erase());
    platform::SharedObject::waitForWrites();
    EXPECT_FALSE(fs::exists(dir.path() + "OTHER.sol"));
    dir.newRun();
    GxSave last;
    ASSERT_TRUE(last.bind("QUEUED"));
    EXPECT_EQ(last.data.get("n").toInt(0), 42);
}

TEST(GxSave, AFailedBackgroundWriteIsToldAndKeepsTheOldRecord) {
    testsupport::TempSaveDir dir;
    GxSave save;
    ASSERT_TRUE(save.bind("SYSTEMDATA"));
    save.data.set("v", 1);
    ASSERT_TRUE(save.flush());
    const std::string before = readFile(dir.path() + "SYSTEMDATA.sol");
    std::vector<bool> told;
    {
        testsupport::FileSizeLimit noGrowth(0);
        save.data.set("v", 2);
        EXPECT_TRUE(save.flushInBackground([&](bool ok) { told.push_back(ok); }));  // queued
        platform::SharedObject::waitForWrites();
    }
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(readFile(dir.path() + "SYSTEMDATA.sol"), before);
    EXPECT_TRUE(leftovers(dir.path(), "SYSTEMDATA.sol.tmp").empty());
    // Data that cannot be written as text is refused at once.
    save.data.set("f", Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); }));
    told.clear();
    EXPECT_FALSE(save.flushInBackground([&](bool ok) { told.push_back(ok); }));
    EXPECT_EQ(told, std::vector<bool>{false});
}
