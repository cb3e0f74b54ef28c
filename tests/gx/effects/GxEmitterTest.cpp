/*
 * Tests GxEmitter and GxParticle. Emission draws from GxRandom's global generator in a fixed
 * order. So the tests reseed it, let the emitter emit, then reseed again and replay the same draws
 * to predict each particle's values. ElapsedScope fixes the frame step for a test and puts the old
 * one back. Further tests cover stream timing, bursts that kill themselves, reuse of a full group
 * in slot order, range setters, and particles ageing, fading and landing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxG.h"
#include "gx/effects/particles/GxEmitter.h"
#include "gx/effects/particles/GxParticle.h"
#include "gx/util/GxRandom.h"
#include "support/GameHarness.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

struct ElapsedScope {
    // The member initialiser runs before the constructor body, so the old step is saved before it
    // is overwritten and is restored when the scope ends.
    double saved = GxG::elapsed;
    explicit ElapsedScope(double e) { GxG::elapsed = e; }
    ~ElapsedScope() { GxG::elapsed = saved; }
};

// An emitter at (10, 20) filled with that many fresh particles. With none, it makes its own, as
// the stream test shows.
Ref<GxEmitter> emitterWith(int particles, int maxSize = 0) {
    auto e = gx::make<GxEmitter>(10, 20, maxSize);
    for (int i = 0; i < particles; ++i) e->add(gx::make<GxParticle>());
    return e;
}

// The draws one emission must take, replayed from the same seed.
struct Replay {
    // Reseeds the global generator, so next() repeats the draws an emission made from that seed.
    explicit Replay(int32_t seed) { GxRandom::set_globalSeed(seed); }
    double next() { return GxRandom::float_(); }
};

} // namespace

TEST(GxEmitter, DrawsRandomValuesInTheFixedOrder) {
    test::GameHarness harness;
    ElapsedScope step(0);  // nothing moves, nothing ages
    const int32_t seed = 12345;

    // Defaults: x, y, x velocity, y velocity, spin, then the angle when spinning.
    auto e = emitterWith(1);
    // A 100 x 50 area, so x draws over 10 .. 110 and y over 20 .. 70.
    e->setSize(100, 50);
    GxRandom::set_globalSeed(seed);
    e->start(false, 0, 0);
    e->update();
    auto p = e->members[0];
    Replay r(seed);
    double rx = r.next(), ry = r.next(), rvx = r.next(), rvy = r.next(), rspin = r.next(), rangle = r.next();
    EXPECT_DOUBLE_EQ(p->x, 10 + rx * 100);
    EXPECT_DOUBLE_EQ(p->y, 20 + ry * 50);
    // Default speeds span -100 .. 100 and spin spans -360 .. 360; the angle draw maps to -180 ..
    // 180.
    EXPECT_DOUBLE_EQ(p->velocity->x, -100 + rvx * 200);
    EXPECT_DOUBLE_EQ(p->velocity->y, -100 + rvy * 200);
    EXPECT_DOUBLE_EQ(p->angularVelocity, -360 + rspin * 720);
    EXPECT_DOUBLE_EQ(p->angle, rangle * 360 - 180);
    EXPECT_EQ(p->lifespan, 0);  // started without a life span
    EXPECT_FALSE(p->useFading || p->useScaling || p->useColoring);

    // Every range open: life, alphas, six colour channels and scales draw too.
    auto f = emitterWith(1);
    f->life.set(1, 2);
    f->setAlpha(0.5, 1, 0, 0.2);
    f->startRed.set(0, 1);
    f->startGreen.set(0.2, 0.4);
    f->startBlue.set(0.5, 0.6);
    f->endRed.set(0.1, 0.3);
    f->endGreen.set(0.7, 0.8);
    f->endBlue.set(0.9, 1.0);
    f->setScale(1, 2, 1, 3);
    // Fixed x speed and rotation ranges draw nothing. That is why the x velocity is exactly 5 and
    // no spin draw appears in the replay.
    f->setXSpeed(5, 5);
    f->setYSpeed(-1, 1);
    f->setRotation(0, 0);
    GxRandom::set_globalSeed(seed);
    f->on = true;
    // With explode false, frequency 0 and on set by hand, this single update emits one particle as
    // a stream would.
    gx::TestAccess::explode(*f) = false;
    f->frequency = 0;
    f->update();
    double following = GxRandom::float_();
    auto q = f->members[0];
    Replay s(seed);
    // The replayed order is x, y, life, start and end alpha, start red, green and blue, end red,
    // green and blue, start scale, end scale step, then y velocity.
    double x = s.next(), y = s.next(), life = s.next(), a0 = s.next(), a1 = s.next();
    double sr = s.next(), sg = s.next(), sb = s.next(), er = s.next(), eg = s.next(), eb = s.next();
    double sc = s.next();
    // The end scale draws whole steps: floor(r * 3) is 0, 1 or 2, so 1 .. 3 gives an end of 1, 2
    // or 3.
    int32_t endScaleStep = static_cast<int32_t>(std::floor(0 + s.next() * 3));
    double vy = s.next();
    // The area is 0 x 0 here, so x and y still draw but add nothing.
    EXPECT_DOUBLE_EQ(q->x, 10 + x * 0);
    EXPECT_DOUBLE_EQ(q->y, 20 + y * 0);
    EXPECT_DOUBLE_EQ(q->maxLifespan, 1 + life);
    EXPECT_DOUBLE_EQ(q->lifespan, q->maxLifespan);
    EXPECT_DOUBLE_EQ(q->startAlpha, 0.5 + a0 * 0.5);
    EXPECT_DOUBLE_EQ(q->rangeAlpha, a1 * 0.2 - q->startAlpha);
    EXPECT_DOUBLE_EQ(q->startRed, sr);
    EXPECT_DOUBLE_EQ(q->startGreen, 0.2 + sg * (0.4 - 0.2));
    EXPECT_DOUBLE_EQ(q->startBlue, 0.5 + sb * (0.6 - 0.5));
    EXPECT_DOUBLE_EQ(q->rangeRed, 0.1 + er * (0.3 - 0.1) - q->startRed);
    EXPECT_DOUBLE_EQ(q->rangeGreen, 0.7 + eg * (0.8 - 0.7) - q->startGreen);
    EXPECT_DOUBLE_EQ(q->rangeBlue, 0.9 + eb * (1.0 - 0.9) - q->startBlue);
    EXPECT_DOUBLE_EQ(q->startScale, 1 + sc);
    EXPECT_DOUBLE_EQ(q->rangeScale, 1 + endScaleStep - q->startScale);
    EXPECT_DOUBLE_EQ(q->velocity->x, 5);
    EXPECT_DOUBLE_EQ(q->velocity->y, -1 + vy * 2);
    EXPECT_EQ(q->angularVelocity, 0);
    // The draw after the update must equal the next replayed one, which shows the emission drew no
    // more.
    EXPECT_EQ(following, s.next());  // nothing more was drawn
}

TEST(GxEmitter, StreamTimingBurstsAndSelfKill) {
    test::GameHarness harness;
    ElapsedScope step(0.016);
    // A stream at 0.1 s emits first in the 7th update and keeps the remainder.
    auto e = emitterWith(0);
    e->start(false, 0, 0.1);
    for (int i = 1; i <= 6; ++i) e->update();
    EXPECT_EQ(e->length, 0);  // no particle made yet
    e->update();
    EXPECT_EQ(e->length, 1);  // made and added by the stream
    EXPECT_NEAR(gx::TestAccess::timer(*e), 0.012, 1e-12);

    // A burst emits every particle at once, then waits out the longest life.
    auto b = emitterWith(5);
    b->start(true, 1);
    b->update();
    EXPECT_EQ(b->countLiving(), 5);
    EXPECT_TRUE(gx::TestAccess::waitForKill(*b));
    int updates = 1;
    while (b->exists() && updates < 200) {
        b->update();
        ++updates;
    }
    EXPECT_EQ(updates, 64);  // 63 * 0.016 > 1
    EXPECT_EQ(b->countLiving(), 0);

    // Without a life the burst waits for ever.
    auto forever = emitterWith(2);
    forever->start(true, 0);
    for (int i = 0; i < 100; ++i) forever->update();
    EXPECT_TRUE(forever->exists());

    // Quantities of two starts add up; the stream then stops itself.
    auto counted = emitterWith(4);
    counted->start(false, 0, 0, 1);
    counted->start(false, 0, 0, 2);
    // Quantities 1 and 2 add up to 3. With frequency 0 the stream emits them, then turns itself
    // off.
    for (int i = 0; i < 5; ++i) counted->update();
    EXPECT_FALSE(counted->on);
    EXPECT_EQ(counted->countLiving(), 3);
}

// maxSize 3 keeps three particles, and once all are alive each emission takes the next slot in
// turn: 0, 1, 2, 0, 1. Every particle is moved to -1000 before each update, and area and speeds
// are zero. So only the one just emitted sits at the emitter's x.
TEST(GxEmitter, AFullGroupIsReusedInSlotOrder) {
    test::GameHarness harness;
    ElapsedScope step(0);
    auto e = emitterWith(3, 3);
    e->setXSpeed(0, 0);
    e->setYSpeed(0, 0);
    e->start(false, 0, 0);
    std::vector<int> slots;
    for (int i = 0; i < 5; ++i) {
        for (auto& m : e->members) m->set_x(-1000);  // still flying somewhere
        e->update();
        for (size_t k = 0; k < e->members.size(); ++k)
            if (e->members[k]->x == e->get_x()) slots.push_back(static_cast<int>(k));
    }
    EXPECT_EQ(e->length, 3);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 0, 1}));
}

// setAlpha raises a negative start to 0 and raises an end maximum below its minimum to that
// minimum; setXSpeed does the same for speeds. setColor ignores the top byte, so both starts give
// red 1, green 128 / 255 and blue 0. set_lifespan moves the life range to start at the value
// given, keeping its width of 3.
TEST(GxEmitter, SettersNormaliseTheirRanges) {
    test::GameHarness harness;
    auto e = gx::make<GxEmitter>();
    e->setAlpha(-0.5, 0.3, 0.9, 0.2);
    EXPECT_EQ(e->startAlpha.min, 0);
    EXPECT_EQ(e->startAlpha.max, 0.3);
    EXPECT_EQ(e->endAlpha.min, 0.9);
    EXPECT_EQ(e->endAlpha.max, 0.9);
    e->setXSpeed(10, 5);
    EXPECT_EQ(e->xVelocity.min, 10);
    EXPECT_EQ(e->xVelocity.max, 10);
    for (uint32_t start : {0xff8000u, 0x12ff8000u}) {
        e->setColor(start, 0x000000);
        EXPECT_EQ(e->startRed.min, 1);
        EXPECT_EQ(e->startGreen.min, 128.0 / 255);
        EXPECT_EQ(e->startBlue.min, 0);
        EXPECT_EQ(e->endRed.max, 0);
    }
    e->life.set(2, 5);
    e->set_lifespan(4);
    EXPECT_EQ(e->life.min, 4);
    EXPECT_EQ(e->life.max, 7);
    // A fresh emitter does not exist until it is started.
    EXPECT_FALSE(e->exists());
    e->destroy();
    e->update();  // harmless after destroy
}

// With an end range of 0.5 .. 0.9, every emission ends at 0.5, a range of -0.5 from start 1. With
// 1 .. 3, sixty emissions show all of 1, 2 and 3.
TEST(GxEmitter, EndScaleMovesInWholeSteps) {
    test::GameHarness harness;
    ElapsedScope step(0);
    auto e = emitterWith(1, 1);
    e->setScale(1, 1, 0.5, 0.9);
    e->start(false, 0, 0);
    for (int i = 0; i < 20; ++i) {
        e->update();
        EXPECT_DOUBLE_EQ(e->members[0]->rangeScale, -0.5);
    }
    e->setScale(1, 1, 1, 3);
    std::set<double> seen;
    for (int i = 0; i < 60; ++i) {
        e->update();
        seen.insert(e->members[0]->rangeScale + 1);
    }
    EXPECT_EQ(seen, (std::set<double>{1, 2, 3}));
}

// Steps are 0.5 s on a 3 s life, so after three updates half the life is gone. Alpha falls from 1
// to 0.5, scale rises from 1 to 1.5, red falls to 0.5 giving 0x7f, and x has moved 10 * 1.5 = 15.
TEST(GxParticle, AgesFadesScalesAndTints) {
    test::GameHarness harness;
    ElapsedScope step(0.5);
    auto p = gx::make<GxParticle>();
    // A fresh particle does not exist until it is reset.
    EXPECT_FALSE(p->exists());
    p->set_color(0x123456);
    p->reset(0, 0);
    EXPECT_EQ(p->color, 0xffffffu);  // reset whitens
    p->lifespan = p->maxLifespan = 3;
    p->useFading = true;
    p->startAlpha = 1;
    p->rangeAlpha = -1;
    p->useScaling = true;
    p->startScale = 1;
    p->rangeScale = 1;
    p->useColoring = true;
    p->startRed = p->startGreen = p->startBlue = 1;
    p->rangeRed = -1;
    p->velocity->set(10, 0);
    for (int i = 0; i < 3; ++i) p->update();
    EXPECT_DOUBLE_EQ(p->alpha, 0.5);
    EXPECT_DOUBLE_EQ(p->scale->x, 1.5);
    EXPECT_DOUBLE_EQ(p->scale->y, 1.5);
    EXPECT_EQ(p->color, 0x7fffffu);
    EXPECT_DOUBLE_EQ(p->x, 15);
    // Three more updates end the life, and only two of them moved it, taking x to 25.
    for (int i = 0; i < 3; ++i) p->update();
    EXPECT_FALSE(p->alive());
    EXPECT_FALSE(p->exists());
    EXPECT_DOUBLE_EQ(p->x, 25);  // the update that killed it did not move it

    // A particle with lifespan 0 does not age and stays alive.
    auto still = gx::make<GxParticle>();
    still->reset(0, 0);
    for (int i = 0; i < 10; ++i) still->update();
    EXPECT_TRUE(still->alive());
    EXPECT_EQ(still->lifespan, 0);
}

TEST(GxParticle, LandingOnAFloor) {
    test::GameHarness harness;
    ElapsedScope step(0.016);
    struct Case { double vy, spin, wantVy, wantSpin; };
    // Touching anything first reverses the spin; a hard landing then damps it.
    const Case cases[] = {{5, 0, 0, 0}, {-20, 90, -20, 45}};
    // A slow downward speed of 5 stops dead. An upward -20 keeps its speed while a spin of 90
    // becomes 45. In both cases the x drag is set to the friction.
    for (const auto& c : cases) {
        auto p = gx::make<GxParticle>();
        p->reset(0, 0);
        p->lifespan = p->maxLifespan = 10;
        p->elasticity = 0.5;
        p->acceleration->set_y(1);
        p->velocity->set_y(c.vy);
        p->angularVelocity = c.spin;
        p->touching = GxObject::FLOOR;
        p->wasTouching = 0;
        p->moves = false;
        p->update();
        EXPECT_EQ(p->velocity->y, c.wantVy) << c.vy;
        EXPECT_EQ(p->angularVelocity, c.wantSpin) << c.vy;
        EXPECT_EQ(p->drag->x, p->friction) << c.vy;
    }
}
