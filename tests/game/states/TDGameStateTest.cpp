/*
 * Checks the battle screen TDGameState. Stages "1" to "6" must open with a single engine member,
 * the shared Reg::level and the camera's automatic pan, and any other id must throw an error that
 * names it. The rest covers Escape's retry box: yes restarts the stage without the pan, no
 * resumes, and a second Escape closes the box. Each test opens a stage with gx::GxG::switchState
 * plus one frame and reads the box as the screen's sub-state. fieldState turns the moving field
 * into a list of numbers, so two moments can be compared directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "../td/BattleAssets.h"
#include "game/Reg.h"
#include "game/common/Palette.h"
#include "game/common/SoundPlayer.h"
#include "game/states/TDGameState.h"
#include "game/states/sub/DialogState.h"
#include "game/td/system/CameraController.h"
#include "game/td/system/FieldEnvironment.h"
#include "game/td/system/StageLabel.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxSubState.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"

using namespace game;

namespace {

class TDGameStateTest : public InputFixture {
protected:
    // overlook true is the story path with the opening pan; the restarted screen reports false, so
    // tests pass false to start without it.
    gx::Ref<TDGameState> open(const std::string& stage, bool overlook = true) {
        gx::GxG::switchState(gx::make<TDGameState>(stage, overlook));
        frame();
        return screen();
    }
    gx::Ref<TDGameState> screen() const { return harness->stateAs<TDGameState>(); }
    // Tests treat a null result as no retry box being open.
    gx::Ref<DialogState> box() const { return gx::cast<DialogState>(screen()->subState); }
    // Where everything that moves on the field stands.
    std::vector<double> fieldState() const {
        auto engine = screen()->getEngine();
        // Camera y and speed come first, then x and y of each sprite member, then each snowflake,
        // in a fixed order so two snapshots compare element by element; members that are not
        // sprites add nothing.
        std::vector<double> out{engine->getCameraController()->y, engine->getCameraController()->velocity->y};
        for (auto& m : engine->getFieldEnvironment()->members)
            if (auto s = gx::cast<gx::GxSprite>(m)) out.insert(out.end(), {s->x, s->y});
        for (auto& f : engine->getFieldEnvironment()->snowEmitter()->members) out.insert(out.end(), {f->x, f->y});
        return out;
    }

    // Fixture members, so fresh globals and battle assets exist from the fixture's construction,
    // before SetUp, to its destruction after the test.
    testsupport::FreshGameGlobals fresh;
    td_test::BattleAssets assets;
};

} // namespace

TEST_F(TDGameStateTest, OpensAnyStageOnTheNavyScreen) {
    for (const std::string id : {"1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(id);
        auto s = open(id);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->get_bgColor(), Palette::kDarkNavy);
        ASSERT_EQ(s->length, 1);
        EXPECT_EQ(s->members[0], s->getEngine());
        EXPECT_EQ(Reg::level, s->getEngine()->getLevel());
        EXPECT_EQ(s->getEngine()->getStageLabel()->label()->get_text(), "ステージ " + id);
        // Opened with the default overlook, so the camera must be in automatic mode.
        EXPECT_TRUE(s->getEngine()->getCameraController()->isAutoMode());  // opened from the story: the pan
    }
}

TEST_F(TDGameStateTest, AStageOutsideOneToSixIsRefusedByName) {
    for (const std::string id : {"0", "7", "", "x"}) {
        try {
            gx::make<TDGameState>(id);
            ADD_FAILURE() << id;
        } catch (const gx::Error& e) {
            // The id must appear in double quotes, which keeps even the empty id recognisable as
            // "" in the message.
            EXPECT_NE(std::string(e.what()).find("\"" + id + "\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(TDGameStateTest, EscapeYesRestartsTheStageWithoutThePan) {
    auto first = open("2");
    auto firstLevel = Reg::level;
    auto firstPlayer = first->getSoundPlayer();
    EXPECT_TRUE(firstPlayer->isPlaying());
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->messageText()->get_text(), TDGameState::kRetryQuestion);
    // The yes button; the restart is visible after one further frame.
    click(200, 290);  // はい
    frame();
    auto second = screen();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getLevel(), "2");
    // The restarted screen has overlook false, so its camera starts outside automatic mode.
    EXPECT_FALSE(second->getOverlook());
    EXPECT_FALSE(second->getEngine()->getCameraController()->isAutoMode());
    EXPECT_EQ(Reg::level, second->getEngine()->getLevel());
    EXPECT_NE(Reg::level, firstLevel);
    EXPECT_FALSE(firstLevel->getLevelMap()->getBackGroundTiles());  // the old level went with its engine
    EXPECT_FALSE(firstPlayer->isPlaying());  // the old music stopped before the switch
    EXPECT_TRUE(second->getSoundPlayer()->isPlaying());
    EXPECT_EQ(second->getSoundPlayer()->musicSource(), std::optional<std::string>("bgm_05"));
}

TEST_F(TDGameStateTest, EscapeNoResumesExactlyWhereTheBattleStood) {
    auto s = open("1", false);
    // A speed of 300 puts the camera mid-scroll, so a frozen field is a real pause and not just a
    // still camera.
    s->getEngine()->getCameraController()->velocity->y = 300;  // in the middle of a scroll
    frame(30);
    tap(SDLK_ESCAPE);  // the box opens at the next step
    const auto before = fieldState();
    // Forty steps with the box open must leave camera, sprites and snow exactly where they were.
    frame(40);
    EXPECT_EQ(fieldState(), before);  // nothing on the field moved
    // The no button; the box is gone within the click itself, before any further frame.
    click(420, 290);  // いいえ
    ASSERT_EQ(screen(), s);
    EXPECT_TRUE(s->getSoundPlayer()->isPlaying());
    EXPECT_FALSE(s->subState);
    frame();
    EXPECT_NE(fieldState(), before);  // and it goes on
}

TEST_F(TDGameStateTest, ASecondEscapeAnswersNoAndOpensNoSecondBox) {
    auto s = open("3", false);
    tap(SDLK_ESCAPE);
    auto first = box();
    ASSERT_TRUE(first);
    // Escape held while the box is open answers no; the three frames after the release show that
    // the same press opens no new box.
    key(SDLK_ESCAPE, true);
    frame();
    key(SDLK_ESCAPE, false);
    frame(3);
    EXPECT_FALSE(s->subState);
    EXPECT_EQ(screen(), s);
    // A fresh Escape asks again.
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(box());
    // A new box object, not the first one reopened.
    EXPECT_NE(box(), first);
}

TEST_F(TDGameStateTest, EscapeDoesNothingUnderAnotherOverlay) {
    auto s = open("4", false);
    auto other = gx::make<gx::GxSubState>();
    // A plain sub-state stands in for any other overlay; Escape must leave it as the current
    // sub-state.
    s->openSubState(other);
    frame();
    tap(SDLK_ESCAPE);
    EXPECT_EQ(s->subState, other);
}
