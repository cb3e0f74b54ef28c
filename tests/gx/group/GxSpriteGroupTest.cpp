/*
 * Tests that a sprite group carries its members along. It pushes the group's position, angle,
 * scale, alpha, existence and visibility down to members that exist. It also covers point and
 * object overlap, cloning, motion in update() and destroy(). The fixture pins GxG::elapsed so that
 * one update moves a member by a known amount.
 */
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/group/GxTypedSpriteGroup.h"
#include "gx/system/GxCollisionType.h"
#include "support/GameHarness.h"
#include "gx/GxDynamic.h"
#include "gx/GxError.h"

using namespace gx;

namespace {
struct SpriteGroupTest : ::testing::Test {
    test::GameHarness h;
    // With elapsed at 0.016, one update() at velocity 100 moves a member by 1.6, as checked at the
    // end of the last test.
    void SetUp() override { GxG::elapsed = 0.016; }
    // Builds a sprite with a w by hgt graphic so the group's width and overlap tests have real
    // bounds; 30 plus 5 gives the width of 35 checked later.
    static Ref<GxSprite> sprite(double x, double y, int w = 10, int hgt = 10) {
        auto s = make<GxSprite>(x, y);
        s->makeGraphic(w, hgt);
        return s;
    }
};
} // namespace

TEST_F(SpriteGroupTest, MembersFollowPositionAndAngle) {
    auto g = make<GxSpriteGroup>(100, 50);
    EXPECT_EQ(g->collisionType, GxCollisionType::SPRITEGROUP);
    auto s = sprite(10, 10);
    g->add(s);
    // The member's own (10, 10) is offset by the group's (100, 50).
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 60);
    // set_x moves members by the change: 120 - 100 = 20, so 110 becomes 130.
    g->set_x(120);
    EXPECT_EQ(s->x, 130);
    g->setPosition(0, 0);
    EXPECT_EQ(s->x, 10);
    EXPECT_EQ(s->y, 10);
    g->set_angle(30);
    EXPECT_EQ(s->angle, 30);
    g->add(s);  // already a member: moved again, list unchanged
    EXPECT_EQ(g->length(), 1);
    g->scale->set(2, 2);
    EXPECT_EQ(s->scale->x, 2);
    g->reset(10, 20);
    EXPECT_EQ(s->x, 10);
    EXPECT_EQ(s->y, 20);
    g->setAll("alpha", Dynamic(0.25));  // through the members' own setters
    EXPECT_EQ(s->alpha, 0.25);
    // An unknown field name throws instead of being ignored.
    EXPECT_THROW(g->setAll("nope", Dynamic(1)), gx::Error);
}

TEST_F(SpriteGroupTest, AlphaIsAFactor) {
    auto g = make<GxSpriteGroup>();
    // Alpha set before add() still reaches a member added later.
    g->set_alpha(0.5);
    auto s = sprite(0, 0);
    g->add(s);
    EXPECT_EQ(s->alpha, 0.5);
    g->set_alpha(1);
    EXPECT_EQ(s->alpha, 1);
    // Group alpha is capped at 1, and the member follows the capped value.
    g->set_alpha(2);
    EXPECT_EQ(g->alpha, 1);
    EXPECT_EQ(s->alpha, 1);
    // Faded out and back: the members come back too.
    g->set_alpha(0);
    EXPECT_EQ(s->alpha, 0);
    // After fading to 0, the member takes the new group alpha directly, not a fraction of its
    // current 0.
    g->set_alpha(0.8);
    EXPECT_DOUBLE_EQ(s->alpha, 0.8);
    g->set_alpha(0.4);
    EXPECT_DOUBLE_EQ(s->alpha, 0.4);
}

TEST_F(SpriteGroupTest, OnlyExistingMembersFollow) {
    auto g = make<GxSpriteGroup>();
    auto on = sprite(0, 0), off = sprite(30, 0, 5, 5);
    g->add(on);
    g->add(off);
    // The width spans from the left edge at 0 to the right edge of the 5-wide sprite at 30: 35.
    EXPECT_EQ(g->get_width(), 35);
    // A member that does not exist is skipped by set_x and set_visible.
    off->set_exists(false);
    g->set_x(10);
    g->set_visible(false);
    EXPECT_EQ(on->x, 10);
    EXPECT_FALSE(on->visible());
    EXPECT_EQ(off->x, 30);
    EXPECT_TRUE(off->visible());

    g->set_exists(false);
    EXPECT_FALSE(on->exists());
    g->set_x(50);  // the group does not exist: stored only
    EXPECT_EQ(on->x, 10);
    // Removing a member leaves it where it is.
    g->remove(on);
    EXPECT_EQ(on->x, 10);
    EXPECT_EQ(make<GxSpriteGroup>()->get_width(), 0);
}

TEST_F(SpriteGroupTest, TestsCloneAndOverlap) {
    // The third argument is the maximum size, which the clone keeps.
    auto g = make<GxSpriteGroup>(0, 0, 4);
    EXPECT_FALSE(g->overlapsPoint(GxPoint::get(5, 5)));
    g->add(sprite(0, 0));
    g->add(sprite(50, 0));
    EXPECT_TRUE(g->overlapsPoint(GxPoint::get(55, 5)));
    // x = 30 lies in the gap between the sprites at 0..10 and 50..60.
    EXPECT_FALSE(g->overlapsPoint(GxPoint::get(30, 5)));
    auto probe = make<GxObject>(52, 2, 2, 2);
    EXPECT_TRUE(probe->overlaps(g));
    probe->set_x(30);
    EXPECT_FALSE(probe->overlaps(g));

    auto c = std::dynamic_pointer_cast<GxTypedSpriteGroup<GxSprite>>(g->clone());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->length(), 2);
    EXPECT_EQ(c->maxSize(), 4);
    EXPECT_EQ(c->x, 0);
    EXPECT_EQ(c->members()[1]->x, 0);  // a clone of a sprite starts at (0, 0)
    // The cloned member shares the original's cached graphics.
    EXPECT_EQ(c->members()[1]->cachedGraphics, g->members()[1]->cachedGraphics);

    // The group moves its members with its own motion.
    g->velocity->set_x(100);
    g->update();
    EXPECT_NEAR(g->members()[0]->x, 1.6, 1e-12);
    auto member = g->members()[0];
    // Destroying the group also takes its members out of existence.
    g->destroy();
    EXPECT_FALSE(member->exists());
}
