/*
 * Tests the options window added straight onto the harness's current state: its sliders set
 * registry levels while pressed, its check boxes flip registry flags and show their marks, and its
 * two buttons only run the callbacks it was given. open() builds the window with two callbacks
 * that append "close;" and "title;" to log, so each test reads from log which callback ran and in
 * what order. dragTo presses a slider's track and lets go, and the tests then read Reg directly.
 */
#include "game/novel/system/OptionsWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Reg.h"
#include "game/common/ui/FlatButton.h"
#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxRect.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"
#include "support/TestPictures.h"

using game::OptionsWindow;
using game::Reg;

namespace {

class OptionsWindowTest : public InputFixture {
protected:
    void SetUp() override {
        pictures.flatStrips();
        // Each picture id the window draws gets a plain white 24 x 24 picture before the fixture's
        // own SetUp runs.
        for (const char* id : {"img_options", "img_back", "checkbox_frame", "checkbox_check"})
            pictures.solid(id, 24, 24, 0xFFFFFFFF);
        InputFixture::SetUp();
    }
    void TearDown() override {
        // The test's reference to the window is released before the state holding it is torn down.
        window = nullptr;
        InputFixture::TearDown();
    }
    void open() {
        window = gx::make<OptionsWindow>([this] { log += "close;"; }, [this] { log += "title;"; });
        harness->state()->add(window);
        frame();
    }
    // Presses on a slider's track at x (screen) and lets go.
    void dragTo(const gx::Ref<gx::GxSlider>& slider, int x) {
        // Ten pixels below the slider's top edge is taken as a point on its track, so only x
        // decides the value.
        press(x, static_cast<int>(slider->bounds()->y + 10), 2);
    }

    testsupport::FreshGameGlobals fresh;
    testsupport::TempSaveDir saves;
    testsupport::TestPictures pictures;
    gx::Ref<OptionsWindow> window;
    std::string log;
};

} // namespace

TEST_F(OptionsWindowTest, SlidersWriteTheRegistryWhileDragged) {
    open();
    ASSERT_TRUE(window->seVolumeSlider());
    EXPECT_EQ(window->messageSpeedSlider()->bounds()->x, 207);
    EXPECT_EQ(window->bgmVolumeSlider()->bounds()->y, 190 + 18);
    EXPECT_EQ(window->seVolumeSlider()->nameLabel->get_text(), "SE ボリューム");
    EXPECT_EQ(window->seVolumeSlider()->valueLabel->get_text(), "7");

    dragTo(window->seVolumeSlider(), 207);
    EXPECT_EQ(Reg::seVolumeLevel, 0);
    // Dragging the SE slider leaves the music level at its starting 8, so each slider writes only
    // its own field.
    EXPECT_EQ(Reg::musicVolumeLevel, 8);
    EXPECT_EQ(window->seVolumeSlider()->valueLabel->get_text(), "0");

    dragTo(window->messageSpeedSlider(), 207);
    EXPECT_EQ(Reg::messageSpeedLevel, 1);  // never 0

    // Offset 236 gives 9 and offset 240 gives 10: a point just short of the right end falls to the
    // lower level instead of rounding up.
    dragTo(window->bgmVolumeSlider(), 207 + 236);  // just short of the right end
    EXPECT_EQ(Reg::musicVolumeLevel, 9);
    dragTo(window->bgmVolumeSlider(), 207 + 240);
    EXPECT_EQ(Reg::musicVolumeLevel, 10);
    EXPECT_EQ(log, "");
}

TEST_F(OptionsWindowTest, CheckBoxesShowAndFlipTheBattleOptions) {
    Reg::bTDSkipMode = true;
    open();
    EXPECT_TRUE(window->skipCheck()->visible());
    EXPECT_FALSE(window->moneyCheck()->visible());

    click(300, 350);  // the skip row
    EXPECT_FALSE(Reg::bTDSkipMode);
    EXPECT_FALSE(window->skipCheck()->visible());

    click(300, 390);  // the money row: not cleared yet
    EXPECT_FALSE(Reg::bTDMoneyMoneyMode);
    EXPECT_FALSE(window->moneyCheck()->visible());
    // The money check only flips once Reg::bClear is set; the same click before that changed
    // nothing.
    Reg::bClear = true;
    click(300, 390);
    EXPECT_TRUE(Reg::bTDMoneyMoneyMode);
    EXPECT_TRUE(window->moneyCheck()->visible());
}

TEST_F(OptionsWindowTest, BackAndBackToTitleOnlyCallBack) {
    open();
    click(320, 430);
    EXPECT_EQ(log, "title;");
    // Back to title runs only its callback; the window stays in place for the caller to deal with.
    EXPECT_TRUE(window->exists());
    click(575, 65);
    EXPECT_EQ(log, "title;close;");
}
