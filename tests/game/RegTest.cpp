// The registry: settings, progress, read marks, the log and their records.
#include "game/Reg.h"
#include "gx/util/GxSave.h"
#include "gx/util/GxTrace.h"
#include "platform/data/SharedObject.h"
#include "game/td/system/TDLevel.h"
#include "support/ErrorText.h"
#include "support/FreshGameGlobals.h"
#include "support/GameHarness.h"
#include "support/TempSaveDir.h"
#include "td/BattleAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using game::Reg;

namespace {
// Each test starts with fresh game globals and its own save folder; newRun() on that folder sits
// between a save and the next load wherever a restart is played out.
struct RegFixture : ::testing::Test {
    testsupport::FreshGameGlobals fresh;
    testsupport::TempSaveDir saves;

    // Writes a "SYSTEMDATA" record as an older or damaged run might have.
    void storeSystemData(const std::function<void(gx::Dynamic&)>& fill) {
        // The record is bound directly under the name Reg reads, so fill can store keys of any
        // kind, including values Reg itself never writes.
        gx::GxSave s;
        ASSERT_TRUE(s.bind("SYSTEMDATA"));
        fill(s.data);
        ASSERT_TRUE(s.flush());
        // Without newRun() the next loadSystemData would not be reading the record just flushed as
        // a fresh start does.
        saves.newRun();
    }
};
} // namespace

TEST_F(RegFixture, AFirstStartHasTheDefaults) {
    Reg::loadSystemData();
    Reg::loadAlreadies();
    EXPECT_EQ(Reg::messageSpeedLevel, 7);
    // Level 7 gives 0.016, the same speed that levels at or below 0 fall back to in the next test.
    EXPECT_DOUBLE_EQ(Reg::getMessageSpeed(), 0.016);
    EXPECT_DOUBLE_EQ(Reg::getMusicVolume(), 0.8);
    EXPECT_DOUBLE_EQ(Reg::getSEVolume(), 0.7);
    EXPECT_EQ(Reg::bEndingFlags, std::vector<bool>(5, false));
    EXPECT_EQ(Reg::bTDClearFlags, std::vector<bool>(6, false));
    EXPECT_FALSE(Reg::bClear || Reg::bTDSkipMode || Reg::bTDMoneyMoneyMode);
    EXPECT_TRUE(Reg::alreadys.empty());
    EXPECT_EQ(Reg::title, "タイトルなし");
}

TEST_F(RegFixture, MessageSpeedsByLevel) {
    // Levels at or below 0 give 0.016, the level-7 speed, while 10 and above give 0.096, the
    // level-1 speed; 1 to 9 each have their own.
    const std::pair<int, double> cases[] = {{-3, 0.016}, {0, 0.016}, {1, 0.096}, {2, 0.08}, {7, 0.016},
                                            {8, 0.008},  {9, 0.001}, {10, 0.096}, {11, 0.096}};
    for (auto [level, speed] : cases) {
        Reg::messageSpeedLevel = level;
        EXPECT_DOUBLE_EQ(Reg::getMessageSpeed(), speed) << level;
    }
}

TEST_F(RegFixture, TheLogKeepsTheNewest27) {
    for (int i = 1; i <= 27; ++i) Reg::addLogMessage("m" + std::to_string(i));
    EXPECT_EQ(Reg::logMessages.size(), 27u);
    // New entries go to the front, so the 28th add pushes out m1, the oldest, and leaves m2 at the
    // back.
    Reg::addLogMessage("m28");
    ASSERT_EQ(Reg::logMessages.size(), 27u);
    EXPECT_EQ(Reg::logMessages.front(), "m28");
    EXPECT_EQ(Reg::logMessages.back(), "m2");

    Reg::logMessages.clear();
    // With an empty log this starts a first entry; with entries present it extends the front one,
    // as the second call shows.
    Reg::appendHeadLogMessage("続き");
    EXPECT_EQ(Reg::logMessages, (std::vector<std::string>{"続き"}));
    Reg::addLogMessage("あかり:こんにちは");
    Reg::appendHeadLogMessage("。");
    EXPECT_EQ(Reg::logMessages, (std::vector<std::string>{"あかり:こんにちは。", "続き"}));
}

TEST_F(RegFixture, ReadMarksMatchWholeKeysAndSurviveARestart) {
    // The mark is stored as one whole key, like "sc_01#12", so "sc_01" with 120 and "sc_011" with
    // 2 miss though they share characters with it.
    Reg::alreadyRead("sc_01", 12);
    EXPECT_TRUE(Reg::canSkip("sc_01", 12));
    EXPECT_FALSE(Reg::canSkip("sc_01", 120));
    EXPECT_FALSE(Reg::canSkip("sc_011", 2));
    EXPECT_FALSE(Reg::canSkip("sc_01", 1));
    ASSERT_TRUE(Reg::saveAlreadies());
    saves.newRun();
    // staticSetup brings the statics back to their defaults, so the mark found afterwards can only
    // have come from the saved READ record.
    Reg::staticSetup();
    Reg::loadAlreadies();
    EXPECT_TRUE(Reg::canSkip("sc_01", 12));
    EXPECT_EQ(Reg::alreadys.size(), 1u);
}

// Volume reads as level over ten: 2 gives 0.2, and the untouched default 8 still gives 0.8, so
// each field is saved and loaded on its own.
TEST_F(RegFixture, SettingsSurviveARestartIndependently) {
    Reg::loadSystemData();
    Reg::seVolumeLevel = 2;
    Reg::bTDClearFlags[3] = true;
    Reg::bEndingFlags[4] = true;
    Reg::bClear = true;
    ASSERT_TRUE(Reg::saveSystemData());
    saves.newRun();
    Reg::staticSetup();
    Reg::loadSystemData();
    EXPECT_DOUBLE_EQ(Reg::getSEVolume(), 0.2);
    EXPECT_DOUBLE_EQ(Reg::getMusicVolume(), 0.8);
    EXPECT_TRUE(Reg::bTDClearFlags[3]);
    EXPECT_TRUE(Reg::bEndingFlags[4]);
    EXPECT_TRUE(Reg::bClear);
    EXPECT_FALSE(Reg::bTDSkipMode);
}

TEST_F(RegFixture, AnOlderRecordKeepsTheDefaultsOfItsMissingKeys) {
    // Only two keys are stored; every key the record lacks keeps its default on load.
    storeSystemData([](gx::Dynamic& d) {
        d.set("musicVolumeLevel", 3);
        d.set("bClear", true);
    });
    Reg::loadSystemData();
    EXPECT_EQ(Reg::musicVolumeLevel, 3);
    EXPECT_EQ(Reg::seVolumeLevel, 7);
    EXPECT_TRUE(Reg::bClear);
    EXPECT_EQ(Reg::bTDClearFlags, std::vector<bool>(6, false));
}

TEST_F(RegFixture, MalformedKeysAreNormalisedNeverWrittenOutOfBounds) {
    // Traced: 4.9 is cut to 4, "loud" and null keep the default 7, the two-item ending list is
    // padded with false to five, the nine-item clear list is cut to six with 1 and 0 taken as true
    // and false, 1 counts as true for skip mode but the string "yes" does not.
    storeSystemData([](gx::Dynamic& d) {
        d.set("musicVolumeLevel", 4.9);
        d.set("seVolumeLevel", "loud");
        d.set("messageSpeedLevel", nullptr);
        d.set("bEndingFlags", gx::Dynamic::array({true, false}));
        d.set("bTDClearFlags", gx::Dynamic::array({true, 1, 0, false, true, true, true, true, true}));
        d.set("bTDSkipMode", 1);
        d.set("bTDMoneyMoneyMode", "yes");
    });
    Reg::loadSystemData();
    EXPECT_EQ(Reg::musicVolumeLevel, 4);
    EXPECT_EQ(Reg::seVolumeLevel, 7);
    EXPECT_EQ(Reg::messageSpeedLevel, 7);
    EXPECT_EQ(Reg::bEndingFlags, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(Reg::bTDClearFlags, (std::vector<bool>{true, true, false, false, true, true}));
    EXPECT_TRUE(Reg::bTDSkipMode);
    EXPECT_FALSE(Reg::bTDMoneyMoneyMode);

    // Values that are not lists leave both flag lists at their all-false defaults.
    storeSystemData([](gx::Dynamic& d) {
        d.set("bEndingFlags", "not a list");
        d.set("bTDClearFlags", gx::Dynamic::object());
    });
    Reg::staticSetup();
    Reg::loadSystemData();
    EXPECT_EQ(Reg::bEndingFlags, std::vector<bool>(5, false));
    EXPECT_EQ(Reg::bTDClearFlags, std::vector<bool>(6, false));
}

// Volume levels outside the sliders' 0 to 10 are brought inside on load, so
// the next save writes them back in range.
TEST_F(RegFixture, VolumeLevelsOutsideTheirRangeAreClampedOnLoad) {
    const struct {
        double stored;
        std::int32_t loaded;
    } cases[] = {{-1, 0}, {-5.5, 0}, {11, 10}, {1e9, 10}, {0, 0}, {10, 10}, {5.7, 5}};
    for (const auto& c : cases) {
        storeSystemData([&](gx::Dynamic& d) {
            d.set("musicVolumeLevel", c.stored);
            d.set("seVolumeLevel", c.stored);
        });
        Reg::staticSetup();
        Reg::loadSystemData();
        EXPECT_EQ(Reg::musicVolumeLevel, c.loaded) << c.stored;
        EXPECT_EQ(Reg::seVolumeLevel, c.loaded) << c.stored;
        // Reopening the record after the save shows the clamped level is what gets written back,
        // not the stored one.
        ASSERT_TRUE(Reg::saveSystemData());
        saves.newRun();
        gx::GxSave s;
        ASSERT_TRUE(s.bind("SYSTEMDATA"));
        EXPECT_EQ(s.data.get("musicVolumeLevel").toInt(-1), c.loaded) << c.stored;
        EXPECT_LE(Reg::getMusicVolume(), 1.0);
        EXPECT_GE(Reg::getSEVolume(), 0.0);
    }
}

// A READ record whose "alreadys" is a list rather than a map is passed over on load, so the mark
// made earlier stays.
TEST_F(RegFixture, AMalformedReadRecordLeavesTheMarks) {
    Reg::alreadyRead("sc_01", 1);
    {
        gx::GxSave s;
        ASSERT_TRUE(s.bind("READ"));
        s.data.set("alreadys", gx::Dynamic::array({1, 2}));
        ASSERT_TRUE(s.flush());
    }
    saves.newRun();
    Reg::loadAlreadies();
    EXPECT_TRUE(Reg::canSkip("sc_01", 1));
}

TEST_F(RegFixture, TheSlidersWriteTheLevelsByName) {
    // Writing by name goes through the same conversion as loading: 3.7 is stored as 3 and reads
    // back as the integer 3.
    auto& s = Reg::statics();
    s.setField("musicVolumeLevel", 3.7);
    s.setField("seVolumeLevel", 0);
    s.setField("messageSpeedLevel", 10);
    EXPECT_EQ(Reg::musicVolumeLevel, 3);
    EXPECT_EQ(Reg::seVolumeLevel, 0);
    EXPECT_EQ(Reg::messageSpeedLevel, 10);
    EXPECT_EQ(s.getField("musicVolumeLevel"), gx::Dynamic(3));
}

TEST_F(RegFixture, EveryStaticIsReadAndWrittenByName) {
    auto& s = Reg::statics();
    using D = gx::Dynamic;
    struct Case {
        const char* name;
        D written;
        D readBack;
    };
    // Read-back traces: speeds come back as doubles, the ending list is padded to five with 1
    // taken as true, the clear list is cut to six, and 2.9 and -1.5 are cut toward zero to 2 and
    // -1.
    const std::vector<Case> cases = {
        {"messageSpeeds", D::array({0.5, 1}), D::array({0.5, 1.0})},
        {"bEndingFlags", D::array({true, false, 1}), D::array({true, false, true, false, false})},
        {"bTDClearFlags", D::array({false, true, false, false, false, false, true}),
         D::array({false, true, false, false, false, false})},
        {"alreadys", [] { auto m = D::object(); m.set("sc_01#12", true); return m; }(),
         [] { auto m = D::object(); m.set("sc_01#12", true); return m; }()},
        {"logMessages", D::array({"新しい", "古い"}), D::array({"新しい", "古い"})},
        {"title", D("二年目"), D("二年目")},
        {"year", D(2.9), D(2)},
        {"nChoose05", D(-1.5), D(-1)},
        {"bClear", D(true), D(true)},
    };
    for (const auto& c : cases) {
        s.setField(c.name, c.written);
        EXPECT_EQ(s.getField(c.name), c.readBack) << c.name;
    }
    EXPECT_EQ(Reg::messageSpeeds, (std::vector<double>{0.5, 1}));
    EXPECT_TRUE(Reg::canSkip("sc_01", 12));
    EXPECT_EQ(Reg::logMessages.front(), "新しい");
    // Levels the shorter table lacks keep their start speeds.
    Reg::messageSpeedLevel = 2;
    // With the two-entry table just written, level 2 takes its second entry, 1.0, while level 8
    // keeps 0.008.
    EXPECT_EQ(Reg::getMessageSpeed(), 1.0);
    Reg::messageSpeedLevel = 8;
    EXPECT_EQ(Reg::getMessageSpeed(), 0.008);
    // Every static answers by name.
    for (const char* name : {"messageSpeeds", "level", "seVolumeLevel", "musicVolumeLevel", "messageSpeedLevel",
                             "bEndingFlags", "bClear", "bTDClearFlags", "bTDSkipMode", "bTDMoneyMoneyMode",
                             "alreadys", "title", "year", "nChoose01", "nChoose02", "nChoose03", "nChoose04",
                             "nChoose05", "logMessages"})
        EXPECT_TRUE(s.hasField(name)) << name;
}

// An integer written to the map empties it, while each list refuses a value of the wrong kind with
// an "Invalid value for field" error and keeps its contents: ten speeds, six flags and the one log
// entry.
TEST_F(RegFixture, AValueOfAnotherKindEmptiesTheMapAndIsRefusedByTheLists) {
    auto& s = Reg::statics();
    Reg::alreadyRead("sc_01", 12);
    s.setField("alreadys", 3);
    EXPECT_TRUE(Reg::alreadys.empty());
    EXPECT_EQ(s.getField("alreadys").size(), 0u);
    struct Case {
        const char* name;
        gx::Dynamic value;
    };
    const std::vector<Case> refused = {
        {"messageSpeeds", 1}, {"messageSpeeds", gx::Dynamic::array({"fast"})}, {"bEndingFlags", "yes"},
        {"bTDClearFlags", gx::Dynamic()}, {"logMessages", gx::Dynamic::array({1})},
    };
    Reg::addLogMessage("kept");
    for (const auto& c : refused)
        EXPECT_NE(errorOf([&] { s.setField(c.name, c.value); }).find(std::string("Invalid value for field ") + c.name),
                  std::string::npos)
            << c.name;
    EXPECT_EQ(Reg::messageSpeeds.size(), 10u);
    EXPECT_EQ(Reg::bTDClearFlags.size(), 6u);
    EXPECT_EQ(Reg::logMessages, std::vector<std::string>{"kept"});
}

// The level travels by name as a handle: reading the same level twice gives equal values, and
// writing a handle back restores that very object.
TEST_F(RegFixture, TheLevelWrittenBackByNameIsTheSameLevel) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto& s = Reg::statics();
    EXPECT_TRUE(s.getField("level").isNull());
    auto first = std::make_shared<game::TDLevel>("1");
    auto second = std::make_shared<game::TDLevel>("2");
    Reg::level = first;
    gx::Dynamic one = s.getField("level");
    EXPECT_EQ(s.getField("level"), one);
    Reg::level = second;
    gx::Dynamic two = s.getField("level");
    EXPECT_NE(one, two);
    s.setField("level", one);
    EXPECT_EQ(Reg::level, first);
    s.setField("level", two);
    EXPECT_EQ(Reg::level, second);
    // Any value that is not such a handle clears the level to null.
    for (const gx::Dynamic& other : {gx::Dynamic(1), gx::Dynamic("1"), gx::Dynamic::function([](const auto&) {
                                         return gx::Dynamic();
                                     })}) {
        Reg::level = first;
        s.setField("level", other);
        EXPECT_EQ(Reg::level, nullptr) << other.debugString();
    }
    // A level no longer held by anyone is not brought back.
    first.reset();
    // The handle alone does not keep its level alive: once the local pointer is reset, nothing
    // owns it and writing the handle back gives null.
    s.setField("level", one);
    EXPECT_EQ(Reg::level, nullptr);
}

// resetStory puts back the default title and clears the year and the choices, but leaves the log
// as it was.
TEST_F(RegFixture, ReturningToTheTitleResetsTheStoryButNotTheLog) {
    Reg::title = "二年目";
    Reg::year = 2;
    Reg::nChoose03 = 4;
    Reg::addLogMessage("x");
    Reg::resetStory();
    EXPECT_EQ(Reg::title, "タイトルなし");
    EXPECT_EQ(Reg::year, 0);
    EXPECT_EQ(Reg::nChoose03, 0);
    EXPECT_EQ(Reg::logMessages.size(), 1u);
}

TEST_F(RegFixture, AFailedWriteIsLoggedAndNotTakenAsDone) {
    // A save folder below a plain file cannot be made, whatever the privileges.
    std::string blocker = saves.path() + "blocker";
    { std::ofstream(blocker) << "x"; }
    setenv(platform::SharedObject::SAVE_DIR_ENV, (blocker + "/saves/").c_str(), 1);
    saves.newRun();
    std::vector<std::string> traces;
    gx::GxTrace::function = [&](const std::string& s, const gx::GxTraceInfo*) { traces.push_back(s); };
    Reg::seVolumeLevel = 3;
    Reg::alreadyRead("sc_01", 1);
    // Both saves answer false and each traces one line naming its record, while the values in
    // memory stay as set.
    EXPECT_FALSE(Reg::saveSystemData());
    EXPECT_FALSE(Reg::saveAlreadies());
    // The standard trace function is put back so that later tests log as usual.
    gx::GxTrace::function = &gx::GxTrace::standard;
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("\"SYSTEMDATA\""), std::string::npos) << traces[0];
    EXPECT_NE(traces[1].find("\"READ\""), std::string::npos) << traces[1];
    EXPECT_EQ(Reg::seVolumeLevel, 3);
    EXPECT_TRUE(Reg::canSkip("sc_01", 1));
}
