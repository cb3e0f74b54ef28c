// The save and load windows in their overlays: pages, rows, questions,
// notices, Escape, and what each overlay hands back.
#include "game/novel/system/SaveWindow.h"

#include <gtest/gtest.h>

#include "game/common/SnowEffect.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatDialog.h"
#include "game/common/ui/FlatNotice.h"
#include "game/novel/system/LoadWindow.h"
#include "game/novel/system/SlotFixture.h"
#include "game/states/sub/LoadState.h"
#include "game/states/sub/SaveState.h"
#include "gx/ui/GxButton.h"
#include "support/ChangingPack.h"

using game::SaveLoadBaseWindow;
using game::SaveSlots;
using gx::Dynamic;

namespace {

// openSave and openLoad each open an overlay as a sub-state of the harness's current state and log
// every callback, so tests compare log against the calls expected; closed() is true once that
// sub-state is gone.
class SaveLoadWindowTest : public slottest::SlotFixture {
protected:
    gx::Ref<game::SaveState> openSave() {
        auto s = gx::make<game::SaveState>([this](int slot) {
            log += "save(" + std::to_string(slot) + ");";
            // The record starts as a copy of every key of the fixture record, then date and title
            // are set over it, so a row shows whatever title holds when the row is clicked.
            return SaveSlots::write(slot, [this](Dynamic& r) {
                const Dynamic story = slottest::fixtureRecord();
                for (const auto& key : story.keys()) r.set(key, story.get(key));
                r.set("date", "2026-12-25 07:00:00");
                r.set("title", title);
            });
        });
        harness->state()->openSubState(s);
        frame();
        return s;
    }
    gx::Ref<game::LoadState> openLoad() {
        auto s = gx::make<game::LoadState>(
            [this](int slot) {
                log += "load(" + std::to_string(slot) + ");";
                // The load action reports success, which lets the overlay go on to its close
                // callback after loading.
                return true;
            },
            [this] { log += "close;"; });
        harness->state()->openSubState(s);
        frame();
        return s;
    }
    void putSave(int slot, const std::string& t) {
        Dynamic r = slottest::fixtureRecord();
        r.set("title", t);
        putRecord(slot, r);
    }
    static std::string row(const SaveLoadBaseWindow& w, int i) {
        return w.slotButtons()[static_cast<size_t>(i)]->label()->get_text();
    }
    static std::string date(const SaveLoadBaseWindow& w, int i) {
        return w.slotDateTexts()[static_cast<size_t>(i)]->get_text();
    }
    // Rows start at y 120 and are 37 pixels apart; the click lands 15 pixels into a row, so row 2
    // is clicked at y 209.
    void clickRow(int i) { click(200, 120 + 37 * i + 15); }
    void clickButton(const gx::Ref<game::FlatButton>& b) {
        click(static_cast<int>(b->button()->x) + 20, static_cast<int>(b->button()->y) + 15);
    }
    // The yes and no buttons of the centred 400 x 200 box.
    void answer(bool yes) { click(yes ? 170 + 40 : 390 + 40, 275 + 15); }
    bool closed() const { return !harness->state()->subState; }

    std::string log;
    std::string title = "第1話　雪の朝";
};

TEST_F(SaveLoadWindowTest, PagesWrapAndArePassedFromWindowToWindow) {
    putSave(10, "十番");
    auto s = openSave();
    auto& w = *s->window();
    // The overlay holds two members, the snow effect first.
    ASSERT_EQ(s->length, 2);
    EXPECT_TRUE(gx::cast<game::SnowEffect>(s->members[0]));
    EXPECT_EQ(w.pageText()->get_text(), "1/9");
    // Nine rows a page over nine pages give slots 1 to 81; numbers below 10 are padded to two
    // places.
    EXPECT_EQ(row(w, 8), " 9. NO DATA");
    EXPECT_EQ(date(w, 8), "");

    // Page up from the first page wraps to the last, whose rows are slots 73 to 81; two page downs
    // then wrap to page 1 and step to page 2, where slot 10 sits in row 0.
    clickButton(w.pageUpButton());
    EXPECT_EQ(w.pageText()->get_text(), "9/9");
    EXPECT_EQ(row(w, 0), "73. NO DATA");
    EXPECT_EQ(row(w, 8), "81. NO DATA");
    clickButton(w.pageDownButton());
    clickButton(w.pageDownButton());
    EXPECT_EQ(w.pageText()->get_text(), "2/9");
    EXPECT_EQ(row(w, 0), "10. 十番");
    EXPECT_EQ(date(w, 0), "2026-12-24 21:30:00");
    // The wheel turns pages too: up is back.
    wheel(-1);
    frame();
    EXPECT_EQ(w.pageText()->get_text(), "3/9");
    wheel(1);
    frame();
    wheel(1);
    frame();
    EXPECT_EQ(w.pageText()->get_text(), "1/9");
    for (int i = 0; i < 3; ++i) clickButton(w.pageDownButton());
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(closed());

    // Three page downs from page 1 left the save window on page 4, and the load overlay opens on
    // that same page, showing slot 28 first.
    auto l = openLoad();
    EXPECT_EQ(l->window()->pageText()->get_text(), "4/9");
    EXPECT_EQ(row(*l->window(), 0), "28. NO DATA");
}

TEST_F(SaveLoadWindowTest, AnEmptyRowSavesAtOnceAndAUsedRowAsksFirst) {
    auto s = openSave();
    auto& w = *s->window();
    clickRow(2);
    // Rows count from 0 and slots from 1, so row 2 saves slot 3, at once because it was empty.
    EXPECT_EQ(log, "save(3);");
    EXPECT_EQ(row(w, 2), " 3. 第1話　雪の朝");
    EXPECT_EQ(date(w, 2), "2026-12-25 07:00:00");
    EXPECT_FALSE(closed());  // the overlay stays open

    title = "第3話";  // the fixture record is of year 2: its third winter
    clickRow(2);
    EXPECT_EQ(log, "save(3);");
    ASSERT_TRUE(w.dialog()->visible());
    EXPECT_EQ(w.dialog()->message()->get_text(), "スロット 3 にはデータが存在します\n\n上書きしてもいいですか？");
    // While it asks, nothing else answers.
    EXPECT_FALSE(w.enabled());
    // While the question is open the wheel, page down, back and another row are all ignored: the
    // page, the overlay and the log stay as they were.
    wheel(-1);
    frame();
    clickButton(w.pageDownButton());
    clickButton(w.backButton());
    clickRow(5);
    EXPECT_EQ(w.pageText()->get_text(), "1/9");
    EXPECT_FALSE(closed());
    EXPECT_EQ(log, "save(3);");

    // Answering no hides the question, enables the window again and leaves the slot's row as it
    // was.
    answer(false);
    EXPECT_FALSE(w.dialog()->visible());
    EXPECT_TRUE(w.enabled());
    EXPECT_EQ(row(w, 2), " 3. 第1話　雪の朝");
    clickRow(2);
    answer(true);
    EXPECT_EQ(log, "save(3);save(3);");
    EXPECT_EQ(row(w, 2), " 3. 第3話");
    EXPECT_TRUE(w.enabled());
}

TEST_F(SaveLoadWindowTest, EscapeDuringTheQuestionClosesWithoutSaving) {
    putSave(1, "一番");
    auto s = openSave();
    clickRow(0);
    ASSERT_TRUE(s->window()->dialog()->visible());
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(closed());
    EXPECT_EQ(log, "");
    EXPECT_EQ(stored(1).get("title").asString(), "一番");
}

TEST_F(SaveLoadWindowTest, AFailedSaveIsToldAndTheRowKeepsTheOldSave) {
    putSave(4, "前のセーブ");
    const std::string before = fileText(4);
    auto s = openSave();
    auto& w = *s->window();
    clickRow(3);
    {
        // Writes fail only inside this block, which covers just the yes answer that starts the
        // save.
        slottest::BlockedWrites blocked;
        answer(true);
    }
    EXPECT_EQ(log, "save(4);");
    ASSERT_TRUE(w.notice()->visible());
    EXPECT_EQ(w.notice()->message()->get_text(), "スロット 4 にセーブできませんでした\n\n前のデータはそのまま残っています");
    EXPECT_EQ(row(w, 3), " 4. 前のセーブ");
    EXPECT_EQ(fileText(4), before);
    // The failure notice keeps the window disabled until its OK button is clicked.
    EXPECT_FALSE(w.enabled());
    clickButton(w.notice()->okButton());
    EXPECT_FALSE(w.notice()->visible());
    EXPECT_TRUE(w.enabled());
}

TEST_F(SaveLoadWindowTest, ALoadAsksRunsTheActionThenCloses) {
    putSave(2, "二番");
    Dynamic damaged = slottest::fixtureRecord();
    // A record naming a scenario that cannot be played is shown as damaged in its row.
    damaged.set("script", "sc_nowhere");
    putRecord(3, damaged);
    auto l = openLoad();
    auto& w = *l->window();
    EXPECT_EQ(row(w, 2), " 3. " + SaveLoadBaseWindow::kDamagedLabel);

    clickRow(0);  // empty: nothing
    EXPECT_FALSE(w.dialog()->visible());
    EXPECT_EQ(log, "");

    clickRow(2);  // damaged: said, never loaded
    ASSERT_TRUE(w.notice()->visible());
    EXPECT_EQ(w.notice()->message()->get_text(), "スロット 3 のデータは壊れているため\nロードできません");
    clickButton(w.notice()->okButton());
    EXPECT_EQ(log, "");

    clickRow(1);
    ASSERT_TRUE(w.dialog()->visible());
    EXPECT_EQ(w.dialog()->message()->get_text(), "スロット 2 のデータをロードしますか？");
    answer(false);
    EXPECT_EQ(log, "");
    clickRow(1);
    answer(true);
    // The load action runs before onClose, and the sub-state is gone only after the next frame.
    EXPECT_EQ(log, "load(2);close;");
    frame();
    EXPECT_TRUE(closed());
}

// The rows of whole records look the same before and after the pack was
// touched or written over; once it was written over, choosing one says why
// it cannot be loaded now, and nothing is loaded.
TEST_F(SaveLoadWindowTest, AWholeRecordKeepsItsRowWhileThePackCannotBeRead) {
    putSave(2, "二番");
    // pack lets the test touch the pack or write over it while the load overlay is open.
    testsupport::ChangingPack pack;
    auto l = openLoad();
    auto& w = *l->window();
    const std::string before = row(w, 1), dateBefore = date(w, 1);
    ASSERT_EQ(before, " 2. 二番");
    const std::function<void()> changes[] = {[&] { pack.touch(); }, [&] { pack.change(); }};
    for (const auto& change : changes) {
        change();
        // refreshDataTitles rebuilds the rows after each change; row and date must still match
        // those read before any change.
        w.refreshDataTitles();
        EXPECT_EQ(row(w, 1), before);
        EXPECT_EQ(date(w, 1), dateBefore);
    }
    clickRow(1);
    // With the pack written over, choosing the slot shows a notice in place of the load question,
    // and no load is logged.
    EXPECT_FALSE(w.dialog()->visible());
    ASSERT_TRUE(w.notice()->visible());
    EXPECT_EQ(w.notice()->message()->get_text(),
              "ゲームのデータが変更されたため\nスロット 2 をロードできません\n\nゲームを起動し直してください");
    clickButton(w.notice()->okButton());
    EXPECT_EQ(log, "");
}

TEST_F(SaveLoadWindowTest, LeavingTheLoadOverlayCallsOnlyOnClose) {
    auto l = openLoad();
    clickButton(l->window()->backButton());
    // Back followed by an explicit close leave a single "close;" in the log, so onClose runs once
    // across both; Escape on a fresh overlay runs it again.
    l->close();
    frame();
    EXPECT_TRUE(closed());
    EXPECT_EQ(log, "close;");
    openLoad();
    tap(SDLK_ESCAPE);
    EXPECT_EQ(log, "close;close;");
}

} // namespace
