// The whole story from the title to an ending and back, driven as a player
// would with the real pack. Skip mode with every stage cleared passes the
// battles, so each route's road through the six winters runs headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/common/ui/FlatDialog.h"
#include "game/novel/NovelScript.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/NovelEngine.h"
#include "game/states/EndRollState.h"
#include "game/states/InitializeState.h"
#include "game/states/ShortClipState.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "game/common/ui/FlatButton.h"
#include "game/states/TitleState.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxG.h"
#include "gx/ui/GxButton.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/TitleFixture.h"

using namespace game;

namespace {

struct RoutePlay {
    std::string pick;     // the choice id taken whenever it is offered ("0" otherwise)
    int ending;           // 1 to 5
    std::string endingScene;
};

void PrintTo(const RoutePlay& p, std::ostream* os) { *os << "pick " << p.pick << ", ending " << p.ending; }

class WholeStoryTest : public testsupport::TitleFixture, public ::testing::WithParamInterface<RoutePlay> {
protected:
    void clickCentre(const gx::Ref<gx::GxButton>& b) {
        click(static_cast<int>(b->x + b->width / 2), static_cast<int>(b->y + b->height / 2));
    }
    void note(const std::string& step) {
        if (visited.empty() || visited.back() != step) visited.push_back(step);
    }
    // One player action on whatever screen is current.
    void act(const std::string& pick) {
        auto state = harness->state();
        if (auto story = std::dynamic_pointer_cast<SimpleNovelState>(state)) {
            auto engine = story->engine();
            ASSERT_TRUE(engine);
            ASSERT_TRUE(engine->error().empty()) << engine->error();
            if (engine->script()) note(engine->script()->getCurrentScript());
            titlesSeen.emplace(Reg::title, Reg::year);
            if (engine->isSelecting()) {
                const auto& links = *engine->linkList()->getLastLink();
                size_t row = 0;
                for (size_t i = 0; i < links.size(); ++i)
                    if (links[i].id == pick || (links[i].id == "0" && row == 0 && links[0].id != pick)) row = i;
                for (size_t i = 0; i < links.size(); ++i)
                    if (links[i].id == pick) row = i;
                auto b = engine->linkList()->buttons()[row]->button();
                click(static_cast<int>(b->x) + 100, static_cast<int>(b->y) + 10);
                frame(10);
            } else {
                click(100, 60);
            }
        } else if (auto clip = std::dynamic_pointer_cast<ShortClipState>(state)) {
            note(clip->clip());
            tap(SDLK_SPACE);
            frame(40);
        } else if (auto roll = std::dynamic_pointer_cast<EndRollState>(state)) {
            note("endroll");
            endRollCharacter = roll->character();
            yearAtEndRoll = Reg::year;
            key(SDLK_SPACE, true);
            while (!roll->finished()) frame(30);
            key(SDLK_SPACE, false);
            frame();
            tap(SDLK_RETURN);
            frame(140);
        } else if (auto battle = std::dynamic_pointer_cast<TDGameState>(state)) {
            note("stage_" + battle->getLevel());
            fightToTheEnd(battle);
        } else {
            frame(10);
        }
    }
    // The pan over the field, then a gatling on every pad and the waves, to
    // the win and the fade back to the story.
    void fightToTheEnd(const gx::Ref<TDGameState>& battle) {
        frame(400);
        auto e = battle->getEngine();
        ASSERT_TRUE(e);
        for (int y = 0; y < Reg::level->getLevelHeight(); ++y)
            for (int x = 0; x < 12; ++x)
                if (Reg::level->isLocatabletile(x, y)) e->setWeapon(x, y, "C2");
        // Ready, yes, then the briefing clicked through to its end.
        clickCentre(e->getReadyButton()->button());
        gx::Ref<FlatButton> yes;
        for (auto& m : e->getDialog()->members)
            if (auto b = gx::cast<FlatButton>(m); b && !yes) yes = b;
        ASSERT_TRUE(yes);
        clickCentre(yes->button());
        frame();
        auto scene = gx::cast<ShireishitsuSceneState>(battle->subState);
        ASSERT_TRUE(scene);
        note(scene->script()->getCurrentScript());
        for (int i = 0; i < 60 && !scene->isShuttingDown(); ++i) click(320, 200);
        ASSERT_TRUE(scene->isShuttingDown());
        frame(40);
        ASSERT_TRUE(e->isGameMode());
        note("battle");
        for (int steps = 0; steps < 30000 && !e->isFinished(); ++steps) frame();
        ASSERT_TRUE(e->isFinished());
        ASSERT_TRUE(e->getEnemyGroup()->isGameClear());
        for (int i = 0; i < 600 && harness->state() == battle; ++i) frame();
    }

    std::vector<std::string> visited;
    std::set<std::pair<std::string, int>> titlesSeen;  // the story's title and year counter
    int endRollCharacter = -1;
    int yearAtEndRoll = -1;
};

TEST_P(WholeStoryTest, FromTheTitleThroughSixWintersToTheEndingAndBack) {
    const RoutePlay& play = GetParam();
    Reg::bTDSkipMode = true;
    Reg::bTDMoneyMoneyMode = true;
    Reg::bTDClearFlags.assign(Reg::bTDClearFlags.size(), true);
    Reg::bClear = false;

    auto firstTitle = harness->state();
    click(240 + 83, 220 + 20);  // new game
    frame(140);
    ASSERT_TRUE(harness->stateAs<SimpleNovelState>());
    // About two actions a page (the first finishes the typing), with room
    // for the longest playthrough.
    for (int i = 0; i < 8000 && !HasFatalFailure(); ++i) {
        auto title = harness->stateAs<TitleState>();
        if (title && title != firstTitle) break;
        act(play.pick);
    }
    ASSERT_TRUE(harness->stateAs<TitleState>()) << "the title is reached again";

    std::vector<std::string> road;
    const char* year[] = {"sc_04", "sc_05", "sc_06", "sc_07", "sc_08"};
    const char* prologue[] = {"sc_21", "sc_31", "sc_41", "sc_51", "sc_61"};
    const char* menu[] = {"sc_11", "sc_22", "sc_32", "sc_42", "sc_52"};
    // Visited screens in order, picked out of the record.
    std::vector<std::string> expected = {"sc_01"};
    for (int y = 0; y < 5; ++y) {
        expected.push_back(menu[y]);
        expected.push_back("clip_" + std::to_string(y + 1));
        expected.push_back(year[y]);
        expected.push_back("clip_" + std::to_string(11 + y));
        expected.push_back(prologue[y]);
    }
    expected.push_back("sc_03");
    expected.push_back(play.endingScene);
    expected.push_back("endroll");
    for (const auto& v : visited)
        if (v == "endroll" || v.rfind("clip_", 0) == 0 || v == "sc_01" || v == "sc_03" || v == play.endingScene ||
            std::find(std::begin(year), std::end(year), v) != std::end(year) ||
            std::find(std::begin(prologue), std::end(prologue), v) != std::end(prologue) ||
            std::find(std::begin(menu), std::end(menu), v) != std::end(menu))
            road.push_back(v);
    EXPECT_EQ(road, expected);

    // Chapters are numbered by winter as the player counts them, one ahead
    // of the year counter, and every winter has its chapters.
    std::set<int> winters;
    for (const auto& [title, y] : titlesSeen) {
        if (title.rfind("第", 0) != 0) continue;
        EXPECT_EQ(title.rfind("第" + std::to_string(y + 1) + "話", 0), 0u) << title << " in year " << y;
        winters.insert(y + 1);
    }
    EXPECT_EQ(winters, (std::set<int>{1, 2, 3, 4, 5, 6}));

    EXPECT_EQ(endRollCharacter, play.ending - 1);
    EXPECT_EQ(yearAtEndRoll, 5);
    EXPECT_EQ(Reg::year, 0) << "the title starts the story afresh";
    // What the settings record holds after the run.
    Reg::bClear = false;
    Reg::bEndingFlags.assign(Reg::bEndingFlags.size(), false);
    Reg::loadSystemData();
    EXPECT_TRUE(Reg::bClear);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Reg::bEndingFlags[k - 1], k == play.ending) << k;
}

// Stage 2 is not yet cleared: its prologue clip and battle are played for
// real, and the win leads on to the year's choice.
TEST_F(WholeStoryTest, StageTwoIsFoughtForRealOnTheWay) {
    Reg::bTDSkipMode = true;
    Reg::bTDMoneyMoneyMode = true;
    Reg::bTDClearFlags.assign(Reg::bTDClearFlags.size(), true);
    Reg::bTDClearFlags[1] = false;

    auto firstTitle = harness->state();
    click(240 + 83, 220 + 20);
    frame(140);
    // About two actions a page (the first finishes the typing), with room
    // for the longest playthrough.
    for (int i = 0; i < 8000 && !HasFatalFailure(); ++i) {
        auto title = harness->stateAs<TitleState>();
        if (title && title != firstTitle) break;
        act("2");
    }
    ASSERT_TRUE(harness->stateAs<TitleState>());
    auto at = std::find(visited.begin(), visited.end(), "stage_2");
    ASSERT_NE(at, visited.end());
    ASSERT_GE(at - visited.begin(), 2);
    EXPECT_EQ(*(at - 2), "clip_11");
    EXPECT_EQ(*(at - 1), "sc_21");
    ASSERT_GE(visited.end() - at, 4);
    EXPECT_EQ(*(at + 1), "sc_l2");
    EXPECT_EQ(*(at + 2), "battle");
    EXPECT_EQ(*(at + 3), "sc_22");
    EXPECT_EQ(std::count(visited.begin(), visited.end(), "stage_2"), 1);
    EXPECT_EQ(std::count_if(visited.begin(), visited.end(), [](const std::string& v) { return v.rfind("stage_", 0) == 0; }), 1)
        << "the cleared stages are skipped";
    EXPECT_EQ(endRollCharacter, 1);
    Reg::loadSystemData();
    EXPECT_TRUE(Reg::bTDClearFlags[1]);
}

INSTANTIATE_TEST_SUITE_P(Routes, WholeStoryTest,
                         ::testing::Values(RoutePlay{"1", 1, "sc_17"}, RoutePlay{"2", 2, "sc_27"},
                                           RoutePlay{"3", 3, "sc_36"}, RoutePlay{"4", 4, "sc_45"},
                                           RoutePlay{"5", 5, "sc_54"}, RoutePlay{"0", 1, "sc_17"}),
                         [](const auto& info) { return "Pick" + info.param.pick; });

} // namespace
