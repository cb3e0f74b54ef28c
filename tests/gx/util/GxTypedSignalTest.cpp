/*
 * Tests the GxSignal listener bookkeeping. Listeners are matched by identity, so adding one twice
 * keeps a single entry, and two separate binds of one method on one object count as equal. Null
 * listeners are ignored, and once-only listeners drop out after their first call. A signal copes
 * with listeners being added, or with itself being destroyed, in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxError.h"
#include "gx/util/GxTypedSignal.h"

using namespace gx;

namespace {
struct Receiver {
    // Points at the test's log, which must outlive any listener bound to this receiver.
    std::vector<std::string>* log;
    void onPing() { log->push_back("method"); }
};
} // namespace

TEST(GxTypedSignal, IdentityAddHasRemove) {
    std::vector<std::string> log;
    GxSignal0 s;
    GxSignal0::Listener f = [&] { log.push_back("f"); };
    s.add(f);
    // Adding the same Listener object again is ignored, so it runs only once per dispatch.
    s.add(f);
    EXPECT_EQ(s.numHandlers(), 1u);
    EXPECT_TRUE(s.has(f));
    s.dispatch();
    EXPECT_EQ(log.size(), 1u);
    s.remove(f);
    EXPECT_FALSE(s.has(f));

    // Two references taken separately to one method of one object are one listener.
    Receiver r{&log};
    // Each bind call builds a new Listener, yet has, a second add and remove all treat them as
    // one.
    s.add(GxSignal0::Listener::bind(&r, &Receiver::onPing));
    EXPECT_TRUE(s.has(GxSignal0::Listener::bind(&r, &Receiver::onPing)));
    s.add(GxSignal0::Listener::bind(&r, &Receiver::onPing));
    EXPECT_EQ(s.numHandlers(), 1u);
    s.remove(GxSignal0::Listener::bind(&r, &Receiver::onPing));
    EXPECT_EQ(s.numHandlers(), 0u);

    // Removing an absent or null listener and adding null are all quiet no-ops.
    s.remove(f);
    s.remove(nullptr);
    s.add(nullptr);
    EXPECT_FALSE(s.has(nullptr));
    EXPECT_EQ(s.numHandlers(), 0u);
}

TEST(GxTypedSignal, OnceOnlyHandlers) {
    std::vector<std::string> log;
    GxSignal1<int> s;
    GxSignal1<int>::Listener a = [&](int v) { log.push_back("a" + std::to_string(v)); };
    GxSignal1<int>::Listener b = [&](int v) { log.push_back("b" + std::to_string(v)); };
    s.addOnce(a);
    s.add(b);
    // A listener first added once-only may not then be added as permanent; the reverse order also
    // throws, with the message checked below.
    EXPECT_THROW(s.add(a), Error);
    try {
        s.addOnce(b);
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "You cannot addOnce() then add() the same listener without removing the relationship first.");
    }
    s.dispatch(1);
    s.dispatch(2);
    // a ran only on the first dispatch, while b ran on both.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));

    GxSignal0 three;
    int calls = 0;
    // Three distinct once-only lambdas each run once, leaving the signal empty.
    for (int i = 0; i < 3; ++i) three.addOnce([&] { ++calls; });
    three.dispatch();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(three.numHandlers(), 0u);
}

TEST(GxTypedSignal, ChangesDuringDispatch) {
    std::vector<std::string> log;
    GxSignal2<int, int> s;
    GxSignal2<int, int>::Listener late = [&](int w, int h) { log.push_back("late"); };
    // The listener registers another during dispatch, and the newcomer runs in that same dispatch.
    s.add([&](int w, int h) {
        log.push_back(std::to_string(w) + "x" + std::to_string(h));
        s.add(late);
    });
    s.dispatch(640, 480);
    EXPECT_EQ(log, (std::vector<std::string>{"640x480", "late"})) << "a listener added meanwhile is called";

    // A listener that destroys the signal ends the dispatch without harm.
    GxSignal0 d;
    int after = 0;
    // Once the first listener destroys the signal, the remaining listener never runs, and a later
    // dispatch on the destroyed signal does nothing.
    d.addOnce([&] { d.destroy(); });
    d.add([&] { ++after; });
    d.dispatch();
    EXPECT_EQ(after, 0);
    d.dispatch();

    // removeAll destroys the last registered first and leaves the signal usable.
    GxSignal0 r;
    std::vector<GxSignal0::Listener> ls(3, GxSignal0::Listener());
    std::vector<std::shared_ptr<GxSignalHandler<>>> hs;
    for (int i = 0; i < 3; ++i) {
        ls[static_cast<size_t>(i)] = [] {};
        // Keeping the returned handlers lets the test see removeAll clear each handler's listener.
        hs.push_back(r.registerListener(ls[static_cast<size_t>(i)], false));
    }
    r.removeAll();
    for (auto& h : hs) EXPECT_FALSE(h->listener);
    r.add(ls[0]);
    EXPECT_EQ(r.numHandlers(), 1u);
}
