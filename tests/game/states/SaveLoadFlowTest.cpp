// Saving in the story and coming back to it, as a player does it: S, a slot,
// quit, start again, "continue", the slot; and L and the window's buttons.
#include <gtest/gtest.h>

#include "game/GameReset.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatDialog.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/LoadWindow.h"
#include "game/novel/system/SaveWindow.h"
#include "game/novel/system/SlotFixture.h"
#include "game/novel/system/TextWindow.h"
#include "game/states/sub/LoadState.h"
#include "game/states/sub/SaveState.h"
#include "gx/ui/GxButton.h"

using game::Reg;

namespace {

class SaveLoadFlowTest : public slottest::SlotFixture {
protected:
    void clickToChoice() {
        for (int i = 0; i < 300 && !engine()->isSelecting() && engine()->error().empty(); ++i) click(100, 60);
        ASSERT_TRUE(engine()->isSelecting()) << engine()->error();
        frame(200);  // the page typed out
    }
    // Everything a player sees of the story, in one text.
    std::string shown() const {
        auto e = engine();
        std::string out = e->script()->getCurrentScript() + "#" + std::to_string(e->script()->getCurrentIndex());
        out += " bg=" + e->background()->imageSource().value_or("-");
        for (const auto& id : e->characters()->ids()) {
            const auto* r = e->characters()->find(id);
            out += " ch" + id + "=" + r->source + "@" + std::to_string(static_cast<int>(r->x)) + "," +
                   std::to_string(static_cast<int>(r->y));
        }
        if (e->linkList()->visible())
            for (const auto& b : e->linkList()->buttons()) out += " [" + b->label()->get_text() + "]";
        out += " music=" + e->soundPlayer()->musicSource().value_or("-");
        out += e->soundPlayer()->musicChannel() ? "(playing)" : "(stopped)";
        out += " " + e->textWindow()->textLabel()->get_text();
        out += " title=" + Reg::title + " log=" + std::to_string(Reg::logMessages.size());
        return out;
    }
    template <class S>
    std::shared_ptr<S> overlay() const {
        return std::dynamic_pointer_cast<S>(harness->state()->subState);
    }
    void clickRow(int i) { click(200, 120 + 37 * i + 15); }
    void answerYes() { click(210, 290); }
    void pageDown() { click(585, 325); }
};

TEST_F(SaveLoadFlowTest, SavedAtTheFirstChoiceInSlotTwelveAndContinuedFromTheTitle) {
    startStory("sc_01");
    // Music for the position check: the scenario's own stops before the choice.
    engine()->playMusic("bgm_03");
    clickToChoice();
    const std::string before = shown();

    tap(SDLK_s);
    frame();
    auto save = overlay<game::SaveState>();
    ASSERT_TRUE(save);
    pageDown();
    EXPECT_EQ(save->window()->pageText()->get_text(), "2/9");
    clickRow(2);  // slot 12, empty: saved at once
    EXPECT_EQ(save->window()->slotButtons()[2]->label()->get_text(), "12. " + Reg::title);
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(harness->state()->subState);
    EXPECT_TRUE(engine()->isSelecting());  // saving changed nothing

    // Quit and start again: a fresh registry and store, the title anew.
    game::GameReset::newRun();
    saves.newRun();
    gx::GxG::switchState(gx::make<game::InitializeState>());
    frame(3);
    auto title = harness->stateAs<game::TitleState>();
    ASSERT_TRUE(title);
    frame(130);
    click(240 + 83, 270 + 20);  // "continue"
    frame();
    auto load = overlay<game::LoadState>();
    ASSERT_TRUE(load);
    EXPECT_FALSE(title->buttons()->visible());
    pageDown();
    EXPECT_EQ(load->window()->slotButtons()[2]->label()->get_text(), "12. 第1話　新しい司令");
    clickRow(2);
    ASSERT_TRUE(load->window()->dialog()->visible());
    answerYes();
    frame(3);
    ASSERT_TRUE(story());
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(engine()->isSelecting());

    // The restored choice goes on where the saved one would have.
    auto no = engine()->linkList()->buttons()[1]->button();
    click(static_cast<int>(no->x) + 100, static_cast<int>(no->y) + 10);
    frame(60);
    EXPECT_NE(engine()->textWindow()->textLabel()->get_text().find("聞こえなかったことに"), std::string::npos);
}

TEST_F(SaveLoadFlowTest, TheWindowsButtonsAndLLoadInPlace) {
    startStory("sc_01");
    clickToChoice();
    const std::string atChoice = shown();
    // The save button of the text window, then the first row.
    click(400 + 30, 375 + 12);
    frame();
    ASSERT_TRUE(overlay<game::SaveState>());
    clickRow(0);
    tap(SDLK_ESCAPE);
    frame();
    auto yes = engine()->linkList()->buttons()[0]->button();
    click(static_cast<int>(yes->x) + 100, static_cast<int>(yes->y) + 10);
    frame(60);
    EXPECT_NE(shown(), atChoice);
    Reg::logMessages.push_back("later");

    tap(SDLK_l);
    frame();
    auto load = overlay<game::LoadState>();
    ASSERT_TRUE(load);
    clickRow(0);
    answerYes();
    frame(2);
    EXPECT_FALSE(harness->state()->subState);
    EXPECT_EQ(shown(), atChoice);  // the log is the saved one again

    // The load button opens the same overlay.
    click(470 + 30, 375 + 12);
    frame();
    EXPECT_TRUE(overlay<game::LoadState>());
}

} // namespace
