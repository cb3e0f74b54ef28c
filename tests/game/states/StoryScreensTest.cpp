// The screens on the story's roads: tutorial and hint pages, picture clips,
// the end roll and the gallery, each entered from the real first screen with
// the real pack.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/common/Credits.h"
#include "game/common/MusicDatas.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "game/states/EndRollState.h"
#include "game/states/GalleryStateU18.h"
#include "game/states/Hint1State.h"
#include "game/states/InitializeState.h"
#include "game/states/ShortClipState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "game/states/TutorialState.h"
#include "game/states/sub/GalleryMusicState.h"
#include "game/states/sub/GalleryStaffState.h"
#include "gx/GxG.h"
#include "gx/util/GxPoint.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/TitleFixture.h"

using namespace game;

namespace {

// Adds to the title fixture a count of screen changes. The per-step hook raises it and enter
// resets it, so a test can prove that a run of inputs changed the screen exactly once or twice.
class StoryScreensTest : public testsupport::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        // Counts every screen that becomes current, once each.
        onStep = [this] {
            auto s = harness->state();
            // Comparing with _last keeps a screen that stays current for many steps from counting
            // more than once; a null state counts nothing.
            if (s && s != _last) {
                _last = s;
                ++switches;
            }
        };
    }
    void TearDown() override {
        // The hook captures this, so it is cleared before the base tear-down, and _last lets go of
        // its screen.
        onStep = nullptr;
        _last = nullptr;
        TitleFixture::TearDown();
    }

    template <class S>
    std::shared_ptr<S> enter(std::shared_ptr<S> state) {
        // One frame lets the switch take effect. switches is then zeroed and the new screen
        // recorded, so entering is never counted. The check reports, without stopping the test, if
        // state did not become current.
        gx::GxG::switchState(state);
        frame();
        switches = 0;
        _last = harness->state();
        EXPECT_EQ(harness->state(), state);
        return state;
    }
    template <class S>
    std::shared_ptr<S> current() const { return harness->stateAs<S>(); }
    // Steps of game time: one frame is one step of 16 ms at 60 steps a second.
    void seconds(double s) { frame(static_cast<int>(s / 0.016 + 0.5)); }

    // Screen changes since the last enter.
    int switches = 0;

private:
    // The last screen the hook saw, compared by identity to spot a change.
    gx::Ref<gx::GxState> _last;
};

// --- tutorial and hint -------------------------------------------------------

TEST_F(StoryScreensTest, TutorialLeadsToTheHintAndTheHintToStageOne) {
    auto tutorial = enter(gx::make<TutorialState>());
    seconds(0.5);
    EXPECT_FALSE(tutorial->fadingOut());
    // Many clicks during the fade-out make one change of screen.
    for (int i = 0; i < 5; ++i) click(300, 200);
    EXPECT_TRUE(tutorial->fadingOut());
    // 1.2 s is 75 steps, enough for the fade to end and the hint page to take over.
    seconds(1.2);
    ASSERT_TRUE(current<Hint1State>());
    // Five clicks gave one change, tutorial to hint page.
    EXPECT_EQ(switches, 1);

    // Escape counts while held: down before the page starts, it leaves at once.
    key(SDLK_ESCAPE, true);
    // Escape was already down when the hint page started, yet two steps later it is fading out,
    // without a fresh press.
    frame(2);
    EXPECT_TRUE(current<Hint1State>()->fadingOut());
    seconds(1.2);
    key(SDLK_ESCAPE, false);
    auto battle = current<TDGameState>();
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->getLevel(), "1");
    // Two changes since entering: tutorial to hint, hint to stage "1".
    EXPECT_EQ(switches, 2);
}

TEST_F(StoryScreensTest, TutorialWaitsWithoutInput) {
    auto tutorial = enter(gx::make<TutorialState>());
    // Five seconds is 313 steps (312.5 + 0.5, truncated), with no input at all.
    seconds(5);
    EXPECT_EQ(harness->state(), tutorial);
    EXPECT_FALSE(tutorial->fadingOut());
}

// --- picture clips ---------------------------------------------------------

class ClipTest : public StoryScreensTest {
protected:
    std::shared_ptr<ShortClipState> startClip() {
        // A bare screen as the clip's successor, kept in next so tests can check the clip hands
        // over to exactly this object.
        next = gx::make<gx::GxState>();
        return enter(gx::make<ShortClipState>("clip_1", next));
    }
    gx::Ref<gx::GxState> next;
};

TEST_F(ClipTest, WithoutInputTheNextScreenComesAfterNineAndAHalfSeconds) {
    auto clip = startClip();
    ASSERT_TRUE(clip->soundPlayer()->isPlaying());
    EXPECT_EQ(clip->soundPlayer()->musicSource().value_or(""), "bgm_08");
    // 8.9 s rounds to 556 steps, 8.896 s, still playing.
    seconds(8.9);
    EXPECT_TRUE(clip->soundPlayer()->isPlaying());
    // The next 0.2 s is 13 more steps, 569 in all, 9.104 s.
    seconds(0.2);  // the timer has fired: the music stops with the fade's start
    EXPECT_FALSE(clip->soundPlayer()->isPlaying());
    EXPECT_EQ(harness->state(), clip);
    seconds(0.3);
    // 19 more steps, 588 in all or 9.408 s, and the clip is still current.
    EXPECT_EQ(harness->state(), clip);
    seconds(0.2);
    // 13 more, 601 steps or 9.616 s, and the next screen is current, so the change falls between
    // those two marks.
    EXPECT_EQ(harness->state(), next);
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(clip->nextState()) << "the next screen is handed over, not kept";
}

TEST_F(ClipTest, SkipsInTheFirstStepAndManySkipsSwitchOnce) {
    auto clip = startClip();
    tap(SDLK_SPACE);
    // The skip acts within the tap itself: the clip is finished and its music stopped with no
    // extra frame.
    EXPECT_TRUE(clip->finished());
    EXPECT_FALSE(clip->soundPlayer()->isPlaying());
    // Return, a click and Escape all come after the skip and must not add a second change.
    tap(SDLK_RETURN);
    click(100, 100);
    tap(SDLK_ESCAPE);
    seconds(0.6);
    EXPECT_EQ(harness->state(), next);
    EXPECT_EQ(switches, 1);
}

TEST_F(ClipTest, SkipAfterTheTimerFiredChangesNothing) {
    auto clip = startClip();
    // 9.05 s is 566 steps, 9.056 s, just after the timer fired.
    seconds(9.05);
    ASSERT_TRUE(clip->timer()->finished);
    tap(SDLK_SPACE);
    // A skip after the timer does not mark the clip finished; the timer's fade alone leads on.
    EXPECT_FALSE(clip->finished());
    seconds(0.6);
    EXPECT_EQ(harness->state(), next);
    EXPECT_EQ(switches, 1);
}

TEST_F(ClipTest, SpaceHeldFromTheScreenBeforeDoesNotSkip) {
    // Space goes down two frames before the clip exists. Neither holding it for ten steps nor
    // releasing it counts as a skip, so only a press made while the clip is current skips.
    key(SDLK_SPACE, true);
    frame(2);
    auto clip = startClip();
    frame(10);
    EXPECT_FALSE(clip->finished());
    key(SDLK_SPACE, false);
    frame();
    EXPECT_FALSE(clip->finished());
}

// --- end roll ----------------------------------------------------------------

TEST_F(StoryScreensTest, EndRollBlocksFollowTheirHeights) {
    auto roll = enter(gx::make<EndRollState>(2));
    const auto& texts = roll->texts();
    // Thirteen texts against twelve staff entries: the twelve gaps between neighbours are checked
    // against the twelve heights.
    ASSERT_EQ(texts.size(), 13u);
    ASSERT_EQ(Credits::staffs().size(), 12u);
    // One step has moved them all alike; the gaps are the heights.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_NEAR(texts[i + 1]->y - texts[i]->y, Credits::staffs()[i].height, 1e-9) << i;
    // The message stands 2510 below the first text.
    EXPECT_NEAR(roll->message()->y - texts[0]->y, 2510, 1e-9);
    EXPECT_EQ(roll->character(), 2);
    // The constructor maps 9 to character 4, while 2 stays 2.
    EXPECT_EQ(gx::make<EndRollState>(9)->character(), 4);
}

TEST_F(StoryScreensTest, EndRollRollsStopsAndLeavesOnlyAfterTheStop) {
    Reg::bClear = false;
    auto roll = enter(gx::make<EndRollState>(0));
    // Entering the roll sets bClear.
    EXPECT_TRUE(Reg::bClear);
    Reg::bClear = false;
    Reg::loadSystemData();
    // Clearing it in memory and reloading brings it back true, so the value was written out.
    EXPECT_TRUE(Reg::bClear) << "SYSTEMDATA written at the start";
    EXPECT_EQ(roll->soundPlayer()->musicSource().value_or(""), "bgm_09");

    // Space held: eight times as fast, surprised face.
    key(SDLK_SPACE, true);
    frame();
    EXPECT_DOUBLE_EQ(roll->message()->velocity->y, EndRollState::kFastSpeed);
    seconds(0.3);
    // After 0.3 s with Space down the ikari face is fully shown and the tere face hidden;
    // releasing swaps them back.
    EXPECT_DOUBLE_EQ(roll->charaIkari()->alpha, 1);
    EXPECT_DOUBLE_EQ(roll->charaTere()->alpha, 0);
    key(SDLK_SPACE, false);
    frame();
    EXPECT_DOUBLE_EQ(roll->message()->velocity->y, EndRollState::kSpeed);
    seconds(0.3);
    EXPECT_DOUBLE_EQ(roll->charaIkari()->alpha, 0);
    EXPECT_DOUBLE_EQ(roll->charaTere()->alpha, 1);
    EXPECT_FALSE(roll->fadingOut()) << "a key while rolling never leaves";

    // Roughly 56 s at normal speed less what the fast roll saved.
    double y = roll->message()->y;
    // The remaining distance divided by 50 gives the seconds left, taking 50 units a second as the
    // normal speed; the roll must not have stopped half a second before that and must have stopped
    // half a second after.
    double left = (y - EndRollState::kStopY) / 50;
    seconds(left - 0.5);
    EXPECT_FALSE(roll->finished());
    seconds(1);
    ASSERT_TRUE(roll->finished());
    EXPECT_LE(roll->message()->y, EndRollState::kStopY);
    // The stop lands at kStopY or up to two units past it.
    EXPECT_GT(roll->message()->y, EndRollState::kStopY - 2);
    double stopped = roll->message()->y;

    // A release after the stop swaps faces but moves nothing.
    key(SDLK_LCTRL, true);
    frame();
    EXPECT_TRUE(roll->fadingOut());
    key(SDLK_LCTRL, false);
    seconds(0.5);
    // Half a second later (31 steps) the message has not moved.
    EXPECT_DOUBLE_EQ(roll->message()->y, stopped);
    tap(SDLK_RETURN);  // during the fade: nothing new
    // 1.6 s is 100 steps, ending the fade; only the switch to the title is counted.
    seconds(1.6);
    ASSERT_TRUE(current<TitleState>());
    EXPECT_EQ(switches, 1);
}

// --- gallery -----------------------------------------------------------------

TEST_F(StoryScreensTest, TitleGalleryButtonOpensTheGalleryWithTheTitleMusic) {
    auto title = current<TitleState>();
    ASSERT_TRUE(title);
    // 2.1 s is 131 steps, past the title's two-second fade-in.
    seconds(2.1);
    auto player = title->soundPlayer();
    // Aims 83 and 20 into the title button at y 370; the title rows start at 220 and are 50 apart,
    // so this is row 3.
    click(240 + 83, 370 + 20);
    seconds(0.6);
    auto gallery = current<GalleryStateU18>();
    ASSERT_TRUE(gallery);
    // The gallery receives the title's own player, so the title music plays on.
    EXPECT_EQ(gallery->soundPlayer(), player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->musicSource().value_or(""), TitleState::kMusic);
    // The gallery opens on its music page.
    EXPECT_TRUE(std::dynamic_pointer_cast<GalleryMusicState>(gallery->subState));
}

TEST_F(StoryScreensTest, GalleryPlaysEveryTrackAndShowsTheStaffPage) {
    auto player = std::make_shared<SoundPlayer>();
    auto gallery = enter(gx::make<GalleryStateU18>(player));
    frame();
    ASSERT_TRUE(std::dynamic_pointer_cast<GalleryMusicState>(gallery->subState));
    ASSERT_EQ(MusicDatas::getNumMusic(), 9);
    seconds(0.6);
    for (int i = 0; i < MusicDatas::getNumMusic(); ++i) {
        // Track rows start at y 150 and are 35 apart; the extra 12 lands inside each row.
        click(200, 150 + 35 * i + 12);
        EXPECT_TRUE(player->isPlaying()) << i;
        EXPECT_EQ(player->musicSource().value_or(""), MusicDatas::getAssetPath(i)) << i;
        EXPECT_DOUBLE_EQ(player->loopTiming(), MusicDatas::getLoopTiming(i)) << i;
    }

    // Aims 50 and 20 into the button at (30, 290), which opens the staff page.
    click(30 + 50, 290 + 20);
    frame();
    auto staff = std::dynamic_pointer_cast<GalleryStaffState>(gallery->subState);
    ASSERT_TRUE(staff);
    ASSERT_EQ(staff->texts().size(), 16u);
    seconds(0.2);
    // After 0.2 s (13 steps) every staff text is fully opaque.
    for (const auto& t : staff->texts()) EXPECT_DOUBLE_EQ(t->alpha, 1);
    EXPECT_TRUE(player->isPlaying()) << "the staff page leaves the music alone";

    // The button at (30, 190) brings back the music page.
    click(30 + 50, 190 + 20);
    frame();
    EXPECT_TRUE(std::dynamic_pointer_cast<GalleryMusicState>(gallery->subState));

    tap(SDLK_ESCAPE);
    // Escape stops the music at once, before the fade ends.
    EXPECT_FALSE(player->isPlaying());
    seconds(0.6);
    ASSERT_TRUE(current<TitleState>());
    EXPECT_EQ(switches, 1);
}

TEST_F(StoryScreensTest, GalleryLeavesOnceWhateverIsPressedDuringItsFade) {
    auto gallery = enter(gx::make<GalleryStateU18>(std::make_shared<SoundPlayer>()));
    seconds(0.6);
    tap(SDLK_ESCAPE);
    // The first Escape starts the leave.
    ASSERT_TRUE(gallery->leaving());
    tap(SDLK_ESCAPE);
    // A second Escape and a click on the back button during the fade must add no change.
    click(80, 410);
    seconds(0.6);
    EXPECT_TRUE(current<TitleState>());
    EXPECT_EQ(switches, 1);
}

TEST_F(StoryScreensTest, GalleryBackIconAndBackButtonReturnToTheTitle) {
    // (575, 65) is the back icon and (80, 410) the back button. Each pass enters a fresh gallery,
    // which also resets switches.
    for (auto [x, y] : {std::pair{575, 65}, std::pair{80, 410}}) {
        auto gallery = enter(gx::make<GalleryStateU18>(std::make_shared<SoundPlayer>()));
        seconds(0.6);
        click(x, y);
        seconds(0.6);
        EXPECT_TRUE(current<TitleState>()) << x << "," << y;
    }
}

} // namespace
