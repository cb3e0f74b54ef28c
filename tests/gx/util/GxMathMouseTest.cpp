/*
 * Checks GxMath and GxAngle helpers that read the global mouse: rectangle tests against its screen
 * or world position, and the distance and angle from a sprite.
 */
#include <gtest/gtest.h>

#include "gx/GxSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxAngle.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxRect.h"
#include "support/GameHarness.h"

using namespace gx;

TEST(GxMath, MouseTestsReadScreenOrFlooredWorldPosition) {
    test::GameHarness h;
    auto mouse = GxG::mouse;
    mouse->screenX = 10;
    mouse->screenY = 20;
    mouse->set(30.9, 40.2);
    GxRect screenRect(0, 0, 10, 20), worldRect(30, 40, 0, 0);
    EXPECT_TRUE(GxMath::mouseInGxRect(false, nullptr));
    EXPECT_TRUE(GxMath::mouseInGxRect(false, &screenRect)); // edges included
    EXPECT_FALSE(GxMath::mouseInGxRect(true, &screenRect));
    // The world position (30.9, 40.2) floors to (30, 40), so a zero-size rect at that corner still
    // holds it. A null rect counts as holding the mouse.
    EXPECT_TRUE(GxMath::mouseInGxRect(true, &worldRect));

    auto sprite = gx::make<GxSprite>(4, 12);
    sprite->origin->set(0, 0);
    EXPECT_EQ(GxMath::distanceToMouse(*sprite), 10);
    // From (4, 12) to (10, 20) is a 6-8-10 triangle, so "within 10" holds only when the inclusive
    // flag is set.
    EXPECT_FALSE(GxMath::isDistanceToMouseWithin(*sprite, 10));
    EXPECT_TRUE(GxMath::isDistanceToMouseWithin(*sprite, 10, true));
    EXPECT_EQ(GxAngle::angleBetweenMouse(Ref<GxSprite>()), 0);
    EXPECT_NEAR(GxAngle::angleBetweenMouse(sprite, true), 53.13010235415598, 1e-9);
}
