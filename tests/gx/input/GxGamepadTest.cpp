/*
 * Drives the gamepad manager with the fixture's joystick events and frames. It checks button
 * states across steps, how devices are numbered and created on request, and dead zones on axes and
 * the ball. It also checks hat directions, the global dead zone, and clearing on focus loss.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gx/GxG.h"
#include "gx/input/gamepad/GxGamepadManager.h"
#include "gx/util/GxPoint.h"
#include "platform/events/JoystickEvent.h"
#include "support/InputFixture.h"

using namespace gx;

namespace {
class GxGamepadTest : public InputFixture {};
} // namespace

TEST_F(GxGamepadTest, ButtonStatesAcrossSteps) {
    auto pads = GxG::gamepads;
    // Joystick 5 is the first one seen, so it becomes pad 0 and the last active pad.
    joyButton(5, 2, true);
    frame();
    auto pad = pads->lastActive;
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->justPressed(2));
    EXPECT_EQ(pad->firstJustPressedButtonID(), 2);
    EXPECT_TRUE(pads->anyJustPressed(2));
    // One step later the button is PRESSED but no longer just pressed; two steps after release it
    // reads RELEASED.
    frame();
    EXPECT_TRUE(pad->checkStatus(2, GxGamepad::PRESSED));
    EXPECT_FALSE(pad->justPressed(2));
    joyButton(5, 2, false);
    frame();
    EXPECT_TRUE(pad->justReleased(2));
    frame();
    EXPECT_TRUE(pad->checkStatus(2, GxGamepad::RELEASED));
    // Press and release before one step: released only, never just pressed.
    joyButton(5, 2, true);
    joyButton(5, 2, false);
    frame();
    EXPECT_TRUE(pad->justReleased(2));
    EXPECT_FALSE(pads->anyJustPressed(2));
    frame();
    EXPECT_TRUE(pad->checkStatus(2, GxGamepad::RELEASED));
}

TEST_F(GxGamepadTest, DevicesBySparseNumber) {
    auto pads = GxG::gamepads;
    // The translator numbers joysticks from 0 in the order first seen; push
    // three so the third one is device 2.
    joyButton(100, 0, true);
    joyButton(101, 0, true);
    joyButton(102, 1, true);
    frame();
    // All three joysticks count as active, and both firstActive and lastActive point to pad 0.
    EXPECT_EQ(pads->get_numActiveGamepads(), 3);
    EXPECT_EQ(pads->firstActive, pads->getByID(0));
    EXPECT_EQ(pads->lastActive, pads->getByID(0));
    // A direct request makes a pad with empty places before it.
    pads->getByID(6);
    // The list grows to 7 entries, the active count rises to 4, and getActiveGamepadIDs still
    // lists only 0, 1 and 2.
    EXPECT_EQ(pads->gamepads().size(), 7u);
    EXPECT_EQ(pads->get_numActiveGamepads(), 4);
    EXPECT_EQ(pads->getFirstActiveGamepadID(), 0);
    EXPECT_EQ(pads->getActiveGamepadIDs(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(GxGamepadTest, DeadZonesAxesHatAndBall) {
    auto pads = GxG::gamepads;
    joyAxis(7, 0, 0.15);
    joyAxis(7, 1, 0.16);
    joyAxis(7, 2, -0.5);
    joyHat(7, SDL_HAT_LEFTDOWN);
    frame();
    auto pad = pads->getByID(0);
    // With the default zone of 0.15, an axis at exactly 0.15 reads 0 and one at 0.16 passes
    // through.
    EXPECT_EQ(pad->deadZone, 0.15);
    EXPECT_EQ(pad->getAxisValue(0), 0);
    EXPECT_NEAR(pad->getAxisValue(1), 0.16, 1e-4);
    EXPECT_NEAR(pad->getXAxis(2), -0.5, 1e-4);
    // Axis indexes out of range read 0.
    EXPECT_EQ(pad->getAxisValue(-1), 0);
    EXPECT_EQ(pad->getAxisValue(40), 0);
    EXPECT_TRUE(pad->get_dpadLeft());
    EXPECT_TRUE(pad->get_dpadDown());
    EXPECT_FALSE(pad->get_dpadUp());
    EXPECT_FALSE(pad->get_dpadRight());
    // A hat direction counts as input but not as a button.
    EXPECT_TRUE(pad->anyInput());
    EXPECT_FALSE(pad->anyButton());

    platform::JoystickEvent ball(platform::JoystickEvent::BALL_MOVE, 0, 0);
    ball.x = 0.15;
    ball.y = 0.1;
    pads->handleBallMove(ball);
    // Ball x at 0.15 is kept while y at 0.1 is zeroed.
    EXPECT_EQ(pad->ball->x, 0.15);
    EXPECT_EQ(pad->ball->y, 0);

    // A global zone of 0.3 reaches the existing pad and pad 3, created afterwards.
    pads->set_globalDeadZone(0.3);
    EXPECT_EQ(pad->deadZone, 0.3);
    EXPECT_EQ(pads->getByID(3)->deadZone, 0.3);
    // Setting 0 changes the existing pad, but pad 4, created afterwards, still gets 0.15.
    pads->set_globalDeadZone(0);
    EXPECT_EQ(pad->deadZone, 0);
    EXPECT_EQ(pads->getByID(4)->deadZone, 0.15);

    // A focus loss clears every pad's buttons and values.
    joyButton(7, 1, true);
    frame();
    focus(false);
    EXPECT_FALSE(pad->anyInput());
    EXPECT_EQ(pad->axis.size(), 3u); // keeps its length
    focus(true);
}
