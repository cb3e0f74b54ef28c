#include <gtest/gtest.h>

#include <memory>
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

TEST_F(TimerTest, ACallbackMayDestroyItsTimerOrGiveItANewCallback) {
    // The callback reads a value it holds after the change: a callback freed
    // while it runs shows under the address sanitizer.
    enum Act { DESTROY, RESTART_WITH_NEW, REPLACE };
    for (Act act : {DESTROY, RESTART_WITH_NEW, REPLACE}) {
        int calls = 0, later = 0;
        auto held = std::make_shared<int>(1);
        TimerCallback next = [&](const Ref<GxTimer>&) { ++later; };
        auto t = GxTimer::create(0.016, [&, held](const Ref<GxTimer>& self) {
            if (act == DESTROY) self->destroy();
            if (act == RESTART_WITH_NEW) self->start(0.016, next, 0);
            if (act == REPLACE) self->complete = next;
            calls += *held;
        }, 0);
        steps(3, calls);
        EXPECT_EQ(calls, 1) << act;
        EXPECT_EQ(later, act == DESTROY ? 0 : 2) << act;
        EXPECT_EQ(held.use_count(), 1) << act;
        t->cancel();
    }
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

TEST_F(TimerTest, EveryTimerInTheListAdvancesOncePerStepWhateverLeavesOrJoins) {
    // Timers that count their own updates; `ends` finishes in the first step
    // and its callback does one of the things below to the list.
    struct Counting : GxTimer {
        int updates = 0;
        void update() override {
            ++updates;
            GxTimer::update();
        }
    };
    auto counting = [](double time) {
        auto t = make<Counting>();
        t->start(time, nullptr, 0);
        return t;
    };
    enum Act { NOTHING, CANCEL_BEHIND, CANCEL_AHEAD, CANCEL_LAST, START_NEW, RESTART_BEHIND };
    for (Act act : {NOTHING, CANCEL_BEHIND, CANCEL_AHEAD, CANCEL_LAST, START_NEW, RESTART_BEHIND}) {
        GxTimer::manager->clear();
        auto p = counting(10), q = counting(10);
        Ref<Counting> joined;
        auto ends = GxTimer::create(0.016, [&](const Ref<GxTimer>&) {
            if (act == CANCEL_BEHIND) p->cancel();
            if (act == RESTART_BEHIND) p->cancel(), p->start(10, nullptr, 0);
            if (act == START_NEW) joined = counting(10);
        }, 1);
        auto r = counting(10), s = counting(10), t = counting(10);
        if (act == CANCEL_AHEAD) ends->complete = [&](const Ref<GxTimer>&) { s->cancel(); };
        if (act == CANCEL_LAST) ends->complete = [&](const Ref<GxTimer>&) { t->cancel(); };
        GxTimer::manager->update();
        EXPECT_TRUE(ends->finished) << act;
        for (const auto& c : {p, q, r, s, t}) {
            bool gone = (act == CANCEL_BEHIND && c == p) || (act == CANCEL_AHEAD && c == s) ||
                        (act == CANCEL_LAST && c == t);
            int expected = gone && c != p ? 0 : 1;
            EXPECT_EQ(c->updates, expected) << act;
            EXPECT_EQ(c->inManager(), !gone) << act;
        }
        // A timer started in a callback (a new one, or one started again
        // after its update) counts time from the next step, as a timer
        // started anywhere else in the step does.
        if (act == START_NEW) {
            ASSERT_TRUE(joined);
            EXPECT_EQ(joined->updates, 0);
            EXPECT_EQ(joined->get_elapsedTime(), 0);
        }
        if (act == RESTART_BEHIND) {
            EXPECT_EQ(p->get_elapsedTime(), 0);
        }
        EXPECT_NEAR(q->get_elapsedTime(), 0.016, 1e-12) << act;
        EXPECT_EQ(list().size(), act == START_NEW ? 6u : act == NOTHING || act == RESTART_BEHIND ? 5u : 4u) << act;
        GxTimer::manager->update();
        for (const auto& c : list()) EXPECT_NE(c->get_elapsedTime(), 0) << act;
    }
}

TEST_F(TimerTest, ACountdownEndsInItsOwnStepWhenTimersAheadOfItEnd) {
    // 3 s are 187.5 steps of 0.016 s: the countdown ends in step 188, however
    // many timers ahead of it in the list end on the way.
    int fired = 0;
    std::vector<Ref<GxTimer>> others;
    for (double t : {0.5, 1.0, 1.5, 2.0, 2.992}) others.push_back(GxTimer::create(t, nullptr, 1));
    auto countdown = GxTimer::create(3, [&](const Ref<GxTimer>&) { ++fired; }, 1);
    EXPECT_EQ(steps(200, fired), (std::vector<int>{188}));
    EXPECT_TRUE(list().empty());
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
