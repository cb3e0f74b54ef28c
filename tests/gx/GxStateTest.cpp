/*
 * Tests the sub-state overlay of GxState. Open and close requests take effect only at the next
 * tryUpdate. While an overlay is open it holds back the parent's update unless persistentUpdate is
 * set, and both draw unless persistentDraw is cleared. Replacing, closing and destroying either
 * run or skip close callbacks. Item appends each update and draw to the shared slog, so every test
 * compares that log with the exact order it expects. The fixture rebuilds global engine state with
 * staticSetup around each test and registers ResetCounter as an input, so input resets can be
 * counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxState.h"
#include "gx/GxSubState.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

// Shared by every Item and Sub; SetUp and step clear it, so each comparison covers a single step.
std::vector<std::string> slog;

struct Item : GxBasic {
    std::string name;
    void update() override { slog.push_back(name + " update"); }
    void draw() override { slog.push_back(name + " draw"); }
};

// create adds one Item member and counts its calls, so a test can tell a first open from a reopen.
struct Sub : GxSubState {
    std::string name;
    int created = 0;

protected:
    GX_MADE_BY_MAKE;
    explicit Sub(std::string n) : name(std::move(n)) {}

public:
    void create() override {
        ++created;
        slog.push_back(name + " create");
        auto m = make<Item>();
        m->name = name + ".m";
        add(m);
    }
};

// Only reset does anything; its count shows whether opening an overlay reset the inputs.
struct ResetCounter : IGxInput {
    int resets = 0;
    void reset() override { ++resets; }
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};

struct SubStates : ::testing::Test {
    Ref<GxState> state;
    Ref<ResetCounter> input;
    void SetUp() override {
        slog.clear();
        GxG::staticSetup();
        input = std::make_shared<ResetCounter>();
        GxG::inputs->add(input);
        state = make<GxState>();
        auto m = make<Item>();
        m->name = "parent";
        state->add(m);
    }
    // Rebuilt after each test so the registered input does not carry into the next one.
    void TearDown() override { GxG::staticSetup(); }
    void step() {
        slog.clear();
        // Clearing first leaves only this step's entries in the log.
        state->tryUpdate();
    }
};

} // namespace

TEST_F(SubStates, OpenAppliesAtNextUpdateAndBlocksParent) {
    auto a = make<Sub>("a");
    state->openSubState(a);
    // The request is only stored: subState stays null until the next step.
    EXPECT_EQ(state->subState, nullptr);
    step();
    EXPECT_EQ(slog, (std::vector<std::string>{"parent update", "a create"})) << "not updated in the opening step";
    // Opening the overlay resets each registered input once.
    EXPECT_EQ(input->resets, 1);
    step();
    EXPECT_EQ(slog, (std::vector<std::string>{"a.m update"})) << "the parent waits while the overlay is open";

    slog.clear();
    state->draw();
    EXPECT_EQ(slog, (std::vector<std::string>{"parent draw", "a.m draw"}));
    state->persistentDraw = false;
    slog.clear();
    state->draw();
    // With persistentDraw cleared, only the overlay draws.
    EXPECT_EQ(slog, (std::vector<std::string>{"a.m draw"}));

    state->persistentUpdate = true;
    step();
    EXPECT_EQ(slog, (std::vector<std::string>{"parent update", "a.m update"}));
}

TEST_F(SubStates, CloseReplaceAndCallbacks) {
    auto a = make<Sub>("a"), b = make<Sub>("b");
    int closed = 0;
    a->closeCallback = [&] { ++closed; };
    state->openSubState(a);
    step();
    state->openSubState(b);
    step();
    // Opening b while a is open closes a and fires its callback once.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(a->exists()) << "replaced overlays are destroyed";
    EXPECT_EQ(state->subState, b);

    a->close();  // not the current overlay: nothing happens
    // Closing an overlay that is not current requests no reset.
    EXPECT_FALSE(gx::TestAccess::subStateResetRequested(*state));
    b->close();
    step();
    EXPECT_EQ(state->subState, nullptr);
    EXPECT_TRUE(slog.empty()) << "the overlay was still open when the step began";
    step();
    EXPECT_EQ(slog, (std::vector<std::string>{"parent update"}));

    // Open then close in one step still opens.
    auto c = make<Sub>("c");
    state->openSubState(c);
    state->closeSubState();
    step();
    EXPECT_EQ(state->subState, c);

    // Destroying the parent destroys the overlay without its callback.
    int cClosed = 0;
    c->closeCallback = [&] { ++cClosed; };
    state->destroy();
    EXPECT_FALSE(c->exists());
    EXPECT_EQ(cClosed, 0);
}

TEST_F(SubStates, ACloseCallbackMayDropItself) {
    // The callback reads a value it holds after dropping itself: a callback
    // freed while it runs shows under the address sanitizer.
    auto a = make<Sub>("a");
    auto held = std::make_shared<int>(1);
    int closed = 0;
    // held is captured by value, so its use count shows whether the callback's copy was freed.
    a->closeCallback = [&, held] {
        a->closeCallback = nullptr;
        closed += *held;
    };
    state->openSubState(a);
    step();
    a->close();
    step();
    EXPECT_EQ(closed, 1);
    // A count back at 1 means the cleared callback released its copy of held.
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(SubStates, KeptOverlayIsNotCreatedAgain) {
    state->destroySubStates = false;
    state->persistentUpdate = true;
    auto a = make<Sub>("a");
    state->openSubState(a);
    step();
    state->closeSubState();
    step();
    EXPECT_TRUE(a->exists());
    state->openSubState(a);
    step();
    EXPECT_EQ(a->created, 1);
    EXPECT_EQ(a->length, 1) << "members kept";
    EXPECT_EQ(input->resets, 0) << "a persistently updating parent keeps the inputs";
}

TEST_F(SubStates, BackgroundColours) {
    auto a = make<Sub>("a");
    a->set_bgColor(0x80ff0000u);
    EXPECT_EQ(a->get_bgColor(), 0x80ff0000u);
    EXPECT_EQ(make<GxSubState>(0x11223344u)->get_bgColor(), 0x11223344u);
    EXPECT_EQ(state->get_bgColor(), 0xff000000u) << "opaque black without a camera";
}
