#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gx/GxBasic.h"
#include "gx/GxRef.h"

namespace {

// Its weak reference is held by its base, as every engine object's is.
class WeakCallbackProbe : public gx::GxBasic {
public:
    int calls = 0;
    int lastValue = 0;
    void hit() { ++calls; }
    void hitWith(int value) {
        ++calls;
        lastValue = value;
    }
    bool accept(int value) { return value > 0; }

    std::function<void()> onHit() { return gx::weakCallback(this, &WeakCallbackProbe::hit); }
};

} // namespace

TEST(GxWeakCallback, CallsTheMethodOnlyWhileTheObjectLives) {
    auto probe = gx::make<WeakCallbackProbe>();
    std::function<void()> plain = probe->onHit();
    std::function<void(int)> withValue = gx::weakCallback(probe, &WeakCallbackProbe::hitWith);
    // A timer or tween passes itself; a method that takes nothing ignores it.
    std::function<void(const std::string&)> ignoring = gx::weakCallback(probe.get(), &WeakCallbackProbe::hit);
    std::function<bool(int)> answer = gx::weakCallback(probe, &WeakCallbackProbe::accept);
    // The callbacks do not keep the object alive.
    EXPECT_EQ(probe.use_count(), 1);

    plain();
    withValue(7);
    ignoring("timer");
    EXPECT_EQ(probe->calls, 3);
    EXPECT_EQ(probe->lastValue, 7);
    EXPECT_TRUE(answer(1));

    std::weak_ptr<WeakCallbackProbe> gone = probe;
    probe.reset();
    ASSERT_TRUE(gone.expired());
    plain();
    withValue(8);
    ignoring("timer");
    EXPECT_FALSE(answer(1)); // a default answer once the object is gone
}

TEST(GxWeakCallback, BoundCodeSeesTheObjectAndSurvivesItsOwnRelease) {
    auto probe = gx::make<WeakCallbackProbe>();
    std::function<void()> holder;
    std::string seen;
    holder = gx::weakBind(probe, [&holder, &seen, tag = std::string("tag that lives on the heap, not inline")](
                                     const gx::Ref<WeakCallbackProbe>& me) {
        holder = nullptr; // as a one-shot timer drops its callback while it runs
        me->hit();
        seen = tag;
    });
    holder();
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(seen, "tag that lives on the heap, not inline");

    std::function<int(int)> twice = gx::weakBind(probe.get(), [](const gx::Ref<WeakCallbackProbe>& me, int v) {
        me->hitWith(v);
        return 2 * v;
    });
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(probe->lastValue, 21);
    probe.reset();
    EXPECT_EQ(twice(21), 0);
}
