/*
 * Checks Sprite's display list: child order, moving children between containers, refusing bad
 * requests, and parent links that do not keep the parent alive. It also covers event dispatch by
 * priority and by bubbling, stage entry and exit events, and coordinate conversion through nested
 * transforms. The stage test must call Lib::init before Lib::current() and Lib::shutdown at its
 * end.
 */
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/app/Lib.h"
#include "platform/system/PlatformError.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {
// Containers take children as shared pointers, so each sprite is made shared; the name labels the
// log entries in the event tests.
std::shared_ptr<Sprite> sprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}
} // namespace

TEST(DisplayList, ChildOrderAndReparenting) {
    auto root = sprite("root"), other = sprite("other");
    auto a = sprite("a"), b = sprite("b"), c = sprite("c");
    root->addChild(a);
    root->addChild(b);
    // Inserting at 0 puts c at the bottom and shifts the others up, giving the order c, a, b.
    root->addChildAt(c, 0);
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildIndex(c), 0);
    EXPECT_EQ(root->getChildIndex(a), 1);
    EXPECT_EQ(root->getChildIndex(b), 2);
    // Re-adding moves to the top without duplicating.
    root->addChild(c);
    EXPECT_EQ(root->numChildren(), 3);
    // c moves from index 0 to the top index 2, so the order becomes a, b, c and the count stays at
    // 3.
    EXPECT_EQ(root->getChildIndex(c), 2);
    // Adding to another container takes it from the first.
    other->addChild(a);
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(a->parent(), other);
    root->removeChild(b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 1);
}

// Each refused request throws and leaves the counts and parents as they were. Index 2 is past the
// end of a container that holds one child, and -1 is refused too.
TEST(DisplayList, BadRequestsThrowAndChangeNothing) {
    auto root = sprite("root"), child = sprite("child"), stranger = sprite("x");
    root->addChild(child);
    EXPECT_THROW(root->getChildIndex(stranger), platform::Error);
    EXPECT_THROW(root->removeChild(stranger), platform::Error);
    EXPECT_THROW(root->addChildAt(stranger, 2), platform::Error);
    EXPECT_THROW(root->addChildAt(stranger, -1), platform::Error);
    // child already sits under root, so adding root to child would make root its own ancestor.
    EXPECT_THROW(child->addChild(root), platform::Error);   // a cycle
    EXPECT_THROW(root->addChild(root), platform::Error);
    EXPECT_THROW(root->addChild(nullptr), platform::Error);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(stranger->parent(), nullptr);
    EXPECT_EQ(root->parent(), nullptr);
}

// The child's parent link does not own the parent: once root's scope ends the sprite is freed, and
// parent() returns null.
TEST(DisplayList, ParentIsWeak) {
    std::weak_ptr<Sprite> weakRoot;
    auto child = sprite("child");
    {
        auto root = sprite("root");
        root->addChild(child);
        weakRoot = root;
    }
    EXPECT_TRUE(weakRoot.expired());
    EXPECT_EQ(child->parent(), nullptr);
}

// Listeners run by descending priority, so 5 runs first, then those added without a priority in
// the order they were added, then -1.
TEST(Events, PriorityThenOrderAddedAndRemovalDuringDispatch) {
    Sprite s;
    std::vector<std::string> log;
    ListenerId second = 0;
    s.addEventListener("x", [&](Event&) { log.push_back("low"); }, false, -1);
    s.addEventListener("x", [&](Event& e) {
        log.push_back("first");
        s.removeEventListener("x", second);
        // Added during dispatch: not called in this dispatch.
        s.addEventListener("x", [&](Event&) { log.push_back("late"); });
    });
    second = s.addEventListener("x", [&](Event&) { log.push_back("second"); });
    s.addEventListener("x", [&](Event&) { log.push_back("high"); }, false, 5);
    s.addEventListener("y", [&](Event&) { log.push_back("other type"); });
    Event e("x");
    s.dispatchEvent(e);
    // "second" was removed by "first" during this same dispatch and so never runs. "late" was
    // added during the dispatch and waits for the next one. The event's target is the sprite that
    // dispatched it.
    EXPECT_EQ(log, (std::vector<std::string>{"high", "first", "low"}));
    EXPECT_EQ(e.target, &s);
    log.clear();
    s.dispatchEvent(e);
    // "first" adds one more "late" on every dispatch, but only the copy added in the earlier
    // dispatch runs now, so the log shows a single "late".
    EXPECT_EQ(log, (std::vector<std::string>{"high", "first", "late", "low"}));
}

// An event made without the bubbles flag reaches only the target's listeners. With the flag set it
// climbs from leaf to mid to root.
TEST(Events, BubblingReachesAncestorsUntilStopped) {
    auto root = sprite("root"), mid = sprite("mid"), leaf = sprite("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> log;
    for (auto& s : {root, mid, leaf})
        s->addEventListener("click", [&log, n = s->name](Event&) { log.push_back(n); });
    Event flat("click");
    leaf->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));
    log.clear();
    Event up("click", true);
    leaf->dispatchEvent(up);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid", "root"}));
    log.clear();
    mid->addEventListener("click", [](Event& e) { e.stopPropagation(); });
    Event stopped("click", true);
    // mid's listener that logs its name was added first, so it still runs. stopPropagation then
    // keeps the event from reaching root, and dispatchEvent returns false.
    EXPECT_FALSE(leaf->dispatchEvent(stopped));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid"}));
}

// Stage events fire only when a subtree joins or leaves the stage. Each sprite gets one event, the
// parent before the child. stage() is already set inside the added listener and is null again
// after removal.
TEST(DisplayList, StageEntryReachesWholeSubtreeOnce) {
    Lib::init(nullptr, 640, 480, 60, 0, 0, "t", false);
    auto branch = sprite("branch"), leaf = sprite("leaf");
    branch->addChild(leaf);
    std::vector<std::string> log;
    for (auto& s : {branch, leaf}) {
        // Raw pointers: a listener holding its own object would keep it alive.
        Sprite* raw = s.get();
        s->addEventListener(Event::ADDED_TO_STAGE, [&log, raw](Event&) {
            log.push_back("+" + raw->name);
            EXPECT_NE(raw->stage(), nullptr); // already on stage inside the listener
        });
        s->addEventListener(Event::REMOVED_FROM_STAGE, [&log, raw](Event&) { log.push_back("-" + raw->name); });
    }
    auto holder = sprite("holder");
    holder->addChild(branch); // not on stage yet: nothing
    EXPECT_TRUE(log.empty());
    Lib::current()->addChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"+branch", "+leaf"}));
    EXPECT_EQ(leaf->stage(), Lib::stage());
    log.clear();
    Lib::current()->removeChild(holder);
    EXPECT_EQ(log, (std::vector<std::string>{"-branch", "-leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    Lib::shutdown();
}

TEST(DisplayList, CoordinatesThroughNestedTransforms) {
    auto root = sprite("root"), child = sprite("child");
    root->addChild(child);
    root->x = 10; root->y = 20; root->scaleX = 2; root->scaleY = 3;
    child->x = 5; child->y = 1;
    double gx, gy;
    child->localToGlobal(1, 1, gx, gy);
    // Child point (1,1) is (6,2) in root space after the child's offset of (5,1). Root then scales
    // by (2,3) and moves by (10,20), giving (22,26). globalToLocal inverts this back to (1,1)
    // within 1e-12.
    EXPECT_DOUBLE_EQ(gx, 10 + 2 * 6);
    EXPECT_DOUBLE_EQ(gy, 20 + 3 * 2);
    double lx, ly;
    child->globalToLocal(gx, gy, lx, ly);
    EXPECT_NEAR(lx, 1, 1e-12);
    EXPECT_NEAR(ly, 1, 1e-12);
}
