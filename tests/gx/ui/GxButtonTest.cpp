/*
 * Tests how a GxButton's status and callbacks follow the mouse moves and button presses that the
 * input fixture feeds in, with frames stepped between them. SetUp hooks the up, down, over and out
 * callbacks so that each appends one letter to log: U, D, O and X. Each test can then check the
 * order of callbacks as a single string, for example "ODUO" for over, down, up, over.
 */
#include "gx/ui/GxButton.h"

#include <gtest/gtest.h>

#include <string>

#include "gx/animation/GxAnimationController.h"
#include "support/InputFixture.h"

using namespace gx;

namespace {

class GxButtonTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The button sits at (100, 100). over() puts the pointer at (140, 110), which the tests
        // treat as over the button, and away() puts it far outside.
        button = make<GxButton>(100, 100, std::nullopt, [this] { log += "U"; });
        button->onDown->callback = [this] { log += "D"; };
        button->onOver->callback = [this] { log += "O"; };
        button->onOut->callback = [this] { log += "X"; };
        harness->state()->add(button);
    }
    void TearDown() override {
        button = nullptr;
        InputFixture::TearDown();
    }
    // Pointer over the button's middle / far from it.
    void over() { moveMouse(140, 110); }
    void away() { moveMouse(400, 400); }

    Ref<GxButton> button;
    std::string log;
};

} // namespace

TEST_F(GxButtonTest, AClickCyclesThroughTheStatuses) {
    over();
    frame();
    EXPECT_EQ(button->status, GxButton::HIGHLIGHT);
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    EXPECT_EQ(button->status, GxButton::PRESSED);
    EXPECT_EQ(button->animation->frameIndex, GxButton::PRESSED);
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();  // the release arrives before the step: the stage event fires onUp
    // Over, then down, then up on the release, then over once more as the status returns to
    // HIGHLIGHT.
    EXPECT_EQ(log, "ODUO");
    EXPECT_EQ(button->status, GxButton::HIGHLIGHT);
    away();
    frame();
    EXPECT_EQ(log, "ODUOX");
    EXPECT_EQ(button->status, GxButton::NORMAL);
}

TEST_F(GxButtonTest, AShortClickBetweenTwoStepsFiresOnce) {
    over();
    frame();
    mouseButton(SDL_BUTTON_LEFT, true);
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    // The press and the release both arrive before a single step, so down and up fire in that step
    // and the status is left at NORMAL rather than HIGHLIGHT.
    EXPECT_EQ(log, "ODU");
    EXPECT_EQ(button->status, GxButton::NORMAL);
    frame(3);
    // Within the next three steps over fires again, because the pointer never left the button.
    EXPECT_EQ(log, "ODUO");
    mouseButton(SDL_BUTTON_LEFT, false);  // a stray release later fires nothing
    frame();
    EXPECT_EQ(log, "ODUO");
}

TEST_F(GxButtonTest, ReleaseOutsideIsNoClickAndSwipingPressesAgain) {
    over();
    frame();
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    away();
    frame();
    // Leaving while held fires out and no up, so releasing outside is not a click.
    EXPECT_EQ(log, "ODX");
    over();
    frame();  // held and back over it: pressed again
    EXPECT_EQ(log, "ODXD");
    away();
    frame();
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    // The release away from the button adds nothing, not even an up.
    EXPECT_EQ(log, "ODXDX");

    // With swiping off, a press that began away from the button does not press it when the pointer
    // arrives. Only over fires, and the status is HIGHLIGHT.
    button->allowSwiping = false;
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    over();
    frame();
    EXPECT_EQ(log, "ODXDXO");
    EXPECT_EQ(button->status, GxButton::HIGHLIGHT);
}

TEST_F(GxButtonTest, LabelIsATextBelowTheButtonPosition) {
    Ref<GxText> label = button->textLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->get_text(), "");
    // The label sits at (99, 103) for a button at (100, 100). It is 80 wide, has alpha 0.8 and
    // shares the button's scroll factor.
    EXPECT_EQ(label->x, 99);
    EXPECT_EQ(label->y, 103);
    EXPECT_EQ(label->get_fieldWidth(), 80);
    EXPECT_DOUBLE_EQ(label->alpha, 0.8);
    EXPECT_EQ(label->scrollFactor, button->scrollFactor);
    button->set_text("OK");
    EXPECT_EQ(button->get_text(), "OK");
    button->set_status(GxButton::PRESSED);
    EXPECT_DOUBLE_EQ(label->alpha, 0.5);
    EXPECT_EQ(label->y, 103);  // moves only with the next position change
    button->set_y(100);
    // Once pressed, the next position change puts the label at 104, one below the unpressed 103.
    EXPECT_EQ(label->y, 104);
}
