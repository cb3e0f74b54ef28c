/*
 * Tests the plugin, input, VCR, log and debugger front ends on their own. It covers plugin
 * registration and flag handling, one input device per class, pause and resume, log line prefixes,
 * trace redirection and the debugger's defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "gx/GxG.h"
#include "gx/plugin/PathManager.h"
#include "gx/plugin/TimerManager.h"
#include "gx/plugin/TweenManager.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "support/ReportLines.h"
#include "gx/system/frontEnds/PluginFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "gx/tweens/GxTween.h"
#include "gx/util/GxPath.h"
#include "gx/util/GxTimer.h"
#include "gx/util/GxTrace.h"

using namespace gx;

namespace {
// Counts each call, so a test can see which plugin hooks the front end skips.
struct CountingPlugin : GxPlugin {
    int updates = 0, draws = 0, switches = 0;
    void update() override { ++updates; }
    void draw() override { ++draws; }
    void onStateSwitch() override { ++switches; }
};
struct OtherPlugin : CountingPlugin {};
struct Device : IGxInput {
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void destroy() override {}
};
struct OtherDevice : Device {};
} // namespace

TEST(PluginFrontEnd, ManagersRegistrationAndFlags) {
    PluginFrontEnd p;
    // A new front end starts with the path, timer and tween managers in that order.
    ASSERT_EQ(p.list.size(), 3u);
    EXPECT_EQ(p.list[0], GxPath::manager);
    EXPECT_EQ(p.list[1], GxTimer::manager);
    EXPECT_EQ(p.list[2], GxTween::manager);
    auto second = make<TweenManager>();
    // Adding a second manager of a listed class returns it but leaves the list at three, and get
    // still finds the first.
    EXPECT_EQ(p.add(second), second);
    EXPECT_EQ(p.list.size(), 3u);
    EXPECT_EQ(p.get<TweenManager>(), GxTween::manager);

    auto inactive = make<CountingPlugin>();
    auto invisible = make<OtherPlugin>();
    p.list = {inactive, invisible};
    inactive->set_active(false);
    invisible->set_visible(false);
    p.update();
    p.draw();
    p.onStateSwitch();
    // Updates add 1 and draws add 10: the inactive plugin is drawn but not updated, the invisible
    // one updated but not drawn.
    EXPECT_EQ(inactive->updates + inactive->draws * 10, 10);
    EXPECT_EQ(invisible->updates + invisible->draws * 10, 1);
    invisible->set_exists(false);
    p.onStateSwitch();
    // onStateSwitch skips a plugin that no longer exists, so only the first call counted.
    EXPECT_EQ(invisible->switches, 1);
    EXPECT_EQ(p.get<CountingPlugin>(), inactive) << "subclasses count";
    // Both listed plugins match GxPlugin and the first call removes them all, so the second finds
    // none.
    EXPECT_TRUE(p.removeType<GxPlugin>());
    EXPECT_FALSE(p.removeType<GxPlugin>());
}

TEST(InputFrontEnd, OnePerClassAndReplaceInPlace) {
    InputFrontEnd in;
    auto a = std::make_shared<Device>(), a2 = std::make_shared<Device>();
    auto b = std::make_shared<OtherDevice>();
    in.add(a);
    in.add(b);
    // A second device of an already listed class keeps the list at two entries.
    EXPECT_EQ(in.add(a2), a2);
    EXPECT_EQ(in.list.size(), 2u);
    EXPECT_EQ(in.replace(a, a2), a2);
    EXPECT_EQ(in.list[0], a2) << "keeps its place";
    // Here replace finds nothing to replace and returns nullptr.
    EXPECT_EQ(in.replace(a, b), nullptr);
}

TEST(VCRFrontEnd, PauseResume) {
    VCRFrontEnd v;
    v.pause();
    v.pause();
    v.resume();
    // Pauses do not stack: one resume undoes two pauses.
    EXPECT_FALSE(v.paused);
}

TEST(LogFrontEnd, LinesReachTheReportChannelWithTheirKind) {
    testsupport::ReportLines report;
    LogFrontEnd log;
    log.add("a");
    log.notice("b");
    log.warn("c");
    log.error("d");
    // Each kind gets its own prefix after the Log tag.
    EXPECT_EQ(report.lines, (std::vector<std::string>{"[Log] a", "[Log] Notice: b", "[Log] Warning: c",
                                                      "[Log] Error: d"}));
}

TEST(LogFrontEnd, RedirectedTracesAreDiscarded) {
    std::vector<std::string> seen;
    GxTrace::function = [&](const std::string& d, const GxTraceInfo*) { seen.push_back(d); };
    {
        LogFrontEnd log;
        log.warn("x");
        log.set_redirectTraces(true);
        GxTrace::trace("hidden");
        // While redirectTraces is on, traces never reach GxTrace::function.
        log.set_redirectTraces(false);
        GxTrace::trace("shown");
    }
    EXPECT_EQ(seen, std::vector<std::string>{"shown"});
    // The trace handler is global, so it is set back for later tests.
    GxTrace::function = &GxTrace::standard;

    DebuggerFrontEnd d;
    int dispatched = 0;
    d.drawDebugChanged->add([&] { ++dispatched; });
    EXPECT_EQ(d.precision, 3);
    // set_drawDebug returns the new value and, as shown here, does not dispatch drawDebugChanged.
    EXPECT_TRUE(d.set_drawDebug(true));
    EXPECT_TRUE(d.drawDebug());
    EXPECT_EQ(dispatched, 0);
}
