/*
 * Checks the variable tween, which reads numeric fields of a GxFields object at its first update
 * and moves them to given end values, writing each through the field's setter. Target logs every
 * setter call, so tests can count writes and see their order, and values() builds the end-value
 * object. Timing follows the fixture's 0.016-second steps. The last test runs whole game frames to
 * check that timers and tweens advance before the state's own update and that switching state
 * drops pending tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxState.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxFields.h"
#include "gx/util/GxTimer.h"
#include "support/GameHarness.h"
#include "support/TweenFixture.h"

using namespace gx;

namespace {

// A target whose setters log every write.
class Target : public GxFields {
public:
    double x = 20;
    double y = 0;
    std::string name = "santa";
    std::vector<std::string> writes;

    double get_x() const { return x; }
    double set_x(double v) {
        writes.push_back("x=" + std::to_string(v));
        return x = v;
    }
    double get_y() const { return y; }
    double set_y(double v) {
        writes.push_back("y=" + std::to_string(v));
        return y = v;
    }
    // Exposes x and y through the logging getters and setters and name as a plain member; the
    // table is built once and shared by every Target.
    const GxPropertyTable& fieldTable() const override {
        static const GxPropertyTable table = GxPropertyTable()
                                                 .property<Target, double, double>("x", &Target::get_x, &Target::set_x)
                                                 .property<Target, double, double>("y", &Target::get_y, &Target::set_y)
                                                 .member(&Target::name, "name");
        return table;
    }
};

// Wraps the pairs in a Dynamic object, the container the tween accepts for its end values.
Dynamic values(std::initializer_list<std::pair<const char*, Dynamic>> fields) {
    Dynamic o = Dynamic::object();
    for (const auto& f : fields) o.set(f.first, f.second);
    return o;
}

class VarTweenTest : public testsupport::TweenFixture {};

} // namespace

TEST_F(VarTweenTest, MovesAFieldThroughItsSetterToTheEndValue) {
    auto t = std::make_shared<Target>();
    GxTween::tween(t, values({{"x", 100.0}}), 1);
    steps(31);  // 0.496 s
    EXPECT_NEAR(t->x, 20 + 80 * 0.496, 1e-9);
    steps(32);  // 1.008 s: the run ends on exactly the end value
    EXPECT_EQ(t->x, 100);
    // One write per update: 31 plus 32 steps make 63.
    EXPECT_EQ(t->writes.size(), 63u);
    EXPECT_TRUE(GxTween::manager->tweens().empty());
}

TEST_F(VarTweenTest, CapturesAtTheFirstMoveAndWritesFieldsInReverseOrder) {
    auto t = std::make_shared<Target>();
    auto tw = GxTween::tween(t, values({{"x", 40.0}, {"y", 10.0}}), 1);
    t->x = 30;  // changed before the first step: the run starts from here
    steps(1);
    ASSERT_EQ(t->writes.size(), 2u);
    // Fields are written in the reverse of the order given, y before x, while vars() keeps the
    // given order.
    EXPECT_EQ(t->writes[0].substr(0, 2), "y=");
    EXPECT_EQ(t->writes[1].substr(0, 2), "x=");
    EXPECT_NEAR(t->x, 30 + 10 * 0.016, 1e-12);
    EXPECT_EQ(tw->vars(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(VarTweenTest, BackwardAndLoopingRunsReuseTheCapturedValues) {
    auto t = std::make_shared<Target>();
    TweenOptions back;
    back.type = GxTween::ONESHOT | GxTween::BACKWARD;
    // A 0.1-second backward run covers 0.16 of the range per step, so the first write is 100 −
    // 80·0.16 and the seventh step, past 0.1 s, lands on 20.
    GxTween::tween(t, values({{"x", 100.0}}), 0.1, back);
    steps(1);
    EXPECT_NEAR(t->x, 100 - 80 * 0.16, 1e-9);  // near the end value first
    steps(6);
    EXPECT_EQ(t->x, 20);                       // ends on the captured start

    TweenOptions loop;
    loop.type = GxTween::LOOPING;
    // The loop captures x = 20 as its start; seven steps pass 0.1 s and end exactly on 50, and the
    // eighth is 0.16 into the next run from 20.
    GxTween::tween(t, values({{"x", 50.0}}), 0.1, loop);
    steps(7);
    EXPECT_EQ(t->x, 50);
    t->x = -5;  // ignored: every run goes between the captured values
    steps(1);
    EXPECT_NEAR(t->x, 20 + 30 * 0.16, 1e-9);
}

TEST_F(VarTweenTest, StartDelayHoldsEveryWriteUntilTheStepAfterTheDelay) {
    auto t = std::make_shared<Target>();
    TweenOptions o;
    o.startDelay = 1;
    GxTween::tween(t, values({{"x", 100.0}}), 1, o);
    steps(63);  // 1.008 s: the clock passed 1 s in this step
    EXPECT_TRUE(t->writes.empty());
    steps(1);
    ASSERT_EQ(t->writes.size(), 1u);
    // The step that crosses the delay writes nothing; the next writes with 64·0.016 − 1 = 0.024 s
    // of run time, so progress counts from the end of the delay.
    EXPECT_NEAR(t->x, 20 + 80 * (64 * 0.016 - 1), 1e-9);
}

TEST_F(VarTweenTest, BadTargetsAndValuesFailAtTheFirstMoveWithTheirTexts) {
    struct Case { Dynamic values; const char* text; };
    const Case cases[] = {
        {Dynamic(5), "Unsupported properties container - use an object containing key/value pairs."},
        {Dynamic(), "Unsupported properties container - use an object containing key/value pairs."},
        {values({{"z", 1.0}}), "The Object does not have the property \"z\", or it is not accessible."},
        {values({{"name", 1.0}}), "The property \"name\" is not numeric."},
    };
    for (const auto& c : cases) {
        auto t = std::make_shared<Target>();
        auto tw = GxTween::tween(t, c.values, 1);  // nothing is read when made
        try {
            steps(1);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_TRUE(t->writes.empty());
        // Clearing removes the failed tween so it cannot throw again during the next case.
        GxTween::manager->clear();
    }
}

TEST_F(VarTweenTest, AFailedCaptureNeverRunsHalfCaptured) {
    auto t = std::make_shared<Target>();
    // x can be read but "missing" cannot; the failure discards x as well, so vars() stays empty,
    // the next step tries the whole capture again and fails again, and no write is ever made.
    auto tw = GxTween::tween(t, values({{"x", 100.0}, {"missing", 1.0}}), 1);
    EXPECT_THROW(steps(1), Error);
    EXPECT_TRUE(tw->vars().empty());
    EXPECT_THROW(steps(1), Error);
    EXPECT_TRUE(t->writes.empty());
}

namespace {
// Filled by the callbacks and OrderState::update; cleared at the start of the test that reads it.
std::vector<std::string> gLog;

class OrderState : public GxState {
public:
    Ref<Target> target = std::make_shared<Target>();
    // The tween and the timer each last 0.016 s, and the first frame completes both.
    void create() override {
        TweenOptions o;
        o.complete = [](const Ref<GxTween>&) { gLog.push_back("tween"); };
        GxTween::tween(target, values({{"x", 0.0}}), 0.016, o);
        GxTimer::create(0.016, [](const Ref<GxTimer>&) { gLog.push_back("timer"); });
    }
    // Logs before the base update, so the entry shows when the state's turn came relative to the
    // timer and tween callbacks.
    void update() override {
        gLog.push_back("state");
        GxState::update();
    }
};
} // namespace

TEST(TweenFrameLoop, TimersThenTweensAdvanceBeforeTheStateAndSwitchesDropThem) {
    gLog.clear();
    test::GameHarness h(classOf<OrderState>());
    h.frames(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"timer", "tween", "state"}));
    auto s = h.stateAs<OrderState>();
    EXPECT_EQ(s->target->x, 0);

    TweenOptions o;
    o.complete = [](const Ref<GxTween>&) { gLog.push_back("late"); };
    GxTween::tween(s->target, values({{"x", 50.0}}), 10, o);
    // A 10-second tween is still running at the switch; two frames later the manager is empty and
    // no "late" entry follows the last "state".
    GxG::switchState(make<GxState>());
    h.frames(2);
    EXPECT_TRUE(GxTween::manager->tweens().empty());
    EXPECT_EQ(gLog.back(), "state");
}
