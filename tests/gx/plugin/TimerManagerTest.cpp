#include <gtest/gtest.h>

#include <vector>

#include "gx/GxG.h"
#include "gx/plugin/TimerManager.h"
#include "gx/util/GxTimer.h"

using namespace gx;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GxG::staticSetup();
        GxG::elapsed = 0.016;
    }
    void TearDown() override { GxG::staticSetup(); }
    // Runs n steps and answers the 1-based steps in which `fired` grew.
    std::vector<int> steps(int n, const int& fired) {
        std::vector<int> at;
        for (int i = 1; i <= n; ++i) {
            int before = fired;
            GxTimer::manager->update();
            for (int k = before; k < fired; ++k) at.push_back(i);
        }
        return at;
    }
    const std::vector<Ref<GxTimer>>& list() { return GxTimer::manager->timers(); }
};

} // namespace

TEST_F(TimerTest, OvershootCarriesIntoTheNextPeriod) {
    int fired = 0;
    auto t = GxTimer::create(0.05, [&](const Ref<GxTimer>&) { ++fired; }, 0);
    EXPECT_EQ(steps(10, fired), (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(t->get_loopsLeft(), -3);

    int many = 0;
    auto quick = GxTimer::create(0.005, [&](const Ref<GxTimer>&) { ++many; }, 0);
    std::vector<int> at = steps(1, many);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_NEAR(quick->get_elapsedTime(), 0.001, 1e-12);
}

TEST_F(TimerTest, FiniteLoopsFinishAndLeaveTheList) {
    int fired = 0;
    std::vector<int> seenLoops;
    auto t = GxTimer::create(0.016, [&](const Ref<GxTimer>& self) {
        ++fired;
        seenLoops.push_back(self->get_elapsedLoops());
    }, 3);
    steps(5, fired);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(seenLoops, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->inManager());
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(t->get_loopsLeft(), 0);
}

TEST_F(TimerTest, CallbacksMayRestartPauseOrCancelTheirOwnTimer) {
    int fired = 0;
    // A one-shot timer that starts itself again keeps running and is listed once.
    auto again = GxTimer::create(0.016, [&](const Ref<GxTimer>& self) {
        ++fired;
        self->start(0.016, self->complete, 1);
    });
    steps(3, fired);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(list().size(), 1u);
    again->cancel();

    // Pausing inside the callback stops the loop at once; the overshoot waits.
    int paused = 0;
    auto p = GxTimer::create(0.005, [&](const Ref<GxTimer>& self) {
        ++paused;
        self->active = false;
    }, 0);
    steps(2, paused);
    EXPECT_EQ(paused, 1);
    EXPECT_NEAR(p->get_elapsedTime(), 0.011, 1e-12);
    p->active = true;
    steps(1, paused);
    EXPECT_EQ(paused, 2);
}

TEST_F(TimerTest, EndlessZeroTimeTimerFiresOncePerStepInsteadOfHanging) {
    int fired = 0;
    auto t = GxTimer::create(0, [&](const Ref<GxTimer>&) { ++fired; }, 0);
    EXPECT_EQ(steps(3, fired), (std::vector<int>{1, 2, 3}));
    // With loops given, time 0 runs all of them in the first step.
    int bursts = 0;
    GxTimer::create(0, [&](const Ref<GxTimer>&) { ++bursts; }, 4);
    steps(1, bursts);
    EXPECT_EQ(bursts, 4);
}

TEST_F(TimerTest, RemovalDuringTheWalkMovesTheLastTimerIntoTheSlot) {
    int fa = 0, fb = 0, fc = 0;
    auto a = GxTimer::create(0.016, [&](const Ref<GxTimer>&) { ++fa; }, 1);
    auto b = GxTimer::create(1, [&](const Ref<GxTimer>&) { ++fb; }, 0);
    auto c = GxTimer::create(1, [&](const Ref<GxTimer>&) { ++fc; }, 0);
    GxTimer::manager->update();
    EXPECT_EQ(list(), (std::vector<Ref<GxTimer>>{c, b}));
    // c moved behind the walk: it counted nothing this step.
    EXPECT_NEAR(b->get_elapsedTime(), 0.016, 1e-12);
    EXPECT_EQ(c->get_elapsedTime(), 0);
}

TEST_F(TimerTest, StateSwitchForgetsTimersWithoutCancellingThem) {
    int fired = 0;
    auto t = GxTimer::create(0.05, [&](const Ref<GxTimer>&) { ++fired; }, 0);
    GxTimer::manager->onStateSwitch();
    EXPECT_TRUE(list().empty());
    EXPECT_FALSE(t->inManager());
    EXPECT_FALSE(t->finished);
    steps(5, fired);
    EXPECT_EQ(fired, 0);
    t->reset();
    EXPECT_EQ(list().size(), 1u);
    steps(4, fired);
    EXPECT_EQ(fired, 1);

    // destroy drops only the callback: the timer keeps counting in the list.
    t->destroy();
    steps(4, fired);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(list().size(), 1u);

    GxTimer idle;
    EXPECT_EQ(idle.get_progress(), 0);
    EXPECT_FALSE(idle.finished);
}
