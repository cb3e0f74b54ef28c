/*
 * Tests tween timing, end types and manager bookkeeping with ProbeTween, which records the
 * progress value after every update. The fixture's steps advance the game by 0.016 s each and
 * inManager checks the manager's list. ProbeTween::run builds a tween, sets its duration and adds
 * it to the shared manager, so a step moves it. Other tests change the list from inside callbacks
 * during a step and check that no other tween loses or gains an update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gx/GxG.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/GxTween.h"
#include "gx/tweens/misc/NumTween.h"
#include "support/TweenFixture.h"

using namespace gx;

namespace {

// A tween that only records the progress it was given each step.
class ProbeTween : public GxTween {
protected:
    // The constructor is protected so the tween is only built through gx::make; a null options
    // pointer is allowed.
    GX_MADE_BY_MAKE;
    explicit ProbeTween(const TweenOptions* o = nullptr) : GxTween(o) {}

public:
    std::vector<double> scales;
    void update() override {
        // The base update runs first, so the recorded scale is the one this step computed.
        GxTween::update();
        scales.push_back(scale);
    }
    static Ref<ProbeTween> run(double duration, TweenOptions options = {}) {
        auto t = gx::make<ProbeTween>(&options);
        // The duration is set after construction, then the tween is added for the manager to step.
        t->duration = duration;
        GxTween::manager->add(t, true);
        return t;
    }
};

class TweenTest : public testsupport::TweenFixture {};

} // namespace

TEST_F(TweenTest, TypeIsStoredAsTabled) {
    struct Case { int given; int stored; bool backward; };
    // 0 is stored as 8 and 16 as 17; every value with the 16 bit (16, 24, 20) sets backward.
    const Case cases[] = {{0, 8, false}, {16, 17, true}, {24, 24, true}, {4, 4, false}, {3, 3, false}, {20, 20, true}};
    for (const auto& c : cases) {
        TweenOptions o;
        o.type = c.given;
        auto t = gx::make<ProbeTween>(&o);
        EXPECT_EQ(t->type, c.stored) << c.given;
        EXPECT_EQ(t->backward, c.backward) << c.given;
    }
    TweenOptions none;
    auto t = gx::make<GxTween>(&none);
    EXPECT_EQ(t->type, GxTween::ONESHOT);
    TweenOptions given;
    // resolveTweenOptions writes the resolved ONESHOT type back into the options it is given.
    t->resolveTweenOptions(&given);
    EXPECT_EQ(given.type, GxTween::ONESHOT);
}

TEST_F(TweenTest, OneShotEndsOnTheStepTheClockReachesItsDurationThenLeaves) {
    int completes = 0;
    TweenOptions o;
    o.complete = [&](const Ref<GxTween>& t) {
        ++completes;
        EXPECT_EQ(t->scale, 1);
    };
    auto t = ProbeTween::run(0.5, o);
    // 31 * 0.016 = 0.496 s is still under the 0.5 s duration, and the 32nd step crosses it.
    steps(31);  // 0.496 s
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t->finished);
    steps(1);   // 0.512 s
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->scales.back(), 1);
    // scales[15] comes from the 16th step: 16 * 0.016 / 0.5 = 0.512.
    EXPECT_NEAR(t->scales[15], 16 * 0.016 / 0.5, 1e-12);
    EXPECT_FALSE(inManager(t));
    // A one-shot is destroyed on finishing, which empties its complete callback.
    EXPECT_FALSE(t->complete);  // destroyed
}

TEST_F(TweenTest, EndActionsOfEachType) {
    struct Case { int type; int steps; int executions; bool inList; bool active; double lastScale; };
    // Duration 0.1 s is 7 steps of 0.016 (0.112 s).
    const Case cases[] = {
        {GxTween::PERSIST, 20, 1, true, false, 1},
        {GxTween::ONESHOT, 20, 1, false, false, 1},
        {GxTween::BACKWARD, 20, 1, true, false, 0},                       // stored as PERSIST|BACKWARD
        {GxTween::ONESHOT | GxTween::BACKWARD, 20, 1, false, false, 0},
        {GxTween::LOOPING, 21, 3, true, true, 1},
        {GxTween::PINGPONG, 14, 2, true, true, 0},                        // second leg ends at its start
    };
    for (const auto& c : cases) {
        TweenOptions o;
        o.type = c.type;
        auto t = ProbeTween::run(0.1, o);
        steps(c.steps);
        EXPECT_EQ(t->executions, c.executions) << c.type;
        EXPECT_EQ(inManager(t), c.inList) << c.type;
        EXPECT_EQ(t->active, c.active) << c.type;
        EXPECT_EQ(t->scales.back(), c.lastScale) << c.type;
        // Clearing between cases stops earlier tweens from taking steps in the next case.
        GxTween::manager->clear();
    }
}

TEST_F(TweenTest, PingPongAlternatesDirectionAndCallsCompleteEachLeg) {
    std::vector<bool> legsBackward;
    TweenOptions o;
    o.type = GxTween::PINGPONG;
    o.complete = [&](const Ref<GxTween>& t) { legsBackward.push_back(t->backward); };
    auto t = ProbeTween::run(0.1, o);
    steps(7);
    // The first leg's first step is 0.016 / 0.1 = 0.16. Step 8 is the backward leg's first step,
    // so it shows 1 - 0.16.
    EXPECT_NEAR(t->scales[0], 0.16, 1e-12);
    steps(1);
    EXPECT_NEAR(t->scales.back(), 1 - 0.16, 1e-12);  // second leg runs backward
    steps(6);
    EXPECT_EQ(legsBackward, (std::vector<bool>{false, true}));
}

TEST_F(TweenTest, StartAndLoopDelaysAreWaitedBeforeEachRun) {
    TweenOptions o;
    o.type = GxTween::LOOPING;
    o.startDelay = 1;
    o.loopDelay = 0.5;
    std::vector<size_t> endSteps;
    auto t = ProbeTween::run(0.1, o);
    // complete is set after run so the lambda can read t's recorded scales.
    t->complete = [&](const Ref<GxTween>&) { endSteps.push_back(t->scales.size()); };
    steps(200);
    ASSERT_GE(endSteps.size(), 2u);
    // 1.0 + 0.1 = 1.1 s -> step 69 (1.104 s); then 0.5 + 0.1 from zero -> 38 steps later (0.608 s).
    EXPECT_EQ(endSteps[0], 69u);
    EXPECT_EQ(endSteps[1] - endSteps[0], 38u);
    // scales[61] is step 62 at 0.992 s, still inside the 1 s start delay.
    EXPECT_EQ(t->scales[61], 0);  // 0.992 s: still waiting, progress 0
}

TEST_F(TweenTest, ZeroDurationCompletesAtFirstUpdateWithEndValues) {
    int completes = 0;
    TweenOptions o;
    o.complete = [&](const Ref<GxTween>&) { ++completes; };
    auto t = ProbeTween::run(0, o);
    // The tween is active as soon as it is added, before any step.
    EXPECT_TRUE(t->active);
    steps(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->scales, (std::vector<double>{1}));
    EXPECT_FALSE(inManager(t));
}

TEST_F(TweenTest, ManagerListChangesDuringUpdate) {
    auto a = ProbeTween::run(0.016);
    auto b = ProbeTween::run(10);
    auto c = ProbeTween::run(10);
    // A ends in the first step; cancelling it in its callback moves C into its slot.
    a->type = GxTween::PERSIST;
    a->complete = [&](const Ref<GxTween>& self) { self->cancel(); };
    steps(1);
    EXPECT_EQ(GxTween::manager->tweens(), (std::vector<Ref<GxTween>>{c, b}));
    EXPECT_EQ(b->scales.size(), 1u);
    EXPECT_EQ(c->scales.size(), 1u);

    // A tween made in a callback first moves in the next step; one added twice moves twice.
    Ref<ProbeTween> late;
    auto d = ProbeTween::run(0.016);
    d->complete = [&](const Ref<GxTween>&) { late = ProbeTween::run(10); };
    // Adding B a second time lists it twice, so this step updates it twice: 1 + 2 = 3 records.
    GxTween::manager->add(b);
    steps(1);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->scales.empty());
    EXPECT_EQ(b->scales.size(), 3u);
}

TEST_F(TweenTest, ATweenCancelledWhileTheManagerWalksCostsNoOtherTweenItsStep) {
    // The tween function of a number tween runs inside the walk; cancelling
    // there moves the last tween into the cancelled one's slot.
    auto b = ProbeTween::run(10);
    Ref<NumTween> n;
    // n's tween function cancels n itself mid-walk, and m's cancels b, which was already stepped
    // earlier in the walk.
    n = GxTween::num(0, 1, 10, {}, [&](double) { n->cancel(); });
    auto c = ProbeTween::run(10);
    auto d = ProbeTween::run(10);
    // ...and one that cancels a tween behind it in the walk.
    Ref<NumTween> m = GxTween::num(0, 1, 10, {}, [&](double) { b->cancel(); });
    auto e = ProbeTween::run(10);
    steps(1);
    EXPECT_EQ(b->scales.size(), 1u);
    for (const auto& t : {c, d, e}) EXPECT_EQ(t->scales.size(), 1u);
    EXPECT_FALSE(inManager(n));
    EXPECT_FALSE(inManager(b));
    // The four left are c, d, m and e.
    EXPECT_EQ(GxTween::manager->tweens().size(), 4u);
    m->cancel();
    steps(1);
    for (const auto& t : {c, d, e}) EXPECT_EQ(t->scales.size(), 2u);
}

TEST_F(TweenTest, ACompletionMayCancelItsTweenOrGiveItANewOne) {
    // The callback reads a value it holds after the change: a callback freed
    // while it runs shows under the address sanitizer.
    for (bool cancel : {true, false}) {
        // A looping tween of one step's length completes at every step.
        auto t = ProbeTween::run(0.016);
        t->type = GxTween::LOOPING;
        int calls = 0, later = 0;
        auto held = std::make_shared<int>(7);
        t->complete = [&, held](const Ref<GxTween>& self) {
            if (cancel) self->cancel();
            else self->complete = [&](const Ref<GxTween>&) { ++later; };
            // This line reads held after the callback has been cancelled or replaced. calls is 7
            // only if that read still finds held's value of 7.
            calls += *held;
        };
        steps(2);
        EXPECT_EQ(calls, 7) << cancel;
        EXPECT_EQ(later, cancel ? 0 : 1) << cancel;
        // A use count of 1 means the replaced or cancelled callback, with its copy of held, has
        // been released.
        EXPECT_EQ(held.use_count(), 1) << cancel;
        t->cancel();
    }
}

TEST_F(TweenTest, CancelAndStateSwitchDropWithoutComplete) {
    int completes = 0;
    TweenOptions o;
    o.complete = [&](const Ref<GxTween>&) { ++completes; };
    o.ease = GxEase::quadIn;
    auto t = ProbeTween::run(1, o);
    auto u = ProbeTween::run(1, o);
    steps(3);
    t->cancel();
    // cancel clears active, sets finished and drops both complete and ease, without calling
    // complete.
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->complete);
    EXPECT_FALSE(t->ease);
    // onStateSwitch empties the list and deactivates u, again without any completion.
    GxTween::manager->onStateSwitch();
    EXPECT_TRUE(GxTween::manager->tweens().empty());
    EXPECT_FALSE(u->active);
    EXPECT_EQ(completes, 0);
    // Null is passed through by both add and remove, which return it unchanged.
    EXPECT_EQ(GxTween::manager->add(nullptr), nullptr);
    EXPECT_EQ(GxTween::manager->remove(nullptr), nullptr);
}

TEST_F(TweenTest, PercentIgnoresDelayAndEase) {
    TweenOptions o;
    o.startDelay = 0.25;
    o.ease = GxEase::quadIn;
    auto t = ProbeTween::run(2, o);
    // 25% of 2 s is 0.5 s of running after the 0.25 s delay, which gives 0.75; the quadIn ease
    // plays no part.
    t->set_percent(0.25);
    EXPECT_DOUBLE_EQ(t->secondsSinceStart(), 0.75);
    EXPECT_DOUBLE_EQ(t->get_percent(), 0.25);
    // set_percent returns the new seconds since start: 0.25 + 0.5 * 2 = 1.25.
    EXPECT_DOUBLE_EQ(t->set_percent(0.5), 1.25);
}

TEST_F(TweenTest, AnUnknownEndTypeFinishesEveryStepUntilCancelled) {
    int completes = 0;
    TweenOptions o;
    // 3 is none of the end types above, so the tween finishes and completes again at every step
    // until cancelled.
    o.type = 3;
    o.complete = [&](const Ref<GxTween>&) { ++completes; };
    auto t = ProbeTween::run(0.016, o);
    steps(4);
    EXPECT_EQ(completes, 4);
    EXPECT_EQ(t->executions, 4);
    t->cancel();
    steps(2);
    EXPECT_EQ(completes, 4);
}
