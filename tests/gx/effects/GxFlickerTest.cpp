/*
 * Tests GxFlicker and the GxSpriteUtil helpers. A flicker runs on a timer held by
 * GxTimer::manager, so the tests step that manager and read visibility, the toggle and completion
 * callbacks, and the timer list. The fixture resets globals and clears timers after each test, so
 * no flicker outlives it. Cases cover toggle counts, a zero interval, durations shorter than the
 * interval, forced restarts, restarting from a completion callback, pooling and state switches,
 * and fades run as tweens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/GxSprite.h"
#include "gx/effects/GxFlicker.h"
#include "gx/plugin/TimerManager.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/GxTween.h"
#include "gx/util/GxSpriteUtil.h"
#include "gx/util/GxTimer.h"

using namespace gx;

namespace {

class FlickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GxG::staticSetup();
        GxG::elapsed = 0.016;
    }
    void TearDown() override {
        // Drops every timer, so a flicker left running does not reach the next test.
        GxTimer::manager->onStateSwitch();
        GxG::staticSetup();
    }
    // Runs timer steps until the object stops flickering (or a limit); answers the steps run.
    int runUntilDone(const Ref<GxObject>& o, int limit = 1000) {
        // Returns the limit when the object is still flickering.
        int n = 0;
        while (GxFlicker::isFlickering(o) && n < limit) {
            GxTimer::manager->update();
            ++n;
        }
        return n;
    }
};

} // namespace

// With steps of 0.0625 s, toggles equal duration / interval and steps equal duration / 0.0625. So
// 1 s at 0.25 gives 4 toggles in 16 steps, and 0.75 gives 3 toggles in 12 steps. A duration of -1
// counts as 1. The first toggle hides the object, and completion sets the end visibility.
TEST_F(FlickerTest, TogglesOncePerIntervalForTheDurationThenTakesTheEndVisibility) {
    struct Case {
        double duration, interval;
        bool endVisibility;
        int toggles;
    };
    // Exact binary steps so the toggle count does not hang on rounding.
    const Case cases[] = {
        {1, 0.25, true, 4}, {1, 0.25, false, 4}, {1.0, 0.125, false, 8}, {0.75, 0.25, false, 3}, {-1, 0.25, true, 4},
    };
    GxG::elapsed = 0.0625;
    for (const auto& c : cases) {
        auto o = make<GxObject>();
        int toggles = 0, completes = 0;
        std::vector<bool> seen;
        GxFlicker::flicker(o, c.duration, c.interval, c.endVisibility, true,
                           [&](const Ref<GxFlicker>& f) {
                               ++completes;
                               EXPECT_EQ(f->object, o);
                           },
                           [&](const Ref<GxFlicker>&) {
                               ++toggles;
                               seen.push_back(o->visible());
                           });
        EXPECT_TRUE(GxFlicker::isFlickering(o));
        const int steps = runUntilDone(o);
        EXPECT_EQ(toggles, c.toggles) << c.duration << "/" << c.interval;
        EXPECT_EQ(completes, 1);
        // One toggle every interval: the last one falls on the step that completes the duration.
        EXPECT_EQ(steps, static_cast<int>(std::fabs(c.duration) / 0.0625)) << c.duration << "/" << c.interval;
        EXPECT_EQ(o->visible(), c.endVisibility);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i % 2 == 1) << i;  // off, on, off, ...
    }
}

TEST_F(FlickerTest, DefaultsAndAZeroIntervalUseTheirWorkedCounts) {
    // 1 / 0.04 = 25 toggles; an interval of 0 takes the step length: int(1 / 0.016) = 62.
    struct Case {
        double interval;
        int toggles;
    };
    for (const auto& c : {Case{0.04, 25}, Case{0, 62}}) {
        auto o = make<GxObject>();
        int toggles = 0;
        auto f = GxFlicker::flicker(o, 1, c.interval, true, true, nullptr,
                                    [&](const Ref<GxFlicker>&) { ++toggles; });
        if (c.interval == 0) {
            // An interval of 0 is replaced by the step length.
            EXPECT_EQ(f->interval, 0.016);
        }
        runUntilDone(o);
        EXPECT_EQ(toggles, c.toggles) << c.interval;
        EXPECT_TRUE(o->visible());
    }
}

// 0.01 s is shorter than the 0.016 interval, so the flicker never completes. Stopping it shows the
// object, skips the completion callback and leaves no timer.
TEST_F(FlickerTest, ADurationShorterThanTheIntervalBlinksUntilStopped) {
    auto o = make<GxObject>();
    bool completed = false;
    GxFlicker::flicker(o, 0.01, 0.016, true, true, [&](const Ref<GxFlicker>&) { completed = true; });
    EXPECT_EQ(runUntilDone(o, 300), 300);
    EXPECT_TRUE(GxFlicker::isFlickering(o));
    GxTimer::manager->update();  // an odd number of toggles: hidden now
    EXPECT_FALSE(o->visible());
    GxSpriteUtil::stopFlickering(o);
    EXPECT_FALSE(GxSpriteUtil::isFlickering(o));
    EXPECT_TRUE(o->visible());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(GxTimer::manager->timers().empty());
    GxSpriteUtil::stopFlickering(make<GxObject>());  // not flickering: nothing happens
}

// A flicker already running keeps going when asked again without force. With force, the old one
// stops first, restoring visibility, and only the new timer remains.
TEST_F(FlickerTest, RestartIsForcedOnlyWhenAsked) {
    auto o = make<GxObject>();
    int first = 0, second = 0;
    GxFlicker::flicker(o, 1, 0.016, false, true, nullptr, [&](const Ref<GxFlicker>&) { ++first; });
    GxTimer::manager->update();
    EXPECT_FALSE(o->visible());
    // Without force: the running flicker goes on with its own callbacks.
    EXPECT_EQ(GxSpriteUtil::flicker(o, 5, 1, true, false, nullptr, [&](const Ref<GxFlicker>&) { ++second; }), o);
    GxTimer::manager->update();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    // With force: the old one stops (object visible) and the new one runs.
    GxFlicker::flicker(o, 0.032, 0.016, false, true, nullptr, [&](const Ref<GxFlicker>&) { ++second; });
    EXPECT_TRUE(o->visible());
    EXPECT_EQ(GxTimer::manager->timers().size(), 1u);
    // 0.032 / 0.016 gives two toggles, and end visibility false leaves the object hidden.
    runUntilDone(o);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(o->visible());
}

// Each completion starts another 0.032 s flicker until three rounds have run. runUntilDone keeps
// stepping because the new flicker is already running when the old one ends, giving 3 * 2 = 6
// steps.
TEST_F(FlickerTest, ACompletionCallbackMayFlickerTheObjectAgain) {
    auto o = make<GxObject>();
    int rounds = 0;
    std::function<void(const Ref<GxFlicker>&)> again = [&](const Ref<GxFlicker>&) {
        if (++rounds < 3) GxFlicker::flicker(o, 0.032, 0.016, true, true, again);
    };
    GxFlicker::flicker(o, 0.032, 0.016, true, true, again);
    const int steps = runUntilDone(o);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(o->visible());
    EXPECT_TRUE(GxTimer::manager->timers().empty());
}

// A flicker that ends goes back to the pool and lets go of its object, and the next flicker call
// takes that same instance.
TEST_F(FlickerTest, FinishedFlickersAreReusedAndAStateSwitchEndsTheRunningOnes) {
    auto a = make<GxObject>(), b = make<GxObject>();
    auto f = GxFlicker::flicker(a, 0.016, 0.016);
    const int pooled = GxFlicker::pooled();
    runUntilDone(a);
    EXPECT_EQ(GxFlicker::pooled(), pooled + 1);
    EXPECT_EQ(f->object, nullptr);
    EXPECT_EQ(GxFlicker::flicker(b, 10, 0.016), f);

    GxTimer::manager->onStateSwitch();  // every timer is dropped
    EXPECT_FALSE(GxFlicker::isFlickering(b));
    EXPECT_EQ(b.use_count(), 1);  // the flicker no longer holds it
    bool toggled = false;
    // No flicker runs on b now, so even without force this one starts and toggles on the first
    // step.
    GxFlicker::flicker(b, 1, 0.016, true, false, nullptr, [&](const Ref<GxFlicker>&) { toggled = true; });
    GxTimer::manager->update();
    EXPECT_TRUE(toggled);
}

// Steps of 0.5 s on a 1 s fade. fadeOut halves alpha from 0.5 to 0.25 at mid-way, ends with colour
// 0 and alpha 0, and calls back once. fadeIn starts from alpha 0 and rises to 1 while the colour
// stays as set.
TEST_F(FlickerTest, FadesAreColourTweensOnTheSprite) {
    GxG::elapsed = 0.5;
    auto s = make<GxSprite>();
    s->set_color(0x80C0FF);
    s->set_alpha(0.5);
    int done = 0;
    GxSpriteUtil::fadeOut(s, 1, true, [&](const Ref<GxTween>&) { ++done; });
    GxTween::manager->update();
    EXPECT_DOUBLE_EQ(s->alpha, 0.25);
    GxTween::manager->update();
    EXPECT_EQ(s->color, 0u);
    EXPECT_EQ(s->alpha, 0);
    EXPECT_EQ(done, 1);

    s->set_color(0x80C0FF);
    s->set_alpha(0.7);
    GxSpriteUtil::fadeIn(s, 1, true);  // from alpha 0, the colour kept
    GxTween::manager->update();
    EXPECT_DOUBLE_EQ(s->alpha, 0.5);
    EXPECT_EQ(s->color, 0x80C0FFu);
    GxTween::manager->update();
    EXPECT_EQ(s->alpha, 1);
}
