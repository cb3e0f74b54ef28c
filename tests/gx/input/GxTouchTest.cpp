/*
 * Drives the touch manager with fake SDL finger events and frame steps through InputFixture. It
 * checks the touch states per step, pooling, reset, screen rounding and overlap tests against
 * objects and nested groups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/group/GxGroup.h"
#include "gx/input/GxSwipe.h"
#include "gx/input/touch/GxTouchManager.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "support/InputFixture.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

// finger() queues an SDL finger event with a touch id and coordinates from 0 to 1, and frame()
// runs one step.
class GxTouchTest : public InputFixture {
protected:
    // The states of the touches in the manager's list, in list order.
    static std::vector<int32_t> states() {
        std::vector<int32_t> out;
        for (const auto& t : GxG::touches->list) out.push_back(t->state());
        return out;
    }
};

} // namespace

TEST_F(GxTouchTest, TouchLifecycleAcrossSteps) {
    auto touches = GxG::touches;
    size_t swipes = 0;
    // Adds up the swipe list's size in every step, so the total counts each swipe once per step it
    // is listed.
    onStep = [&swipes] { swipes += GxG::swipes.size(); };
    // 0.25 and 0.5 land on 160 and 240, so the fixture's screen is 640 by 480.
    finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    frame();
    // State 2 marks the first step a finger is down; later steps show 1 while held, -1 in the step
    // it lifts, then 0.
    ASSERT_EQ(states(), (std::vector<int32_t>{2}));
    auto touch = touches->getFirst();
    EXPECT_EQ(touch->screenX, 160);
    EXPECT_EQ(touch->screenY, 240);
    EXPECT_EQ(touches->justStarted().size(), 1u);
    finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(states(), (std::vector<int32_t>{1}));
    EXPECT_EQ(touch->screenX, 320);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(states(), (std::vector<int32_t>{-1}));
    EXPECT_EQ(swipes, 1u);
    frame();
    EXPECT_EQ(states(), (std::vector<int32_t>{0})); // still listed one step
    frame();
    // After one step at state 0 the touch leaves the list and goes to the inactive pool.
    EXPECT_TRUE(touches->list.empty());
    EXPECT_EQ(gx::TestAccess::inactiveTouches(*touches), 1u);
    // The pooled touch is reused for the next touch point.
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    frame();
    // A new finger id takes the pooled object instead of allocating a touch.
    EXPECT_EQ(touches->getFirst(), touch);
    EXPECT_TRUE(gx::TestAccess::inactiveTouches(*touches) == 0);
}

// A press and release queued before one step gives a touch that is only just released, and it
// still yields one swipe.
TEST_F(GxTouchTest, TapBetweenStepsIsOnlyReleased) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    size_t swipes = 0;
    onStep = [&swipes] { swipes += GxG::swipes.size(); };
    frame();
    auto touch = GxG::touches->getFirst();
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->get_justReleased());
    EXPECT_FALSE(touch->get_justPressed());
    EXPECT_EQ(swipes, 1u);
}

// After reset, later motion and release events for the forgotten finger id create no touch.
TEST_F(GxTouchTest, ResetForgetsTouchesStillDown) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    frame();
    GxG::inputs->reset();
    EXPECT_TRUE(GxG::touches->list.empty());
    finger(SDL_FINGERMOTION, 1, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
    frame();
    EXPECT_TRUE(GxG::touches->list.empty());
}

TEST_F(GxTouchTest, ScreenPositionRoundsDownWhileScreenQueriesDoNot) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    frame();
    auto touch = GxG::touches->getFirst();
    // screenX and screenY floor the position, so -0.5 gives -1 rather than 0.
    touch->updatePosition(-0.5, 10.75);
    EXPECT_EQ(touch->screenX, -1);
    EXPECT_EQ(touch->screenY, 10);
    EXPECT_EQ(touch->x, -1);
    auto p = touch->getScreenPosition();
    EXPECT_EQ(p->x, -0.5);
    EXPECT_EQ(p->y, 10.75);
    // The point from getScreenPosition is handed back with put once it has been read.
    p->put();
}

TEST_F(GxTouchTest, OverlapsObjectsAndNestedGroups) {
    // This places the touch at screen 30,30, inside the 20 to 40 box of hit.
    finger(SDL_FINGERDOWN, 1, 30.0f / 640, 30.0f / 480);
    frame();
    auto touch = GxG::touches->getFirst();
    ASSERT_TRUE(touch);
    auto hit = gx::make<GxObject>(20, 20, 20, 20);
    auto miss = gx::make<GxObject>(200, 200, 10, 10);
    EXPECT_TRUE(touch->overlaps(hit));
    EXPECT_FALSE(touch->overlaps(miss));
    auto inner = gx::make<GxGroup>();
    inner->add(miss);
    auto outer = gx::make<GxGroup>();
    outer->add(inner);
    // Groups are searched through every level of nesting, and a group overlaps only if some member
    // does.
    EXPECT_FALSE(touch->overlaps(outer));
    inner->add(hit);
    EXPECT_TRUE(touch->overlaps(outer));
    hit->kill(); // members that do not exist are skipped
    EXPECT_FALSE(touch->overlaps(outer));
}
