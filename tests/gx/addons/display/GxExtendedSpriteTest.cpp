#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/addons/display/GxExtendedSprite.h"
#include "gx/addons/display/GxMouseSpring.h"
#include "gx/addons/plugin/GxMouseControl.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/PluginFrontEnd.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "support/InputFixture.h"
#include "support/ErrorText.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

// Extended sprites in the state, the mouse control plugin registered, and
// the mouse driven through real SDL events, one step per frame.
class ExtendedSpriteTest : public InputFixture {
protected:
    void SetUp() override {
        resetControl();
        InputFixture::SetUp();
        GxG::plugins->add(make<GxMouseControl>());
    }
    void TearDown() override {
        resetControl();
        InputFixture::TearDown();
    }
    static void resetControl() {
        GxMouseControl::clear();
        gx::TestAccess::clickStack().clear();
        gx::TestAccess::clickCoords() = nullptr;
        GxMouseControl::sortIndex = "y";
        GxMouseControl::sortOrder = GxMouseControl::ASCENDING;
    }

    Ref<GxExtendedSprite> sprite(double x, double y, int w = 20, int h = 20) {
        auto s = make<GxExtendedSprite>(x, y);
        s->makeGraphic(w, h, 0xFFFFFFFFu, true);
        harness->state()->add(s);
        return s;
    }
    // Press where the mouse is, then hold for a frame: the press is offered,
    // then picked.
    void pressAndPick(int x, int y) {
        moveMouse(x, y);
        mouseButton(SDL_BUTTON_LEFT, true);
        frame();
        frame();
    }
    void release() {
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }
};

} // namespace

TEST_F(ExtendedSpriteTest, MouseFeaturesNeedThePlugin) {
    GxG::plugins->removeType<GxMouseControl>();
    auto s = sprite(0, 0);
    EXPECT_EQ(errorOf([&] { s->enableMouseClicks(false); }),
              "GxExtendedSprite.enableMouseClicks called but GxMouseControl plugin not activated");
    EXPECT_EQ(errorOf([&] { s->enableMouseDrag(); }),
              "GxExtendedSprite.enableMouseDrag called but GxMouseControl plugin not activated");
    EXPECT_EQ(errorOf([&] { s->enableMouseThrow(1, 1); }),
              "GxExtendedSprite.enableMouseThrow called but GxMouseControl plugin not activated");
    EXPECT_EQ(errorOf([&] { s->enableMouseSpring(); }),
              "GxExtendedSprite.enableMouseSpring called but GxMouseControl plugin not activated");
    EXPECT_FALSE(s->clickable);
    EXPECT_FALSE(s->draggable);
    EXPECT_FALSE(s->throwable);
    EXPECT_FALSE(s->hasMouseSpring);
}

TEST_F(ExtendedSpriteTest, ClickOnPressAndOnRelease) {
    auto onPress = sprite(100, 100);
    onPress->enableMouseClicks(false);
    int pressedX = -5, releasedX = -5;
    onPress->mousePressedCallback = [&](const Ref<GxExtendedSprite>&, int32_t x, int32_t) { pressedX = x; };
    onPress->mouseReleasedCallback = [&](const Ref<GxExtendedSprite>&, int32_t x, int32_t) { releasedX = x; };
    moveMouse(120, 120);  // the right and bottom edge count
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    EXPECT_EQ(gx::TestAccess::clickStack().size(), 1u);  // offered in the step of the press
    EXPECT_FALSE(onPress->isPressed);
    frame();
    EXPECT_TRUE(onPress->isPressed);  // picked in the next
    EXPECT_EQ(onPress->get_clicks(), 1);
    EXPECT_EQ(pressedX, 20);
    moveMouse(300, 300);
    release();
    EXPECT_FALSE(onPress->isPressed);
    EXPECT_EQ(releasedX, -1);  // off the sprite
    EXPECT_EQ(onPress->get_clicks(), 1);

    auto onRelease = sprite(200, 200);
    onRelease->enableMouseClicks(true);
    pressAndPick(210, 210);
    EXPECT_EQ(onRelease->get_clicks(), 0);
    release();
    EXPECT_EQ(onRelease->get_clicks(), 1);
}

TEST_F(ExtendedSpriteTest, PressAndReleaseCallbacksMayReplaceThemselves) {
    // Each callback reads a value it holds after dropping itself: a callback
    // freed while it runs shows under the address sanitizer.
    auto s = sprite(100, 100);
    s->enableMouseClicks(false);
    auto held = std::make_shared<int>(1);
    int pressed = 0, released = 0;
    s->mousePressedCallback = [&, held](const Ref<GxExtendedSprite>& self, int32_t, int32_t) {
        self->mousePressedCallback = nullptr;
        pressed += *held;
    };
    s->mouseReleasedCallback = [&, held](const Ref<GxExtendedSprite>& self, int32_t, int32_t) {
        self->mouseReleasedCallback = [&](const Ref<GxExtendedSprite>&, int32_t, int32_t) { released += 10; };
        released += *held;
    };
    for (int i = 0; i < 2; ++i) {
        pressAndPick(110, 110);
        release();
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 11);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(ExtendedSpriteTest, AQuickClickIsOfferedButNotPicked) {
    auto s = sprite(100, 100);
    s->enableMouseClicks(false);
    moveMouse(110, 110);
    mouseButton(SDL_BUTTON_LEFT, true);
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    frame();
    EXPECT_EQ(s->get_clicks(), 0);
    EXPECT_EQ(gx::TestAccess::clickStack().size(), 1u);  // waits for the next pick
}

TEST_F(ExtendedSpriteTest, ThePickFollowsTheSortOrder) {
    auto high = sprite(100, 100, 100, 200);  // y 100
    auto low = sprite(100, 250, 100, 50);    // y 250
    high->enableMouseClicks(false);
    low->enableMouseClicks(false);
    pressAndPick(150, 260);
    EXPECT_EQ(GxMouseControl::clickTarget, low);  // lowest on the screen wins
    release();

    GxMouseControl::sortOrder = GxMouseControl::DESCENDING;
    pressAndPick(150, 260);
    EXPECT_EQ(GxMouseControl::clickTarget, high);
    release();

    // Equal as integers: the one offered later wins.
    GxMouseControl::sortOrder = GxMouseControl::ASCENDING;
    high->set_y(250.9);
    low->set_y(250.2);
    pressAndPick(150, 260);
    EXPECT_EQ(GxMouseControl::clickTarget, low);
    release();

    GxMouseControl::sortIndex = "priorityID";
    high->priorityID = 5;
    pressAndPick(150, 260);
    EXPECT_EQ(GxMouseControl::clickTarget, high);
    release();
}

TEST_F(ExtendedSpriteTest, DragStartsWhenTheMouseMovesAndRespectsBoundsAndLocks) {
    auto s = sprite(100, 100);
    s->enableMouseDrag(false, false, 255, GxRect::get(0, 0, 200, 150));
    pressAndPick(105, 108);
    EXPECT_FALSE(s->isDragged);  // never in the step of the pick
    moveMouse(135, 118);
    frame();
    EXPECT_TRUE(s->isDragged);
    EXPECT_EQ(GxMouseControl::dragTarget, s);
    // The offset is taken where the mouse stands when the drag starts.
    moveMouse(145, 128);
    frame();
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 110);
    moveMouse(400, 400);
    frame();
    EXPECT_EQ(s->x, 180);  // held inside the bounds
    EXPECT_EQ(s->y, 130);
    s->setDragLock(false, true);
    moveMouse(5, 20);
    frame();
    EXPECT_EQ(s->x, 180);  // only vertical now
    EXPECT_EQ(s->y, 2);
    release();
    EXPECT_FALSE(s->isDragged);
    EXPECT_FALSE(GxMouseControl::isDragging);
}

TEST_F(ExtendedSpriteTest, ThrowTakesTheMouseSpeedOfTheLastStep) {
    auto s = sprite(100, 100);
    s->enableMouseThrow(2, 3);
    EXPECT_TRUE(s->clickable);
    pressAndPick(110, 110);
    EXPECT_EQ(s->get_clicks(), 1);
    moveMouse(120, 115);
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    EXPECT_EQ(GxMouseControl::speedX, 10);
    // Thrown with (20, 15), then moved by it for one step.
    EXPECT_EQ(s->velocity->x, 20);
    EXPECT_EQ(s->velocity->y, 15);
}

TEST_F(ExtendedSpriteTest, ZoneAndClear) {
    auto s = sprite(100, 100);
    s->enableMouseDrag();
    GxMouseControl::mouseZone = GxRect::get(0, 0, 100, 100);
    pressAndPick(110, 110);  // outside the zone: nothing offered
    EXPECT_FALSE(s->isPressed);
    EXPECT_TRUE(gx::TestAccess::clickStack().empty());
    release();

    GxMouseControl::mouseZone = GxRect::get(0, 0, 300, 300);
    pressAndPick(110, 110);
    EXPECT_TRUE(s->isPressed);
    moveMouse(320, 110);  // out of the zone while held
    frame();
    EXPECT_FALSE(s->isPressed);
    release();

    pressAndPick(110, 110);
    moveMouse(130, 110);
    frame();
    ASSERT_TRUE(s->isDragged);
    GxMouseControl::clear();
    EXPECT_FALSE(s->isDragged);
    EXPECT_FALSE(s->isPressed);
    EXPECT_EQ(GxMouseControl::mouseZone, nullptr);
}

TEST_F(ExtendedSpriteTest, SpringPullsTowardsTheMouse) {
    auto s = sprite(0, 50.7);
    s->enableMouseSpring(false);
    moveMouse(100, 50);
    frame();
    // Pulled by 100 * 0.1 = 10, then 95 % kept; y was floored to the mouse's.
    EXPECT_DOUBLE_EQ(s->x, 9.5);
    EXPECT_DOUBLE_EQ(s->y, 50.7);
    auto* spring = s->mouseSpring.get();
    frame();
    EXPECT_DOUBLE_EQ(gx::TestAccess::springVelocityX(*spring), (9.5 + (100 - 9) * 0.1) * 0.95);
    // A second enable changes the pull but keeps the retain flag.
    s->enableMouseSpring(false, true, 0.2);
    EXPECT_EQ(s->mouseSpring.get(), spring);
    EXPECT_FALSE(gx::TestAccess::springRetainsVelocity(*spring));
    EXPECT_EQ(spring->tension, 0.2);

    // Without friction the oscillation about the mouse does not die down.
    auto free = sprite(0, 200);
    free->enableMouseSpring(false, false, 0.1, 1);
    moveMouse(100, 200);
    double furthest = 0;
    for (int i = 0; i < 200; ++i) {
        frame();
        if (i > 100) furthest = std::max(furthest, free->x);
    }
    EXPECT_GT(furthest, 190);

    // On press only: at rest until pressed, reset every step while waiting.
    s->kill();
    free->kill();
    auto onPress = sprite(300, 300);
    onPress->enableMouseSpring();
    moveMouse(310, 310);
    frame(3);
    EXPECT_EQ(onPress->x, 300);
    mouseButton(SDL_BUTTON_LEFT, true);
    frame(2);
    moveMouse(400, 310);
    frame();
    EXPECT_GT(onPress->x, 300);
}

TEST_F(ExtendedSpriteTest, SnapGravityAndProperties) {
    auto s = sprite(0, 0);
    s->enableMouseSnap(16, 16, false, true);
    s->isDragged = true;
    s->set_x(37);
    s->set_y(-1);
    s->stopDrag();
    EXPECT_EQ(s->x, 32);
    EXPECT_EQ(s->y, -16);

    s->setGravity(0, 0);
    EXPECT_FALSE(s->hasGravity);
    EXPECT_EQ(s->acceleration->y, 0);
    s->setGravity(0, 400);
    s->acceleration->set_x(7);
    s->flipGravity();
    EXPECT_EQ(s->gravityY, -400);
    EXPECT_EQ(s->acceleration->y, -400);
    EXPECT_EQ(s->acceleration->x, 7);

    // Landing on a floor: the first step of contact stops a slow fall.
    s->setGravity(0, 400);
    s->velocity->set(30, 5);
    s->touching = GxObject::FLOOR;
    s->wasTouching = GxObject::NONE;
    s->updateGravity();
    EXPECT_EQ(s->velocity->y, 0);
    EXPECT_EQ(s->drag->x, 500);

    s->set_x(10.7);
    s->springOffsetX = 0;
    EXPECT_EQ(s->get_springX(), 10);
    EXPECT_EQ(s->get_rect()->x, 10.7);
    EXPECT_EQ(s->get_rect(), s->get_rect());
    EXPECT_EQ(s->getField("priorityID").asNumber(), 0);
}
