// The pack under the running game: touched, the story and the battles go on
// reading it; written over with other bytes, a screen that needs it gives
// way to the title, whose box says in Japanese that the game must start
// again, and the technical reason goes to the log once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/common/ScreenFlow.h"
#include "game/common/ui/FlatNotice.h"
#include "game/novel/system/NovelEngine.h"
#include "game/novel/system/TextWindow.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "gx/GxGame.h"
#include "gx/text/GxText.h"
#include "support/ChangingPack.h"
#include "support/ReportLines.h"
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
    const ScreenFlow::Screen screens[] = {ScreenFlow::story("sc_01"), ScreenFlow::battle("1"),
                                          ScreenFlow::savedStory(3)};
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
