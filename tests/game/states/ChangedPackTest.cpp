// The pack under the running game: touched, the story and the battles go on
// reading it; written over with other bytes, a screen that needs it gives
// way to the title, whose box says in Japanese that the game must start
// again, and the technical reason goes to the log once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatNotice.h"
#include "game/novel/NovelScript.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/NovelEngine.h"
#include "game/novel/system/TextWindow.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "gx/GxGame.h"
#include "gx/text/GxText.h"
#include "support/ChangingPack.h"
#include "support/ReportLines.h"
#include "support/TraceLines.h"
#include "support/TitleFixture.h"

using namespace game;

namespace {

class ChangedPackTest : public testsupport::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        ScreenFlow::install(*harness->game);
        // In place of the pack the first screen opened.
        pack = std::make_unique<testsupport::ChangingPack>();
    }
    void TearDown() override {
        pack.reset();
        TitleFixture::TearDown();
    }
    // The box on the title, or "" when there is none.
    std::string titleBox() const {
        auto title = harness->stateAs<TitleState>();
        return title && title->notice() ? title->notice()->message()->get_text() : std::string();
    }
    void closeBox() {
        const auto& ok = harness->stateAs<TitleState>()->notice()->okButton()->button();
        click(static_cast<int>(ok->x + ok->width / 2), static_cast<int>(ok->y + ok->height / 2));
    }
    // Where a story opened at that line stops before reading the pack: the
    // line before the first wait that the command `type` directly follows,
    // or before the first choice (which waits itself).
    static int stopBefore(const std::string& scenario, const std::string& type) {
        game::NovelScript script(scenario);
        for (int i = 1; i < script.getLength(); ++i) {
            if (script.at(i)->type() != type) continue;
            if (type == "link") return i - 1;
            if (script.at(i - 1)->type() == "wait") return i - 2;
        }
        ADD_FAILURE() << scenario << " has no " << type << " after a wait";
        return -1;
    }
    static long countTraced(const testsupport::TraceLines& traces, const std::string& part) {
        return std::count_if(traces.lines.begin(), traces.lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::string pageShown() const {
        auto story = harness->stateAs<SimpleNovelState>();
        return story ? story->engine()->textWindow()->textLabel()->get_text() : std::string();
    }

    std::unique_ptr<testsupport::ChangingPack> pack;
};

} // namespace

TEST_F(ChangedPackTest, ATouchedPackGoesOnBeingRead) {
    pack->touch();
    ScreenFlow::go(ScreenFlow::story("sc_01"));
    frame(240);
    ASSERT_TRUE(harness->stateAs<SimpleNovelState>());
    EXPECT_NE(pageShown(), "");
    ScreenFlow::go(ScreenFlow::battle("1", false));
    frame();
    EXPECT_TRUE(harness->stateAs<TDGameState>());
}

TEST_F(ChangedPackTest, APackWrittenOverSendsEveryScreenToTheTitleSayingSoInJapanese) {
    testsupport::ReportLines reports;
    pack->change();
    const ScreenFlow::Screen screens[] = {ScreenFlow::story("sc_01"),
                                          ScreenFlow::battle("1"),
                                          ScreenFlow::savedStory(3),
                                          ScreenFlow::clip("clip_1", "sc_04"),
                                          ScreenFlow::endRoll(0),
                                          ScreenFlow::tutorial(),
                                          ScreenFlow::gallery(std::make_shared<SoundPlayer>())};
    for (const auto& screen : screens) {
        ScreenFlow::go(screen);
        frame(3);
        ASSERT_TRUE(harness->stateAs<TitleState>());
        EXPECT_EQ(titleBox(), ScreenFlow::packChangedMessage());
        closeBox();
        EXPECT_EQ(titleBox(), "");
    }
    EXPECT_EQ(ScreenFlow::packChangedMessage(), "ゲームのデータが変更されました。\nゲームを起動し直してください。");
    const auto said = std::count_if(reports.lines.begin(), reports.lines.end(), [](const std::string& l) {
        return l.find("changed since it was opened") != std::string::npos;
    });
    EXPECT_EQ(said, 1);
}

// Met in the middle of the story, on the next page, the pack gives way to the
// title in the same way: it is no fault of the script, so the script-error
// screen never shows.
TEST_F(ChangedPackTest, AStoryMeetingAPackWrittenOverMidwayGoesToTheTitle) {
    const struct {
        const char* scenario;
        const char* reads;
    } cases[] = {
        {"sc_22", "link"},     // the scenario the choice jumps to
        {"sc_22", "image"},    // a character's picture
        {"sc_01", "bg-image"}, // a background
        {"sc_01", "music"},    // a track
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " " + c.reads);
        pack.reset();
        pack = std::make_unique<testsupport::ChangingPack>();
        // The title seen once with this pack keeps its picture.
        ScreenFlow::go(ScreenFlow::title());
        frame();
        const int at = stopBefore(c.scenario, c.reads);
        testsupport::TraceLines traces;
        gx::GxG::switchState(gx::make<SimpleNovelState>(c.scenario, at));
        frame(3);
        auto story = harness->stateAs<SimpleNovelState>();
        ASSERT_TRUE(story);
        ASSERT_TRUE(story->engine()->isWaiting());
        pack->change();
        if (std::string(c.reads) == "link") {
            ASSERT_TRUE(story->engine()->isSelecting());
            story->engine()->linkList()->onClick("3");
        } else {
            tap(SDLK_RETURN);
        }
        frame(3);
        auto title = harness->stateAs<TitleState>();
        ASSERT_TRUE(title);
        EXPECT_EQ(titleBox(), ScreenFlow::packChangedMessage());
        // Its first member is the picture, hidden when it could not be read.
        EXPECT_TRUE(title->members.at(0)->visible());
        EXPECT_EQ(countTraced(traces, "Script error"), 0);
        EXPECT_EQ(countTraced(traces, "back to the title"), 1);
        EXPECT_EQ(countTraced(traces, "changed since it was opened"), 1);
        closeBox();
    }
}

// A title that cannot read its own picture says why, with nowhere to go
// back to; a battle's briefing that cannot be read ends the battle.
TEST_F(ChangedPackTest, TheTitleAndABattleMeetingAPackWrittenOverSaySoInJapanese) {
    pack->change();
    ScreenFlow::go(ScreenFlow::title());
    frame(2);
    auto title = harness->stateAs<TitleState>();
    ASSERT_TRUE(title);
    EXPECT_EQ(titleBox(), ScreenFlow::packChangedMessage());
    EXPECT_FALSE(title->members.at(0)->visible());

    pack.reset();
    pack = std::make_unique<testsupport::ChangingPack>();
    ScreenFlow::go(ScreenFlow::battle("1", false));
    frame(3);
    ASSERT_TRUE(harness->stateAs<TDGameState>());
    pack->change();
    ScreenFlow::openBriefing(*harness->game->state(), "sc_l1", [] {});
    frame(3);
    ASSERT_TRUE(harness->stateAs<TitleState>());
    EXPECT_EQ(titleBox(), ScreenFlow::packChangedMessage());
}
