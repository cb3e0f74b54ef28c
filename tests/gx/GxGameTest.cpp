#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxObject.h"
#include "gx/GxState.h"
#include "gx/plugin/GxPlugin.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/system/frontEnds/PluginFrontEnd.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "gx/util/GxRect.h"
#include "platform/events/FocusEvent.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {

std::vector<std::string> hookLog;

struct CountingState : GxState {
protected:
    GX_MADE_BY_MAKE;
    CountingState() = default;

public:
    int updates = 0, draws = 0, created = 0, focus = 0, focusLost = 0;
    std::vector<double> elapsed;
    void create() override {
        ++created;
        hookLog.push_back("create");
    }
    void update() override {
        ++updates;
        elapsed.push_back(GxG::elapsed);
        hookLog.push_back("state");
        GxState::update();
    }
    void draw() override {
        ++draws;
        hookLog.push_back("state draw");
        GxState::draw();
    }
    void onFocus() override { ++focus; }
    void onFocusLost() override { ++focusLost; }
    void onResize(int w, int h) override { hookLog.push_back("state resize"); }
};

struct LogInput : IGxInput {
    explicit LogInput(std::string n) : name(std::move(n)) {}
    std::string name;
    int resets = 0;
    void reset() override { ++resets; }
    void update() override { hookLog.push_back(name); }
    void onFocus() override { hookLog.push_back(name + " focus"); }
    void onFocusLost() override { hookLog.push_back(name + " focusLost"); }
    void destroy() override {}
};

struct LogPlugin : GxPlugin {
    explicit LogPlugin(std::string n) : name(std::move(n)) {}
    std::string name;
    void update() override { hookLog.push_back(name); }
    void draw() override { hookLog.push_back(name + " draw"); }
    void onResize(int, int) override { hookLog.push_back(name + " resize"); }
};

struct LogCamera : GxCamera {
    void update() override { hookLog.push_back("camera"); }
};

void logSignal(const Ref<GxSignal0>& s, const std::string& name) {
    s->add([name] { hookLog.push_back(name); });
}

struct GameLoop : ::testing::Test {
    void SetUp() override { hookLog.clear(); }
};

} // namespace

// The accumulator starts at one step, is capped at int(2000 / draw rate) - 1
// and runs a step only while it is strictly greater than one step.
TEST_F(GameLoop, AccumulatorCapAndStrictRule) {
    struct Case {
        int update, draw;
        std::vector<int> frameMs, steps;
    };
    const Case cases[] = {
        {60, 60, {17, 17, 17}, {1, 1, 1}},
        {60, 60, {100, 100}, {1, 1}},          // a late frame slows game time, no extra steps
        {60, 60, {0, 0, 1}, {0, 0, 1}},        // 16 is not greater than 16; 17 is
        {60, 60, {8, 8, 8, 8}, {1, 0, 1, 0}},  // 24 -> 8 -> 16 -> 24
        {30, 30, {17, 17, 17, 17}, {1, 1, 0, 1}},
        {60, 20, {100, 10}, {6, 0}},           // cap 99: six 16 ms steps, 3 left
    };
    for (const auto& c : cases) {
        test::GameHarness h(classOf<CountingState>(), {640, 480, 1.0, c.update, c.draw});
        auto s = h.stateAs<CountingState>();
        for (size_t i = 0; i < c.frameMs.size(); ++i) {
            int before = s->updates, drawsBefore = s->draws;
            h.frames(1, c.frameMs[i]);
            EXPECT_EQ(s->updates - before, c.steps[i]) << c.update << "/" << c.draw << " frame " << i;
            EXPECT_EQ(s->draws - drawsBefore, 1) << "every frame draws once";
        }
    }
}

TEST_F(GameLoop, StepLengthAndGameTime) {
    test::GameHarness h(classOf<CountingState>());
    EXPECT_EQ(GxG::updateFramerate(), 62);  // 16 ms steps
    auto s = h.stateAs<CountingState>();
    h.frames(1);
    GxG::timeScale = 0.5;
    h.frames(1);
    ASSERT_EQ(s->elapsed.size(), 2u);
    EXPECT_DOUBLE_EQ(s->elapsed[0], 0.016);
    EXPECT_DOUBLE_EQ(s->elapsed[1], 0.008);

    // Without fixed steps every frame is one step of the frame's own time, capped.
    GxG::fixedTimestep = false;
    GxG::timeScale = 1;
    h.frames(1, 40);
    h.frames(1, 250);
    h.frames(1, 0);
    ASSERT_EQ(s->elapsed.size(), 5u);
    EXPECT_DOUBLE_EQ(s->elapsed[2], 0.04);
    EXPECT_DOUBLE_EQ(s->elapsed[3], 0.1);
    EXPECT_DOUBLE_EQ(s->elapsed[4], 0.0);

    // The time owed is capped at 32 ms (two draw frames less 1 ms): a 100 ms
    // frame runs one step and keeps 16 ms, so a 1 ms frame then runs one more.
    GxG::fixedTimestep = true;
    h.frames(1, 100);
    EXPECT_EQ(s->elapsed.size(), 6u);
    h.frames(1, 1);
    EXPECT_EQ(s->elapsed.size(), 7u);
}

TEST_F(GameLoop, RatesThatCouldNeverStepAreRefused) {
    struct Case {
        int update, draw;
    };
    const Case bad[] = {{0, 60}, {-60, 60}, {1001, 60}, {60, 0}, {60, -1}};
    for (const auto& c : bad) {
        GxG::staticSetup();
        EXPECT_THROW(std::make_shared<GxGame>(640, 480, classOf<GxState>(), 1.0, c.update, c.draw, true), Error)
            << c.update << "/" << c.draw;
    }
    // A cap that would equal one step (31 updates at 60 draws: 32 and 32) still steps.
    test::GameHarness h(classOf<CountingState>(), {640, 480, 1.0, 31, 60});
    h.frames(4);
    EXPECT_EQ(h.stateAs<CountingState>()->updates, 2);  // 32 ms steps from 17 ms frames
}

TEST_F(GameLoop, StartUpOrder) {
    test::GameHarness h(classOf<CountingState>(), {}, [] {
        logSignal(GxG::signals->gameReset, "gameReset");
        logSignal(GxG::signals->stateSwitched, "stateSwitched");
        logSignal(GxG::signals->gameStarted, "gameStarted");
    });
    EXPECT_EQ(hookLog, (std::vector<std::string>{"gameReset", "stateSwitched", "create", "gameStarted"}));
    EXPECT_EQ(GxG::worldBounds->x, -10);
    EXPECT_EQ(GxG::worldBounds->width, 660);
    EXPECT_EQ(GxG::worldBounds->height, 500);
}

TEST_F(GameLoop, StepAndDrawOrder) {
    test::GameHarness h(classOf<CountingState>());
    const char* inputNames[] = {"keys", "mouse", "touches", "gamepads"};
    for (int i = 0; i < 4; ++i) GxG::inputs->list[static_cast<size_t>(i)] = std::make_shared<LogInput>(inputNames[i]);
    GxG::plugins->list = {make<LogPlugin>("paths"), make<LogPlugin>("timers"), make<LogPlugin>("tweens")};
    GxG::cameras->list.push_back(make<LogCamera>());
    logSignal(GxG::signals->preUpdate, "preUpdate");
    logSignal(GxG::signals->postUpdate, "postUpdate");
    logSignal(GxG::signals->preDraw, "preDraw");
    logSignal(GxG::signals->postDraw, "postDraw");
    hookLog.clear();
    h.frames(1);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"preUpdate", "keys", "mouse", "touches", "gamepads", "paths", "timers",
                                                 "tweens", "state", "camera", "postUpdate", "preDraw", "paths draw",
                                                 "timers draw", "tweens draw", "state draw", "postDraw"}));
}

TEST_F(GameLoop, DeferredSwitchAndReset) {
    test::GameHarness h(classOf<CountingState>());
    auto first = h.stateAs<CountingState>();
    auto next = make<CountingState>();
    GxG::switchState(next);
    EXPECT_EQ(h.state(), first) << "nothing changes before the next step";
    h.frames(1);
    EXPECT_EQ(h.state(), next);
    EXPECT_FALSE(first->exists()) << "the old state is destroyed";
    EXPECT_EQ(next->created, 1);
    EXPECT_EQ(next->updates, 1) << "the new state updates in the step that switched to it";

    // A switch waits while the current state is inactive.
    auto third = make<CountingState>();
    next->set_active(false);
    GxG::switchState(third);
    h.frames(3);
    EXPECT_EQ(h.state(), next);
    next->set_active(true);
    h.frames(1);
    EXPECT_EQ(h.state(), third);

    // A game reset makes a new instance of the initial state and signals again.
    int started = 0;
    GxG::signals->gameStarted->add([&] { ++started; });
    GxG::timeScale = 3;
    GxG::resetGame();
    h.frames(1);
    auto fresh = h.stateAs<CountingState>();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, third);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(GxG::timeScale, 1);

    // resetState makes a new instance of the current state's class.
    GxG::resetState();
    h.frames(1);
    EXPECT_NE(h.stateAs<CountingState>(), fresh);
    EXPECT_TRUE(h.stateAs<CountingState>());
}

TEST_F(GameLoop, ReplayPauseHoldsFramesButNotSwitches) {
    test::GameHarness h(classOf<CountingState>());
    auto s = h.stateAs<CountingState>();
    GxG::vcr->pause();
    h.frames(2);
    EXPECT_EQ(s->updates, 0);
    EXPECT_EQ(s->draws, 0);
    GxG::vcr->stepRequested = true;
    h.frames(1);
    EXPECT_EQ(s->updates, 1);
    EXPECT_FALSE(GxG::vcr->stepRequested);
    auto next = make<CountingState>();
    GxG::switchState(next);
    h.frames(1);
    EXPECT_EQ(h.state(), next);
}

namespace {
void sendFocus(const std::string& type) {
    platform::FocusEvent e(type);
    platform::Lib::stage()->dispatchEvent(e);
}
} // namespace

TEST_F(GameLoop, FocusPausesAndResumes) {
    test::GameHarness h(classOf<CountingState>());
    auto s = h.stateAs<CountingState>();
    int gained = 0, lost = 0;
    GxG::signals->focusGained->add([&] { ++gained; });
    GxG::signals->focusLost->add([&] { ++lost; });
    h.frames(1);  // the platform's focus gain at start is ignored
    EXPECT_EQ(gained, 0);
    EXPECT_EQ(s->updates, 1);

    sendFocus(platform::FocusEvent::FOCUS_OUT);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(platform::Lib::stage()->frameRate(), 10);
    h.frames(3);
    EXPECT_EQ(s->updates, 1);
    EXPECT_EQ(s->draws, 1);
    sendFocus(platform::FocusEvent::FOCUS_IN);
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(platform::Lib::stage()->frameRate(), 60);
    h.frames(1);
    EXPECT_EQ(s->updates, 2);

    // Without autoPause the state's hooks are told and the loop keeps running.
    GxG::autoPause = false;
    sendFocus(platform::FocusEvent::FOCUS_OUT);
    h.frames(1);
    sendFocus(platform::FocusEvent::FOCUS_IN);
    EXPECT_EQ(s->focusLost, 1);
    EXPECT_EQ(s->focus, 1);
    EXPECT_EQ(s->updates, 3);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(gained, 2);
}

// A focus loss that comes before the platform's first focus gain must not
// leave the game paused until a second gain.
TEST_F(GameLoop, FocusLossBeforeFirstGainDoesNotStall) {
    test::GameHarness h(classOf<CountingState>());
    auto s = h.stateAs<CountingState>();
    sendFocus(platform::FocusEvent::FOCUS_OUT);
    h.frames(3);  // the first frame brings the platform's first focus gain
    EXPECT_EQ(s->updates, 3);
    EXPECT_EQ(platform::Lib::stage()->frameRate(), 60) << "the paused frame rate is lifted";
}

TEST_F(GameLoop, ResizeReachesStatePluginsSignalInOrder) {
    test::GameHarness h(classOf<CountingState>());
    GxG::plugins->list = {make<LogPlugin>("paths")};
    std::vector<int> size;
    GxG::signals->gameResized->add([&](int w, int h2) {
        hookLog.push_back("signal");
        size = {w, h2};
    });
    hookLog.clear();
    platform::Lib::stage()->setSize(800, 600);  // sends the resize event
    EXPECT_EQ(hookLog, (std::vector<std::string>{"state resize", "paths resize", "signal"}));
    EXPECT_EQ(size, (std::vector<int>{800, 600}));
}

namespace {

// A state whose create fails part-way, after it has added a member.
struct FailingCreateState : GxState {
protected:
    GX_MADE_BY_MAKE;
    explicit FailingCreateState(std::string why) : why(std::move(why)) {}

public:
    std::string why;
    void create() override {
        GxState::create();
        add(make<GxObject>());
        throw gx::Error(why);
    }
};

} // namespace

// A state that fails to create is replaced by the one the hook answers, in
// the same step, after the failed one is destroyed; without a hook, or when
// the hook answers nothing, the error leaves the frame as before. The
// replacement is tried once: when it fails as well, its error leaves too and
// the hook is not asked again.
TEST_F(GameLoop, AStateThatFailsToCreateGivesWayToTheHooksAnswer) {
    test::GameHarness h(classOf<CountingState>());
    auto first = h.stateAs<CountingState>();

    std::vector<std::string> asked;
    Ref<GxState> instead;
    h.game->onStateCreateFailed = [&](const Ref<GxState>& failed, const std::exception& e) {
        asked.push_back(std::string(e.what()) + (failed ? "" : " (no state)"));
        return instead;
    };

    instead = make<CountingState>();
    auto broken = make<FailingCreateState>("no picture");
    GxG::switchState(broken);
    h.frames(1);
    EXPECT_EQ(asked, std::vector<std::string>{"no picture"});
    EXPECT_EQ(h.state(), instead);
    EXPECT_EQ(gx::cast<CountingState>(instead)->created, 1);
    EXPECT_EQ(gx::cast<CountingState>(instead)->updates, 1) << "it runs in the step of the switch";
    EXPECT_FALSE(broken->exists());
    EXPECT_FALSE(first->exists());
    // The switch is settled: the next steps keep the replacement.
    h.frames(2);
    EXPECT_EQ(h.state(), instead);

    // The replacement fails too: its error goes on, the hook is asked once.
    asked.clear();
    instead = make<FailingCreateState>("no title either");
    GxG::switchState(make<FailingCreateState>("no map"));
    try {
        h.frames(1);
        ADD_FAILURE() << "the second failure must leave the frame";
    } catch (const gx::Error& e) {
        EXPECT_STREQ(e.what(), "no title either");
    }
    EXPECT_EQ(asked, std::vector<std::string>{"no map"});

    // No answer: the first error goes on.
    asked.clear();
    instead = nullptr;
    GxG::switchState(make<FailingCreateState>("no level"));
    EXPECT_THROW(h.frames(1), gx::Error);
    EXPECT_EQ(asked, std::vector<std::string>{"no level"});
}
