// The door between screens: what each way out does with the music and the
// blind, and that a screen leaves once.
#include "game/common/ScreenFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/common/BlindEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/states/EndRollState.h"
#include "game/states/GalleryStateU18.h"
#include "game/states/Hint1State.h"
#include "game/states/ShortClipState.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TDGameState.h"
#include "game/states/TitleState.h"
#include "game/states/TutorialState.h"
#include "gx/GxG.h"
#include "support/TitleFixture.h"

using game::ScreenFlow;

namespace {

class ScreenFlowTest : public testsupport::TitleFixture {
protected:
    // A blind over the current screen, as the screens keep theirs.
    gx::Ref<game::BlindEffect> blindOverScreen() {
        // The blind is added to the screen being left, so it is stepped with that screen by each
        // frame() and its fade can run before the switch.
        auto blind = gx::make<game::BlindEffect>();
        harness->state()->add(blind);
        return blind;
    }
    // Returns a player already playing "bgm_01". A failed start is recorded but does not stop the
    // test, so the case's isPlaying checks still show which expectation breaks.
    static std::shared_ptr<game::SoundPlayer> playingMusic() {
        auto player = std::make_shared<game::SoundPlayer>();
        EXPECT_TRUE(player->tryPlayMusic("bgm_01", 0, true));
        return player;
    }
    // Wraps one fixed state in a Screen that returns that same state on every call. This lets the
    // tests compare the current screen with `next` by identity, unlike ScreenFlow's own factories,
    // which make a new screen on each call.
    static ScreenFlow::Screen screen(const gx::Ref<gx::GxState>& s) {
        return [s] { return s; };
    }
    // Steps until the screen is current; false when it never comes.
    bool stepUntilCurrent(const gx::Ref<gx::GxState>& s, int limit = 240) {
        // Stops after `limit` frames (240 by default), so a switch that never happens ends the
        // loop instead of hanging the test. The result is the final comparison, not the loop
        // count.
        for (int i = 0; i < limit && harness->state() != s; ++i) frame();
        return harness->state() == s;
    }
};

} // namespace

// Each case gives the expected isPlaying at three moments: right after leave returns, three frames
// into the fade, and once the next screen is current.
TEST_F(ScreenFlowTest, TheMusicStopsWhenTheWayOutSays) {
    using Music = ScreenFlow::Music;
    const struct {
        const char* name;
        Music music;
        double fade;
        bool playingWhileFading;
        bool playingAfterSwitch;
    } cases[] = {
        {"kept through the fade and after", Music::Keep, 0.3, true, true},
        {"stopped as the fade starts", Music::StopFirst, 0.3, false, false},
        {"stopped with the switch", Music::StopAtSwitch, 0.3, true, false},
        {"no fade: stopped and switched at once", Music::StopAtSwitch, 0, false, false},
    };
    // Each case gets its own next state, player and blind, so nothing is carried from one case
    // into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = harness->state();
        auto next = gx::make<gx::GxState>();
        auto player = playingMusic();
        ScreenFlow::leave(blindOverScreen(), c.fade, screen(next), player, c.music);
        // Checked before any frame, so StopFirst, and StopAtSwitch with a zero fade, must already
        // have stopped the music inside leave itself.
        EXPECT_EQ(player->isPlaying(), c.playingWhileFading);
        // With a zero fade there is no in-between moment to check, so that case goes straight to
        // waiting for the switch.
        if (c.fade > 0) {
            frame(3);
            EXPECT_EQ(harness->state(), before) << "the switch waits for the blind";
            EXPECT_EQ(player->isPlaying(), c.playingWhileFading);
        }
        // ASSERT ends the whole test if a case never switches, because the later cases would
        // otherwise start from an unknown screen.
        ASSERT_TRUE(stepUntilCurrent(next));
        EXPECT_EQ(player->isPlaying(), c.playingAfterSwitch);
        // Stops the track that Keep left playing, so it does not stay on into the following cases.
        player->stopMusic();
    }
}

// The second exit asks for a shorter fade (0.1) than the first (0.3). If it were honoured,
// `second` could become current first, and after the extra 30 frames it would be the current
// screen. The last check rules this out.
TEST_F(ScreenFlowTest, AnExitIsTakenOnce) {
    auto first = gx::make<gx::GxState>();
    auto second = gx::make<gx::GxState>();
    auto blind = blindOverScreen();
    ScreenFlow::Exit exit;
    EXPECT_FALSE(exit.taken());
    EXPECT_TRUE(exit.leave(blind, 0.3, screen(first)));
    EXPECT_TRUE(exit.taken());
    frame(2);
    EXPECT_FALSE(exit.leave(blind, 0.1, screen(second))) << "a second click during the fade";
    // take() also answers false once the exit has been taken by leave.
    EXPECT_FALSE(exit.take());
    ASSERT_TRUE(stepUntilCurrent(first));
    frame(30);
    EXPECT_EQ(harness->state(), first);
}

TEST_F(ScreenFlowTest, AScreenThatAnswersNothingLeavesAnEarlierSwitchAlone) {
    // A clip whose next screen was handed over, or a page dropped meanwhile,
    // answers null: that must not cancel a switch asked for in the same step.
    auto next = gx::make<gx::GxState>();
    // The switch is requested but not yet carried out, because no frame has run between this call
    // and the two null-answering calls below.
    gx::GxG::switchState(next);
    ScreenFlow::go([] { return gx::Ref<gx::GxState>(); });
    // A null blind with a zero fade means leave goes straight to the switch, and that switch gets
    // a null screen.
    ScreenFlow::leave(nullptr, 0, [] { return gx::Ref<gx::GxState>(); });
    frame();
    EXPECT_EQ(harness->state(), next);
}

// Each factory is called twice. The first result is checked by the case's callback, and the second
// must be a different object.
TEST_F(ScreenFlowTest, EachWayLeadsToItsScreen) {
    auto player = std::make_shared<game::SoundPlayer>();
    using Check = std::function<void(const gx::Ref<gx::GxState>&)>;
    const struct {
        const char* name;
        ScreenFlow::Screen screen;
        Check check;
    } cases[] = {
        {"title", ScreenFlow::title(),
         [](const gx::Ref<gx::GxState>& s) { EXPECT_TRUE(std::dynamic_pointer_cast<game::TitleState>(s)); }},
        {"story", ScreenFlow::story("sc_02"),
         [](const gx::Ref<gx::GxState>& s) {
             auto story = std::dynamic_pointer_cast<game::SimpleNovelState>(s);
             ASSERT_TRUE(story);
             EXPECT_EQ(story->script(), "sc_02");
         }},
        {"battle with the opening pan", ScreenFlow::battle("2"),
         [](const gx::Ref<gx::GxState>& s) {
             auto battle = std::dynamic_pointer_cast<game::TDGameState>(s);
             ASSERT_TRUE(battle);
             EXPECT_EQ(battle->getLevel(), "2");
             // Calling battle with only a level turns on the opening pan, while passing false as
             // the second argument turns it off (see the next case).
             EXPECT_TRUE(battle->getOverlook());
         }},
        {"battle retried", ScreenFlow::battle("5", false),
         [](const gx::Ref<gx::GxState>& s) {
             auto battle = std::dynamic_pointer_cast<game::TDGameState>(s);
             ASSERT_TRUE(battle);
             EXPECT_EQ(battle->getLevel(), "5");
             EXPECT_FALSE(battle->getOverlook());
         }},
        {"clip, then a scenario", ScreenFlow::clip("clip_3", "sc_06"),
         [](const gx::Ref<gx::GxState>& s) {
             auto clip = std::dynamic_pointer_cast<game::ShortClipState>(s);
             ASSERT_TRUE(clip);
             EXPECT_EQ(clip->clip(), "clip_3");
             // A clip is handed its next screen when it is made, so the story for "sc_06" already
             // exists before the clip plays.
             auto story = std::dynamic_pointer_cast<game::SimpleNovelState>(clip->nextState());
             ASSERT_TRUE(story);
             EXPECT_EQ(story->script(), "sc_06");
         }},
        {"end roll", ScreenFlow::endRoll(3),
         [](const gx::Ref<gx::GxState>& s) {
             auto roll = std::dynamic_pointer_cast<game::EndRollState>(s);
             ASSERT_TRUE(roll);
             EXPECT_EQ(roll->character(), 3);
         }},
        {"tutorial", ScreenFlow::tutorial(),
         [](const gx::Ref<gx::GxState>& s) { EXPECT_TRUE(std::dynamic_pointer_cast<game::TutorialState>(s)); }},
        {"hint", ScreenFlow::hint(),
         [](const gx::Ref<gx::GxState>& s) { EXPECT_TRUE(std::dynamic_pointer_cast<game::Hint1State>(s)); }},
        {"gallery with the title's player", ScreenFlow::gallery(player),
         [player](const gx::Ref<gx::GxState>& s) {
             auto gallery = std::dynamic_pointer_cast<game::GalleryStateU18>(s);
             ASSERT_TRUE(gallery);
             // Compared as pointers: the gallery must share the very player it was given, not a
             // copy of it.
             EXPECT_EQ(gallery->soundPlayer(), player);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = c.screen();
        c.check(made);
        // Compares Refs by identity, so two equal-looking screens made by separate calls still
        // differ.
        EXPECT_NE(c.screen(), made) << "each switch makes its screen anew";
    }
}
