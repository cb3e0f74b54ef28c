// The story save slot record: the hand-written record loads whole, damaged
// records are refused whole with a message, writes never half-happen.
#include "game/novel/system/SaveSlots.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "game/novel/NovelScript.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/system/LinkList.h"
#include "game/common/SoundPlayer.h"
#include "game/novel/system/TextWindow.h"
#include "game/novel/system/SlotFixture.h"
#include "gx/ui/GxButton.h"
#include "gx/util/GxSave.h"
#include "support/ChangingPack.h"

using game::Reg;
using game::SaveSlots;
using gx::Dynamic;

namespace {

class SaveSlotsTest : public slottest::SlotFixture {
protected:
    // The story as the interpreter shows it now, in one text.
    std::string storyShown() const {
        // Builds one line from the engine's current state: scenario#index, background, each
        // character's picture and x, the choice count, the music track and the page text, with "-"
        // where a source is absent.
        auto e = engine();
        std::string out = e->script()->getCurrentScript() + "#" + std::to_string(e->script()->getCurrentIndex());
        out += " bg=" + e->background()->imageSource().value_or("-");
        for (const auto& id : e->characters()->ids()) {
            const auto* r = e->characters()->find(id);
            out += " ch" + id + "=" + r->source + "@" + std::to_string(static_cast<int>(r->x));
        }
        out += " choices=" + std::to_string(e->linkList()->visible() ? e->linkList()->buttons().size() : 0);
        out += " music=" + e->soundPlayer()->musicSource().value_or("-");
        out += " page=" + e->textWindow()->textLabel()->get_text();
        return out;
    }
};

TEST_F(SaveSlotsTest, TheHandWrittenRecordLoadsIntoTheStory) {
    // Slot 7 gets the fixture's hand-written text as it stands, not a record serialised by the
    // test.
    putText(7, slottest::fixtureText());
    {
        // The record stands at the first choice of "sc_01".
        game::NovelScript script("sc_01");
        // The record's index 189 must still be a link in sc_01; otherwise the restored story would
        // not stand at a choice and the checks below would fail for a reason that has nothing to
        // do with loading.
        auto at = script.at(189);
        ASSERT_TRUE(at && at->type() == "link") << "sc_01 changed: move the fixture's \"index\" to its first link";
    }
    std::string problem;
    // read fills problem when it refuses, so the assertion message says why.
    ASSERT_TRUE(SaveSlots::read(7, &problem)) << problem;
    auto summary = SaveSlots::summarize(7);
    EXPECT_EQ(summary.status, SaveSlots::Status::Used);
    EXPECT_EQ(summary.title, "第0話　新しい司令");
    EXPECT_EQ(summary.date, "2026-12-24 21:30:00");

    // Starting with slot 7 restores that record, so every value checked below comes from the
    // record and none from sc_error.
    startStory("sc_error", -1, 7);
    auto e = engine();
    EXPECT_EQ(Reg::title, "第0話　新しい司令");
    EXPECT_EQ(Reg::year, 2);
    EXPECT_EQ(Reg::nChoose01, 1);
    EXPECT_EQ(Reg::nChoose03, 3);
    // The log holds two entries; entry 1 is a text line with an empty name before its colon.
    ASSERT_EQ(Reg::logMessages.size(), 2u);
    EXPECT_EQ(Reg::logMessages[1], ":窓の外で、色とりどりの光がはじけた。");
    EXPECT_EQ(e->script()->getCurrentScript(), "sc_01");
    EXPECT_EQ(e->script()->getCurrentIndex(), 189);
    EXPECT_TRUE(e->isSelecting());
    // Restored at a choice, the engine is both selecting and waiting.
    EXPECT_TRUE(e->isWaiting());
    EXPECT_EQ(e->background()->imageSource(), "bg_base");
    // Only the low 24 bits are compared, so the rectangle's alpha does not matter.
    EXPECT_EQ(e->background()->rectangle()->color & 0xFFFFFF, 0x101B3Au);
    ASSERT_EQ(e->characters()->ids(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(e->characters()->find("1")->source, "ch_1_egao");
    EXPECT_EQ(e->characters()->find("1")->x, 330);
    ASSERT_EQ(e->linkList()->buttons().size(), 2u);
    EXPECT_TRUE(e->linkList()->visible());
    EXPECT_EQ(e->linkList()->getLastLink()->at(1).label, "いいえ");
    // The stored name keeps its line break, and the window adds its own.
    EXPECT_EQ(e->textWindow()->nameLabel()->get_text(), "あかり\n\n");
    EXPECT_NE(e->textWindow()->textLabel()->get_text().find("守ってくれますか"), std::string::npos);
    EXPECT_EQ(e->soundPlayer()->musicSource(), "bgm_01");
    // musicChannel being set shows the restored track is playing, not only named.
    EXPECT_TRUE(e->soundPlayer()->musicChannel());

    // The story goes on after the saved choice.
    auto yes = e->linkList()->buttons()[0]->button();
    // The click lands 100 pixels right and 10 down inside the first choice button, which must
    // carry the story past the saved choice.
    click(static_cast<int>(yes->x) + 100, static_cast<int>(yes->y) + 10);
    frame(40);
    EXPECT_FALSE(e->isSelecting());
    EXPECT_NE(e->textWindow()->textLabel()->get_text().find("ありがとうございます"), std::string::npos);
}

// Chapters count winters from 1. A record written when they counted from 0
// carries a chapter number equal to its year, and shows and restores the
// winter's number; any other title stays as it was written.
TEST_F(SaveSlotsTest, TitlesOfRecordsCountingChaptersFromZeroShowTheWinter) {
    // In these cases a title is rewritten only when its chapter number is plain ASCII digits equal
    // to the record's year between the chapter markers; a number unlike the year, a full-width
    // digit, no number, a negative number or a missing closing marker leave it as written. For
    // example, chapter 5 with year 5 shows as 6, while chapter 6 with year 5 stays 6.
    const struct {
        const char* stored;
        int year;
        const char* shown;
    } cases[] = {
        {"第0話　はじめての勝利", 0, "第1話　はじめての勝利"},
        {"第1話　ふたたびの冬", 1, "第2話　ふたたびの冬"},
        {"第5話　聖夜", 5, "第6話　聖夜"},
        {"第1話　はじめての勝利", 0, "第1話　はじめての勝利"},
        {"第6話　聖夜", 5, "第6話　聖夜"},
        {"第0話　新しい司令", 2, "第0話　新しい司令"},
        {"エンディング　あかり", 5, "エンディング　あかり"},
        {"第話", 0, "第話"},
        {"第０話", 0, "第０話"},
        {"第-1話", -1, "第-1話"},
        {"第0", 0, "第0"},
    };
    startStory("sc_error");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Dynamic record = slottest::fixtureRecord();
        record.set("title", c.stored);
        // Both fields get the same text, and both the summary's title and the novelTitle that read
        // returns must show the converted form.
        record.set("novelTitle", c.stored);
        record.set("year", c.year);
        putRecord(4, record);
        auto summary = SaveSlots::summarize(4);
        EXPECT_EQ(summary.status, SaveSlots::Status::Used) << summary.problem;
        EXPECT_EQ(summary.title, c.shown);
        auto contents = SaveSlots::read(4);
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->novelTitle, c.shown);
        // The year is kept as stored; only the title moves.
        EXPECT_EQ(contents->year, c.year);
    }
    // Loaded, the story carries the winter's title into its next save.
    Dynamic record = slottest::fixtureRecord();
    record.set("novelTitle", "第0話　新しい司令");
    record.set("year", 0);
    putRecord(4, record);
    startStory("sc_error", -1, 4);
    // After loading, Reg::title holds the rewritten chapter while Reg::year stays 0, so the next
    // save writes the winter's title.
    EXPECT_EQ(Reg::title, "第1話　新しい司令");
    EXPECT_EQ(Reg::year, 0);
}

TEST_F(SaveSlotsTest, DamagedRecordsAreRefusedWholeAndKept) {
    using Mutate = std::function<void(Dynamic&)>;
    // Each case changes one field of an otherwise whole record and names text its problem must
    // contain; the record is then checked through read, summarize and engine()->load, and its
    // bytes compared before and after.
    const struct {
        const char* what;
        Mutate mutate;
        const char* message;
    } cases[] = {
        {"no scenario", [](Dynamic& r) { r.remove("script"); }, "\"script\" is missing"},
        {"a scenario the pack lacks", [](Dynamic& r) { r.set("script", "sc_nowhere"); },
         "names the scenario \"sc_nowhere\", which cannot be played"},
        {"a cursor past the end", [](Dynamic& r) { r.set("index", 500); },
         "\"index\" 500 is outside the scenario \"sc_01\""},
        {"a cursor before the start", [](Dynamic& r) { r.set("index", -2); }, "\"index\" -2 is outside"},
        {"a year as text", [](Dynamic& r) { r.set("year", "2"); }, "\"year\" is string, not an int"},
        {"a fractional counter", [](Dynamic& r) { r.set("nChoose02", 1.5); }, "\"nChoose02\" is float, not an int"},
        {"a log that is no list", [](Dynamic& r) { r.set("logMessages", Dynamic::object()); },
         "\"logMessages\" is object, not an array"},
        {"a log entry that is a list", [](Dynamic& r) { r.get("logMessages").push(Dynamic::array()); },
         "\"logMessages[2]\" is array"},
        {"a flag as text", [](Dynamic& r) { r.set("bWait", "yes"); }, "\"bWait\" is string, not a bool"},
        {"a title of the wrong kind", [](Dynamic& r) { r.set("novelTitle", 3); }, "\"novelTitle\" is int"},
        {"a background picture the pack lacks",
         [](Dynamic& r) { r.get("background").set("source", "bg_nowhere"); },
         "\"background.source\" names the picture \"bg_nowhere\", which the pack lacks"},
        {"a character without a picture", [](Dynamic& r) { r.get("character").at(1).remove("source"); },
         "\"character[1].source\" is null, not a string"},
        {"a character placed by text", [](Dynamic& r) { r.get("character").at(0).set("x", "left"); },
         "\"character[0].x\" is string, not a finite number"},
        {"a choice without a caption", [](Dynamic& r) { r.get("linkList").get("lastLinks").at(0).remove("label"); },
         "\"linkList.lastLinks[0].label\" is null"},
        {"a text window as text", [](Dynamic& r) { r.set("textwindow", "page"); }, "\"textwindow\" is string"},
        {"a track the pack lacks", [](Dynamic& r) { r.get("sound").set("source", "bgm_nowhere"); },
         "\"sound.source\" names the track \"bgm_nowhere\""},
        {"a pending choice without choices",
         [](Dynamic& r) { r.get("linkList").set("lastLinks", Dynamic()); },
         "\"bSelect\" is set, but \"linkList\" holds no choice"},
    };
    startStory("sc_error");
    const std::string scriptBefore = engine()->script()->getCurrentScript();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dynamic record = slottest::fixtureRecord();
        c.mutate(record);
        putRecord(5, record);
        const std::string bytes = fileText(5);
        // Known values in Reg::title and Reg::year show whether a refused load wrote anything
        // before giving up.
        Reg::title = "before";
        Reg::year = 4;

        std::string problem;
        EXPECT_FALSE(SaveSlots::read(5, &problem));
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        // The problem must start with the slot's file name in quotes, here "SAVEDATA5".
        EXPECT_EQ(problem.rfind("\"SAVEDATA5\": ", 0), 0u) << problem;
        auto summary = SaveSlots::summarize(5);
        EXPECT_EQ(summary.status, SaveSlots::Status::Damaged);
        // summarize reports the same problem text that read gave.
        EXPECT_EQ(summary.problem, problem);

        // engine()->load refuses the record whole: registry, scenario and choice state all stay as
        // they were.
        EXPECT_FALSE(engine()->load(5));
        EXPECT_EQ(Reg::title, "before");
        EXPECT_EQ(Reg::year, 4);
        EXPECT_EQ(engine()->script()->getCurrentScript(), scriptBefore);
        EXPECT_FALSE(engine()->isSelecting());
        EXPECT_EQ(fileText(5), bytes);  // kept as it was
    }
}

// A record is damaged for what it holds, never because the pack cannot give
// its scenario now: while the pack was written over, a whole record shows as
// it did and cannot be loaded, saying why; a damaged one stays damaged. A
// pack only touched changes nothing.
TEST_F(SaveSlotsTest, AWholeRecordIsNotDamagedWhileThePackCannotBeRead) {
    // Slot 7 holds the whole hand-written record, slot 5 the same record with year stored as text.
    putText(7, slottest::fixtureText());
    Dynamic damaged = slottest::fixtureRecord();
    damaged.set("year", "2");
    putRecord(5, damaged);
    // The pack is set up before the story starts; touch leaves its content as it was, while change
    // writes it over.
    testsupport::ChangingPack pack;
    startStory("sc_error");
    const SaveSlots::Summary whole = SaveSlots::summarize(7), broken = SaveSlots::summarize(5);
    ASSERT_EQ(whole.status, SaveSlots::Status::Used);
    ASSERT_EQ(broken.status, SaveSlots::Status::Damaged);

    pack.touch();
    EXPECT_EQ(SaveSlots::summarize(7).status, SaveSlots::Status::Used);
    // After a touch the whole record still summarises as Used and reads.
    EXPECT_TRUE(SaveSlots::read(7));

    pack.change();
    const std::string bytes = fileText(7);
    // Asked twice, the answers match: the whole record stays PackUnavailable with its title and
    // date, and the damaged one keeps Damaged with its first problem, so neither status turns into
    // the other.
    for (int again = 0; again < 2; ++again) {
        const auto now = SaveSlots::summarize(7);
        EXPECT_EQ(now.status, SaveSlots::Status::PackUnavailable);
        EXPECT_EQ(now.title, whole.title);
        EXPECT_EQ(now.date, whole.date);
        EXPECT_TRUE(now.packChanged);
        EXPECT_EQ(now.problem.rfind("\"SAVEDATA7\": it cannot be loaded now: Scenario sc_01 cannot be loaded: ", 0), 0u)
            << now.problem;
        EXPECT_NE(now.problem.find("changed since it was opened"), std::string::npos) << now.problem;
        std::string problem;
        EXPECT_FALSE(SaveSlots::read(7, &problem));
        // read fails with exactly the problem summarize gives.
        EXPECT_EQ(problem, now.problem);
        const auto stillBroken = SaveSlots::summarize(5);
        EXPECT_EQ(stillBroken.status, SaveSlots::Status::Damaged);
        EXPECT_EQ(stillBroken.problem, broken.problem);
    }
    Reg::title = "before";
    // Loading is refused without changing Reg::title or the file's bytes.
    EXPECT_FALSE(engine()->load(7));
    EXPECT_EQ(Reg::title, "before");
    EXPECT_EQ(fileText(7), bytes);
}

TEST_F(SaveSlotsTest, ARecordWithoutUsedIsEmptyAndAnUnreadableFileIsDamagedAndKeptAside) {
    Dynamic record = slottest::fixtureRecord();
    record.remove("used");
    putRecord(3, record);
    // Without the "used" key the slot counts as empty, and read refuses it naming the missing key.
    EXPECT_EQ(SaveSlots::summarize(3).status, SaveSlots::Status::Empty);
    std::string problem;
    EXPECT_FALSE(SaveSlots::read(3, &problem));
    EXPECT_NE(problem.find("no \"used\""), std::string::npos) << problem;

    // "used" only has to be there, whatever it holds.
    record.set("used", false);
    putRecord(3, record);
    EXPECT_EQ(SaveSlots::summarize(3).status, SaveSlots::Status::Used);

    putText(4, "oy4:datey3:abc");  // cut short
    // The cut-short text makes the slot Damaged with a problem naming its file, and a copy is kept
    // in the save directory under a name starting "SAVEDATA4.sol.damaged-".
    auto summary = SaveSlots::summarize(4);
    EXPECT_EQ(summary.status, SaveSlots::Status::Damaged);
    EXPECT_NE(summary.problem.find("SAVEDATA4"), std::string::npos);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
        keptAside |= entry.path().filename().string().rfind("SAVEDATA4.sol.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

// A slot file far larger than a save is damaged without being parsed; the
// other slots are untouched and the slot can be saved into again.
TEST_F(SaveSlotsTest, ASlotLargerThanTheLimitIsDamagedAndTheOthersStay) {
    putText(7, slottest::fixtureText());
    Dynamic big = slottest::fixtureRecord();
    Dynamic log = Dynamic::array();
    for (int i = 0; i < 15000; ++i) log.push("サンタ:メリークリスマス" + std::to_string(i));  // distinct, so not shared
    big.set("logMessages", log);
    // The record is serialised as the store would write it and asserted to exceed
    // MAX_RECORD_BYTES, so the size check is what fails it.
    const std::string text = platform::Serializer::run(big);
    ASSERT_GT(text.size(), platform::SharedObject::MAX_RECORD_BYTES);
    putText(8, text);

    auto summary = SaveSlots::summarize(8);
    EXPECT_EQ(summary.status, SaveSlots::Status::Damaged);
    // The problem names the file's exact byte count.
    EXPECT_NE(summary.problem.find(std::to_string(text.size()) + " bytes"), std::string::npos) << summary.problem;
    std::string problem;
    EXPECT_FALSE(SaveSlots::read(8, &problem));
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
        if (entry.path().filename().string().rfind("SAVEDATA8.sol.damaged-", 0) == 0)
            aside.push_back(entry.path().filename().string());
    // Summarizing and then reading the slot leave one aside copy between them, not one each.
    ASSERT_EQ(aside.size(), 1u);
    // The aside name ends in eight digits, a dash and six digits, with an optional numbered
    // suffix, and the copy keeps the original's size.
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(SAVEDATA8\.sol\.damaged-\d{8}-\d{6}(-\d+)?)"))) << aside[0];
    EXPECT_EQ(std::filesystem::file_size(saves.path() + aside[0]), text.size());

    EXPECT_EQ(SaveSlots::summarize(7).status, SaveSlots::Status::Used);
    EXPECT_TRUE(SaveSlots::read(7, &problem)) << problem;
    // Slot 8 can be written again once its oversized file was set aside.
    ASSERT_TRUE(SaveSlots::write(8, [](Dynamic& r) { r.set("title", "again"); }));
    EXPECT_EQ(stored(8).get("title").toStr(""), "again");
}

TEST_F(SaveSlotsTest, OverwritingADamagedRecordKeepsACopyOfIt) {
    Dynamic record = slottest::fixtureRecord();
    record.set("index", 999);
    putRecord(9, record);
    const std::string damaged = fileText(9);
    // Writing over the damaged record succeeds, and the slot then reads as whole.
    ASSERT_TRUE(SaveSlots::write(9, [](Dynamic& r) { r.set("index", 63); }));
    EXPECT_TRUE(SaveSlots::read(9));
    std::string copy;
    for (const auto& entry : std::filesystem::directory_iterator(saves.path())) {
        // Only slot 9's aside copies are read; the last one found is compared with the damaged
        // bytes.
        if (entry.path().filename().string().rfind("SAVEDATA9.sol.damaged-", 0) != 0) continue;
        // The store's form, local date and time.
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(),
                                     std::regex(R"(SAVEDATA9\.sol\.damaged-\d{8}-\d{6}(-\d+)?)")))
            << entry.path();
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        copy = ss.str();
    }
    EXPECT_EQ(copy, damaged);
}

TEST_F(SaveSlotsTest, AFailedWriteLeavesTheRecordAsItWasOnDiskAndInMemory) {
    // The first write stores just title and used, the keys the later checks expect.
    ASSERT_TRUE(SaveSlots::write(12, [](Dynamic& r) {
        r.set("title", "old");
        r.set("used", true);
    }));
    const std::string before = fileText(12);
    std::string problem;
    bool written = true;
    {
        // Writes are blocked only inside this block, so stored and fileText below read unhindered.
        slottest::BlockedWrites blocked;
        written = SaveSlots::write(
            12,
            [](Dynamic& r) {
                r.set("title", "new");
                r.set("extra", 1);
            },
            &problem);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(problem.find("SAVEDATA12"), std::string::npos) << problem;
    EXPECT_EQ(stored(12).get("title").toStr(""), "old");
    EXPECT_FALSE(stored(12).has("extra"));
    // The new keys reach neither memory nor disk: the key list is exactly what the first write
    // stored.
    EXPECT_EQ(stored(12).keys(), (std::vector<std::string>{"title", "used"}));
    EXPECT_EQ(fileText(12), before);
    // A failed write leaves no temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SaveSlotsTest, SavingWritesEveryKeyInOrderAndTheReadMarks) {
    // The clock is fixed so the stored date can be compared with formatDate of the same time.
    SaveSlots::clock = [] { return std::time_t(1798150000); };
    startStory("sc_01");
    // Clicks advance the story, up to 300 of them, until it stops at a choice.
    for (int i = 0; i < 300 && !engine()->isSelecting(); ++i) click(100, 60);
    ASSERT_TRUE(engine()->isSelecting());
    // A key of another build stays where it was.
    putRecord(30, [] {
        Dynamic r = Dynamic::object();
        r.set("future", "kept");
        return r;
    }());
    ASSERT_TRUE(engine()->save(30));
    SaveSlots::clock = nullptr;

    saves.newRun();
    Dynamic r = stored(30);
    // A key already in the slot keeps its first place; the saved keys follow in a fixed order,
    // with title and used last.
    EXPECT_EQ(r.keys(), (std::vector<std::string>{"future", "date", "novelTitle", "year", "nChoose01", "nChoose02",
                                                  "nChoose03", "nChoose04", "nChoose05", "logMessages", "bActive",
                                                  "bWait", "bSelect", "script", "index", "background", "character",
                                                  "linkList", "textwindow", "sound", "title", "used"}));
    EXPECT_EQ(r.get("date").asString(), SaveSlots::formatDate(1798150000));
    EXPECT_TRUE(std::regex_match(r.get("date").asString(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    EXPECT_EQ(r.get("script").asString(), "sc_01");
    EXPECT_EQ(r.get("index").asInt(), engine()->script()->getCurrentIndex());
    // The saved index is the link itself, so a load resumes at the choice.
    EXPECT_EQ(engine()->script()->at(r.get("index").asInt())->type(), "link");
    EXPECT_TRUE(r.get("bSelect").asBool());
    EXPECT_EQ(r.get("title").asString(), Reg::title);
    EXPECT_EQ(r.get("linkList").get("lastLinks").size(), 2u);
    EXPECT_EQ(r.get("character").size(), 1u);
    EXPECT_TRUE(r.get("used").asBool());
    EXPECT_TRUE(SaveSlots::read(30));

    gx::GxSave marks;
    marks.bind("READ");
    // Saving also writes the current line's read mark to the READ store under "sc_01#" and the
    // index.
    EXPECT_TRUE(marks.data.get("alreadys").has("sc_01#" + std::to_string(r.get("index").asInt())));
}

} // namespace
