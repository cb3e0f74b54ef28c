/*
 * Tests GxObject's one-step motion, still objects, health and reset, screen checks against a
 * scrolled camera, overlap queries, separation of colliding objects, one-way platforms, landing
 * flags, and the GxVelocity helpers. Each test gets a GameHarness, so GxG::camera and GxG::mouse
 * exist. Each step lasts the 16 ms that SetUp puts in GxG::elapsed, so the expected numbers can be
 * worked out exactly. Tests that scroll the shared camera or empty the default camera list set
 * them back before they end.
 */
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/group/GxGroup.h"
#include "gx/system/GxCollisionType.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "gx/util/GxVelocity.h"
#include "gx/GxSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {
struct ObjectTest : ::testing::Test {
    test::GameHarness h;
    // SetUp runs after the harness member is built, so this 16 ms is the step length that every
    // update() and separation below uses.
    void SetUp() override { GxG::elapsed = 0.016; }
    // A plain GxObject at (x, y), 10 by 10 unless a size is given.
    static Ref<GxObject> box(double x, double y, double w = 10, double hgt = 10) { return make<GxObject>(x, y, w, hgt); }
};
} // namespace

TEST_F(ObjectTest, ConstructionDefaults) {
    auto o = make<GxObject>(10, 20, 30, 40);
    EXPECT_EQ(o->last->x, 10);
    EXPECT_EQ(o->last->y, 20);
    EXPECT_EQ(o->scrollFactor->x, 1);
    EXPECT_EQ(o->maxVelocity->y, 10000);
    // The same 0x1111 comes back when set_solid(true) is called in HurtResetSolidMidpoint.
    EXPECT_EQ(o->allowCollisions, 0x1111);
    EXPECT_TRUE(o->get_solid());
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->mass, 1);
    EXPECT_EQ(o->collisionType, GxCollisionType::OBJECT);
    EXPECT_TRUE(o->collisonXDrag);
    EXPECT_EQ(o->toString(), "(x: 10 | y: 20 | w: 30 | h: 40 | visible: true | velocity: (x: 0 | y: 0))");
}

TEST_F(ObjectTest, OneStepOfMotion) {
    struct Case { double v, a, d, max, wantV, wantDx; };
    // The position moves by the mean of the velocities before and after the step, times 0.016.
    // From rest with a=100 the velocity is 1.6 and x is (0 + 1.6) / 2 * 0.016 = 0.0128. Drag 1000
    // takes 16 from 10 and stops at 0, so x is 0.08. A speed of 20000 clamped to 10000 averages
    // 15000.
    const Case cases[] = {
        {100, 0, 0, 10000, 100, 1.6},
        {0, 100, 0, 10000, 1.6, 0.0128},
        {10, 0, 1000, 10000, 0, 0.08},
        {20000, 0, 0, 10000, 10000, 15000 * 0.016},
        {20000, 0, 0, 0, 20000, 320},       // a limit of 0 is no limit
        {50, 10, 1000, 10000, 50.16, 0.80128},  // acceleration switches drag off
    };
    for (const auto& c : cases) {
        auto o = box(0, 0);
        o->velocity->set(c.v, 0);
        o->acceleration->set(c.a, 0);
        o->drag->set(c.d, 0);
        o->maxVelocity->set(c.max, 10000);
        o->update();
        EXPECT_NEAR(o->velocity->x, c.wantV, 1e-9) << c.v << " " << c.a << " " << c.d;
        EXPECT_NEAR(o->x, c.wantDx, 1e-9) << c.v << " " << c.a << " " << c.d;
    }
    // Angular motion follows the same rule.
    auto o = box(0, 0);
    o->angularVelocity = 90;
    o->update();
    // 90 degrees per second times 0.016 s is 1.44.
    EXPECT_NEAR(o->angle, 1.44, 1e-12);
}

// With moves off there is no motion, yet last still follows the position and touching still moves
// into wasTouching and is cleared.
TEST_F(ObjectTest, StillObjectKeepsBookkeeping) {
    auto o = box(5, 5);
    o->velocity->set(100, 100);
    o->angularVelocity = 10;
    o->set_moves(false);
    o->set_x(7);
    o->touching = GxObject::DOWN;
    o->update();
    EXPECT_EQ(o->x, 7);
    EXPECT_EQ(o->angle, 0);
    EXPECT_EQ(o->velocity->x, 100);
    EXPECT_EQ(o->last->x, 7);
    EXPECT_EQ(o->wasTouching, GxObject::DOWN);
    EXPECT_EQ(o->touching, GxObject::NONE);
}

TEST_F(ObjectTest, HurtResetSolidMidpoint) {
    auto o = box(0, 0, 10, 20);
    // Each hurt takes from health, and the object is killed only when health reaches 0.
    o->hurt(0.5);
    EXPECT_TRUE(o->exists());
    o->hurt(0.5);
    EXPECT_EQ(o->health, 0);
    EXPECT_FALSE(o->alive());
    EXPECT_FALSE(o->exists());
    o->velocity->set(3, 3);
    o->touching = GxObject::ANY;
    // reset revives the object at the new place and clears its velocity and both touching flags.
    o->reset(5, 6);
    EXPECT_TRUE(o->alive() && o->exists());
    EXPECT_EQ(o->last->x, 5);
    EXPECT_EQ(o->last->y, 6);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->touching | o->wasTouching, 0);
    o->allowCollisions = GxObject::UP;
    // Turning solid off clears allowCollisions whatever it held, here UP, and turning it back on
    // gives all directions.
    o->set_solid(false);
    EXPECT_EQ(o->allowCollisions, 0);
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions, 0x1111);
    auto m = box(0, 0, 10, 20)->getMidpoint();
    EXPECT_EQ(m->x, 5);
    EXPECT_EQ(m->y, 10);
}

TEST_F(ObjectTest, ScreenPositionAndCameras) {
    auto cam = GxG::camera;
    ASSERT_TRUE(cam);
    ASSERT_EQ(cam->width, 640);
    cam->scroll->set(100, 0);
    auto o = box(740, 0, 16, 16);
    // The screen x is 740 - 100 = 640, the camera width, so a box starting there counts as off
    // screen.
    EXPECT_FALSE(o->isOnScreen());  // screen x 640
    o->set_x(100 - 16);
    EXPECT_FALSE(o->isOnScreen());  // screen x -width
    // A screen x of -15 leaves one pixel inside. Together with the two cases above, only starts
    // strictly between -width and the camera width count.
    o->set_x(100 - 15);
    EXPECT_TRUE(o->isOnScreen());
    o->scrollFactor->set(0, 0);
    // With scrollFactor 0 the camera scroll is ignored, so screen x equals world x.
    o->set_x(5);
    auto p = o->getScreenXY();
    EXPECT_EQ(p->x, 5);
    cam->scroll->set(0, 0);

    auto lone = box(0, 0);
    EXPECT_EQ(lone->get_camera(), cam);
    auto saved = *GxCamera::defaultCameras;
    GxCamera::defaultCameras->clear();
    // An object with no cameras of its own falls back on the default list, and gets nothing once
    // that list is empty.
    EXPECT_EQ(lone->get_camera(), nullptr);
    lone->set_camera(cam);
    ASSERT_TRUE(gx::TestAccess::ownCameras(*lone));
    EXPECT_EQ(gx::TestAccess::ownCameras(*lone)->size(), 1u);
    *GxCamera::defaultCameras = saved;
}

TEST_F(ObjectTest, OverlapTests) {
    // Boxes that only share an edge do not overlap; 0 to 10 against 10 to 20 touches at x 10
    // alone.
    EXPECT_FALSE(box(0, 0)->overlaps(box(10, 0)));  // sharing an edge
    EXPECT_TRUE(box(0, 0)->overlaps(box(9.5, 0)));
    auto a = box(0, 0);
    auto o = box(50, 0);
    // overlapsAt tests a's box as if placed at (45, 0): 45 to 55 crosses 50 to 60, while 40 to 50
    // only meets it.
    EXPECT_TRUE(a->overlapsAt(45, 0, o));
    EXPECT_FALSE(a->overlapsAt(40, 0, o));

    // Point on the edge: outside the object, inside the rectangle helper.
    EXPECT_FALSE(a->overlapsPoint(GxPoint::get(10, 5)));
    EXPECT_TRUE(GxRect(0, 0, 10, 10).containsGxPoint(*GxPoint::get(10, 5)));
    // A weak point goes back to the pool once read.
    auto w = GxPoint::weak(5, 5);
    EXPECT_TRUE(a->overlapsPoint(w));
    EXPECT_TRUE(gx::TestAccess::inPool(*w));

    // Screen space, camera scrolled to (100, 0).
    GxG::camera->scroll->set(100, 0);
    auto s = box(150, 0, 20, 20);
    // With the flag, the point less the scroll, 160 - 100 = 60, lies in the box's screen span 50
    // to 70. Once scrollFactor is 0 that span is 150 to 170 and 60 misses.
    EXPECT_TRUE(s->overlapsPoint(GxPoint::get(160, 10), true));
    s->scrollFactor->set(0, 0);
    EXPECT_FALSE(s->overlapsPoint(GxPoint::get(160, 10), true));
    // The object's own work point can be the argument.
    gx::TestAccess::workPoint(*s)->set(60, 10);
    EXPECT_FALSE(s->overlapsPoint(gx::TestAccess::workPoint(*s), true));
    gx::TestAccess::workPoint(*s)->set(260, 10);
    // 260 less the scroll is 160, inside 150 to 170. Passing the object's own work point as the
    // argument still gives the right answer.
    EXPECT_TRUE(s->overlapsPoint(gx::TestAccess::workPoint(*s), true));
    GxG::camera->scroll->set(0, 0);

    // Groups are tested member by member, whatever the members' flags.
    auto g = make<GxGroup>();
    EXPECT_FALSE(a->overlaps(g));
    g->add(box(100, 100));
    EXPECT_FALSE(a->overlaps(g));
    auto hit = box(5, 5);
    g->add(hit);
    hit->kill();
    // hit was killed, yet it still counts.
    EXPECT_TRUE(a->overlaps(g));
    EXPECT_TRUE(a->overlapsAt(0, 0, g));
}

namespace {
// Places an object as if it had moved from `from` to `to` in this step.
void moved(GxObject& o, double fromX, double fromY, double toX, double toY) {
    // last is set first, so separation sees a step's movement from last to the new position.
    o.last->set(fromX, fromY);
    o.set_x(toX);
    o.set_y(toY);
}
} // namespace

TEST_F(ObjectTest, SeparationAgainstAWall) {
    struct Case { double endX, elasticity, vel; bool separated; double wantX, wantV; };
    // A 10-wide object moving right by 3 into a resting immovable wall at x 20.
    const Case cases[] = {
        {12, 0, 100, true, 10, 0},      // 2 inside: put back
        {12, 0.5, 100, true, 10, -50},  // bounces
        {18, 0, 100, false, 18, 100},   // 8 inside: more than 3 + 4
    };
    for (const auto& c : cases) {
        auto o = box(0, 0);
        auto wall = box(20, 0, 10, 10);
        wall->set_immovable(true);
        // The object ends at endX after moving 3, so the overlap with the wall is endX + 10 - 20.
        // An overlap of 2 is put back, while 8 is more than the movement of 3 plus 4 and is left
        // alone.
        moved(*o, c.endX - 3, 0, c.endX, 0);
        o->elasticity = c.elasticity;
        o->velocity->set_x(c.vel);
        EXPECT_EQ(GxObject::separate(o, wall), c.separated) << c.endX;
        EXPECT_EQ(o->x, c.wantX);
        // Elasticity 0.5 bounces at -0.5 * 100 = -50. The immovable wall takes none of the
        // correction.
        EXPECT_EQ(o->velocity->x, c.wantV);
        if (c.separated) {
            EXPECT_TRUE(o->isTouching(GxObject::RIGHT));
            EXPECT_TRUE(wall->isTouching(GxObject::LEFT));
        }
    }
}

TEST_F(ObjectTest, SeparationCasesWithoutEffect) {
    auto a = box(0, 0), b = box(5, 0);
    a->set_immovable(true);
    b->set_immovable(true);
    moved(*a, -3, 0, 0, 0);
    // Two immovable objects are never pushed apart, and no touching flag is set.
    EXPECT_FALSE(GxObject::separate(a, b));
    EXPECT_EQ(a->touching | b->touching, 0);

    auto c = box(0, 0), d = box(5, 0);  // overlapping, both at rest
    EXPECT_FALSE(GxObject::separate(c, d));
    EXPECT_EQ(c->touching | d->touching, 0);

    // An overlap of exactly 0 sets the flags and moves nothing.
    auto e = box(0, 0), f = box(10, 0);
    moved(*e, -3, 0, 0, 0);
    moved(*f, 9, 0, 10, 0);
    e->velocity->set_x(50);
    // e's right edge at 10 meets f's left edge exactly.
    EXPECT_FALSE(GxObject::separateX(e, f));
    EXPECT_TRUE(e->isTouching(GxObject::RIGHT));
    EXPECT_TRUE(f->isTouching(GxObject::LEFT));
    EXPECT_EQ(e->x, 0);
    EXPECT_EQ(f->x, 10);
    EXPECT_EQ(e->velocity->x, 50);
}

TEST_F(ObjectTest, SeparationOfTwoMovingObjects) {
    for (double elasticity : {0.0, 1.0}) {
        auto a = box(0, 0), b = box(8, 0);
        moved(*a, -2, 0, 0, 0);
        moved(*b, 10, 0, 8, 0);
        a->velocity->set_x(100);
        b->velocity->set_x(-100);
        a->elasticity = b->elasticity = elasticity;
        // With equal masses the overlap of 2 is split evenly. Elasticity 0 leaves both velocities
        // at 0, and elasticity 1 swaps them.
        EXPECT_TRUE(GxObject::separate(a, b));
        EXPECT_EQ(a->x, -1);
        EXPECT_EQ(b->x, 9);
        EXPECT_EQ(a->velocity->x, elasticity == 0 ? 0 : -100);
        EXPECT_EQ(b->velocity->x, elasticity == 0 ? 0 : 100);
    }
}

TEST_F(ObjectTest, OneWayPlatformAndRiding) {
    auto platformAt = [](double x, double lastX) {
        auto p = box(x, 20, 40, 10);
        p->set_immovable(true);
        // UP-only collisions make the platform solid just on its top face.
        p->allowCollisions = GxObject::UP;
        p->last->set(lastX, 20);
        return p;
    };
    // Falling onto it from above: stopped.
    auto faller = box(10, 0);
    moved(*faller, 10, 8, 10, 12);
    // The faller's bottom moves from 18 to 22, past the top at 20, so it is put back to y 10.
    EXPECT_TRUE(GxObject::separate(faller, platformAt(0, 0)));
    EXPECT_EQ(faller->y, 10);
    // Jumping up through it from below: passes.
    auto jumper = box(10, 0);
    moved(*jumper, 10, 30, 10, 26);
    // The jumper moves upward through the platform, so the top face does not stop it.
    EXPECT_FALSE(GxObject::separate(jumper, platformAt(0, 0)));

    struct Case { bool drag, moves, active; double wantX; };
    const Case cases[] = {{true, true, true, 15}, {false, true, true, 10}, {true, false, true, 10},
                          {true, true, false, 10}};
    for (const auto& c : cases) {
        auto rider = box(10, 0);
        moved(*rider, 10, 8, 10, 12);
        rider->collisonXDrag = c.drag;
        auto p = platformAt(5, 0);  // moved 5 to the right this step
        p->set_moves(c.moves);
        p->set_active(c.active);
        GxObject::separateY(rider, p);
        // The platform moved 5 to the right this step. The rider is carried along only when it has
        // collisonXDrag and the platform both moves and is active.
        EXPECT_EQ(rider->x, c.wantX);
    }
}

TEST_F(ObjectTest, JustTouchedOnlyInTheLandingStep) {
    auto floor = box(-100, 20, 300, 10);
    floor->set_immovable(true);
    auto o = box(0, 0);
    o->acceleration->set_y(1000);
    o->maxVelocity->set_y(400);
    std::vector<bool> just, touching;
    // Falls under gravity with the speed capped, separating from the floor after each step the way
    // the game loop would.
    for (int step = 0; step < 40; ++step) {
        o->update();
        floor->update();
        GxObject::separate(o, floor);
        just.push_back(o->justTouched(GxObject::DOWN));
        touching.push_back(o->isTouching(GxObject::DOWN));
    }
    auto first = std::find(touching.begin(), touching.end(), true);
    ASSERT_NE(first, touching.end());
    size_t landing = static_cast<size_t>(first - touching.begin());
    EXPECT_TRUE(just[landing]);
    for (size_t i = landing + 1; i < just.size(); ++i) {
        EXPECT_FALSE(just[i]) << i;
        EXPECT_TRUE(touching[i]) << i;
    }
    // It comes to rest on the floor's top at 20 minus its height of 10.
    EXPECT_DOUBLE_EQ(o->y, 10);
}

TEST(GxVelocity, ComputeVelocity) {
    struct Case { double v, a, d, max, e, want; };
    const Case cases[] = {
        {100, 0, 50, 0, 0.5, 75}, {10, 0, 50, 0, 0.5, 0}, {-10, 0, 50, 0, 0.5, 0},
        {3, 20, 1000, 0, 0.5, 13}, {300, 0, 0, 200, 0.5, 200}, {-300, 0, 0, 200, 0.5, -200},
        {300, 0, 0, 0, 0.5, 300},  {0, 0, 77, 10, 0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GxVelocity::computeVelocity(c.v, c.a, c.d, c.max, c.e), c.want) << c.v << " " << c.a << " " << c.d;
}

TEST_F(ObjectTest, VelocityTowardsGoals) {
    auto a = make<GxSprite>(0, 0), b = make<GxSprite>(100, 0);
    a->makeGraphic(10, 10);
    b->makeGraphic(10, 10);
    // 100 apart in 500 ms asks for 100 / 0.5 = 200. Without a time the given speed of 60 is used.
    GxVelocity::moveTowardsObject(*a, *b, 60, 500);  // 100 apart in half a second
    EXPECT_NEAR(a->velocity->x, 200, 1e-9);
    EXPECT_NEAR(a->velocity->y, 0, 1e-9);
    GxVelocity::moveTowardsObject(*a, *b);
    EXPECT_NEAR(a->velocity->x, 60, 1e-9);
    // The point (5, 105) is straight below a's midpoint (5, 5), so all of the acceleration of 50
    // goes into y, x velocity is zeroed, and the y limit becomes 80.
    GxVelocity::accelerateTowardsPoint(*a, GxPoint::weak(5, 105), 50, 70, 80);
    EXPECT_EQ(a->velocity->x, 0);
    EXPECT_NEAR(a->acceleration->y, 50, 1e-9);
    EXPECT_EQ(a->maxVelocity->y, 80);
    GxG::mouse->screenX = 0;  // straight above the sprite's screen position
    GxG::mouse->screenY = -100;
    GxVelocity::moveTowardsMouse(*a, 10);
    EXPECT_NEAR(a->velocity->y, -10, 1e-9);
    a->set_facing(GxObject::LEFT);
    // Facing LEFT gives the angle pi, so x is cos(pi) * 10 = -10.
    auto v = GxVelocity::velocityFromFacing(*a, 10);
    EXPECT_EQ(v->x, -10);
    EXPECT_NE(v->y, 0);  // sin(pi) is not exactly 0
    EXPECT_LT(std::abs(v->y), 1e-12);
}
