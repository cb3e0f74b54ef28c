/*
 * Runs the title screen through TitleFixture and checks its first fade-in and music. It also
 * covers the settings overlay with its two volume sliders, the SYSTEMDATA record they write, the
 * new-game fade, shutdown, and a drawn frame compared with a golden picture. Music time advances
 * only through play, which mixes samples, so channel positions are exact. systemData reads a key
 * back through a fresh GxSave bound to SYSTEMDATA, so checks see what was stored rather than what
 * Reg holds.
 */
#include "game/states/TitleState.h"

#include <gtest/gtest.h>

#include <string>

#include "game/DefaultAssetLibrary.h"
#include "game/GameReset.h"
#include "game/Reg.h"
#include "platform/assets/Assets.h"
#include "game/common/BlindEffect.h"
#include "game/novel/system/OptionsWindow.h"
#include "game/common/SoundPlayer.h"
#include "game/states/InitializeState.h"
#include "game/states/sub/SettingsState.h"
#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/tweens/GxEase.h"
#include "gx/ui/GxButton.h"
#include "gx/util/GxRect.h"
#include "gx/util/GxSave.h"
#include "platform/app/Lib.h"
#include "platform/sound/SoundMixer.h"
#include "support/SoftwareCanvas.h"
#include "support/TitleFixture.h"

using game::Reg;
using game::TitleState;

namespace {

// The game from its first screen, with the real assets and pack, a fresh
// save folder and a mixer that only moves when a test pulls samples.
class TitleTest : public testsupport::TitleFixture {
protected:
    std::shared_ptr<TitleState> title() const { return harness->stateAs<TitleState>(); }
    // Title buttons by row: 0 newgame ... 4 shutdown.
    void clickButton(int row) { click(240 + 83, 220 + 50 * row + 20); }
    // The channel object changes whenever the music restarts, so tests compare it to tell a
    // restart from playing on.
    std::shared_ptr<platform::SoundChannel> music() const { return title()->soundPlayer()->musicChannel(); }
    // Lets the music play on for a while.
    void play(int ms) {
        // Two floats per stereo frame and RATE·ms/1000 frames, so play(500) mixes half a second of
        // music.
        std::vector<float> out(static_cast<size_t>(2 * platform::SoundMixer::RATE * ms / 1000));
        mixer->mix(out.data(), static_cast<int>(out.size() / 2));
    }
    void dragSlider(const gx::Ref<gx::GxSlider>& slider, int x) {
        // Presses at x on the slider's row, 10 below the top of its bounds.
        press(x, static_cast<int>(slider->bounds()->y + 10), 2);
    }
    std::shared_ptr<game::SettingsState> settings() const {
        // Null when no overlay is open or the overlay is not the settings.
        return std::dynamic_pointer_cast<game::SettingsState>(title()->subState);
    }
    static platform::Dynamic systemData(const char* key) {
        gx::GxSave save;
        save.bind("SYSTEMDATA");
        return save.data.get(key);
    }
};

} // namespace

TEST_F(TitleTest, FirstStartFadesInOverTwoSecondsWithTheTitleMusic) {
    auto t = title();
    ASSERT_EQ(t->buttons()->length, 5);
    for (int i = 0; i < 5; ++i) {
        auto b = gx::cast<gx::GxButton>(t->buttons()->members[static_cast<size_t>(i)]);
        EXPECT_EQ(b->x, 240);
        EXPECT_EQ(b->y, 220 + 50 * i);
        EXPECT_EQ(b->frameWidth, 166);
        EXPECT_EQ(b->frameHeight, 40);
        EXPECT_EQ(b->frames, 3);
    }
    EXPECT_EQ(t->versionText()->get_text(), "  1.1.2  \n");
    EXPECT_EQ(t->members.back(), t->blind());
    // After the single step taken so far, the blind's alpha is 1 minus quintOut(0.016), the eased
    // value for that point.
    EXPECT_NEAR(t->blind()->alpha, 1 - gx::GxEase::quintOut(0.016), 1e-9);
    ASSERT_TRUE(music());
    EXPECT_EQ(t->soundPlayer()->musicSource(), "bgm_04");
    // Volume 0.8 goes with the default music level 8 that is later found saved; level 5 gives 0.5
    // below.
    EXPECT_DOUBLE_EQ(music()->soundTransform().volume, 0.8);
    EXPECT_EQ(music()->position(), 0);
    EXPECT_EQ(Reg::title, "タイトルなし");
    // 1 + 60 steps is 0.976 s, so the blind is still up; after 65 more, 126 steps or 2.016 s, it
    // must be fully gone.
    frame(60);
    EXPECT_GT(t->blind()->alpha, 0);
    frame(65);
    EXPECT_EQ(t->blind()->alpha, 0);
    EXPECT_FALSE(music()->isStopped());
}

TEST_F(TitleTest, EffectSliderToTheLeftEndIsSavedAndTheMusicStartsAgain) {
    play(500);
    auto before = music();
    // Half a second mixed has moved the channel past 400.
    EXPECT_GT(before->position(), 400);
    clickButton(2);
    frame();
    auto s = settings();
    ASSERT_TRUE(s);
    EXPECT_FALSE(title()->buttons()->visible());
    // x 207 is the slider's left end and gives level 0.
    dragSlider(s->window()->seVolumeSlider(), 207);
    EXPECT_EQ(Reg::seVolumeLevel, 0);
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(title()->subState);
    EXPECT_TRUE(title()->buttons()->visible());
    // Closing the settings stops the old channel and starts a new one at position 0 at the music
    // volume.
    EXPECT_TRUE(before->isStopped());
    ASSERT_TRUE(music());
    EXPECT_NE(music(), before);
    EXPECT_EQ(music()->position(), 0);
    EXPECT_DOUBLE_EQ(music()->soundTransform().volume, 0.8);
    EXPECT_EQ(systemData("seVolumeLevel").toInt(-1), 0);
    // Only the effect level changed; the music level is saved as its default 8.
    EXPECT_EQ(systemData("musicVolumeLevel").toInt(-1), 8);

    // A new run keeps the level.
    InputFixture::TearDown();
    game::GameReset::newRun();
    saves.newRun();
    InputFixture::SetUp();
    frame();
    ASSERT_TRUE(title());
    EXPECT_EQ(Reg::seVolumeLevel, 0);
    EXPECT_EQ(title()->soundPlayer()->soundVolume(), 0);
}

TEST_F(TitleTest, MusicSliderRestartsTheMusicAtTheNewVolume) {
    clickButton(2);
    frame();
    // 120 px right of the left end gives level 5.
    dragSlider(settings()->window()->bgmVolumeSlider(), 207 + 120);
    EXPECT_EQ(Reg::musicVolumeLevel, 5);
    click(575, 65);  // the back arrow
    frame();
    EXPECT_FALSE(title()->subState);
    EXPECT_DOUBLE_EQ(music()->soundTransform().volume, 0.5);
    EXPECT_EQ(music()->position(), 0);
    EXPECT_EQ(systemData("musicVolumeLevel").toInt(-1), 5);
}

TEST_F(TitleTest, BackToTitleInTheSettingsClosesThem) {
    clickButton(2);
    frame();
    ASSERT_TRUE(settings());
    // The back-to-title button of the settings window.
    click(320, 430);
    frame();
    EXPECT_FALSE(title()->subState);
    EXPECT_TRUE(title()->buttons()->visible());
    // Leaving by this button also writes seVolumeLevel.
    EXPECT_FALSE(systemData("seVolumeLevel").isNull());
}

TEST_F(TitleTest, NewGameFadesOutOnceAndOtherButtonsStopReacting) {
    auto first = title();
    // 130 steps, past the two-second fade-in.
    frame(130);
    clickButton(0);
    // The click starts the leave at once and makes the button group inactive.
    EXPECT_TRUE(first->leaving());
    EXPECT_FALSE(first->buttons()->active());
    clickButton(2);  // the settings would be destroyed by the coming switch
    clickButton(0);
    EXPECT_FALSE(first->subState);
    auto music = first->soundPlayer()->musicChannel();
    frame(110);  // 1.9 s of the 2-s fade
    EXPECT_LT(first->blind()->alpha, 1);
    EXPECT_FALSE(music->isStopped());
    EXPECT_EQ(harness->state().get(), first.get());
    frame(10);
    // Music stop and screen switch arrive together at the end of the fade.
    EXPECT_TRUE(music->isStopped());
    EXPECT_NE(harness->state().get(), first.get());
    EXPECT_FALSE(first->subState);
}

TEST_F(TitleTest, ShutdownAsksTheProgramToEnd) {
    EXPECT_FALSE(platform::Lib::closeRequested());
    clickButton(4);
    EXPECT_TRUE(platform::Lib::closeRequested());
    // Shutting down from the title writes no SYSTEMDATA.
    EXPECT_TRUE(systemData("seVolumeLevel").isNull());  // nothing saved
}

TEST_F(TitleTest, TheTitleAsDrawn) {
    gx::GxG::mouse->set_visible(false);
    // Hides the cursor and parks it away from the buttons, then lets the fade-in end, so the
    // picture holds only the finished title.
    moveMouse(20, 20);
    frame(130);
    testsupport::SoftwareCanvas canvas(640, 480, 0xFF000000);
    canvas.draw(*harness->game);
    testsupport::expectMatchesGolden(*canvas.readBack(), "title", 4);
}
