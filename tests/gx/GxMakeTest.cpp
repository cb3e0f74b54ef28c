#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

#include "gx/GxObject.h"
#include "gx/GxRef.h"
#include "gx/GxSprite.h"
#include "gx/effects/particles/GxEmitter.h"
#include "gx/group/GxGroup.h"
#include "gx/group/GxTypedSpriteGroup.h"
#include "gx/system/debug/Log.h"
#include "gx/tweens/misc/VarTween.h"

using namespace gx;

namespace {

// Nothing but gx::make can build a two-phase class: not on the stack, not
// with make_shared or new, not through an inherited or implicit constructor.
static_assert(!std::is_default_constructible_v<GxObject>);
static_assert(!std::is_constructible_v<GxSprite, double, double>);
static_assert(!std::is_default_constructible_v<GxGroup>);
static_assert(!std::is_default_constructible_v<GxSpriteGroup>);
static_assert(!std::is_default_constructible_v<GxEmitter>);
static_assert(!std::is_constructible_v<GxEmitter, double, double, int32_t>);
static_assert(!std::is_constructible_v<Log, std::string>);
static_assert(!std::is_constructible_v<VarTween, const TweenOptions*>);

class Probe : public GxObject {
protected:
    GX_MADE_BY_MAKE;
    Probe(double X, double Y) : GxObject(X, Y) {}

public:
    int xWrites = 0;
    int secondPhases = 0;
    double set_x(double Value) override {
        ++xWrites;
        return GxObject::set_x(Value);
    }
    void postConstruct() {
        GxObject::postConstruct();
        ++secondPhases;
    }
};

} // namespace

TEST(GxMake, SecondPhaseReachesTheSubclassAndKeepsTheExactType) {
    auto p = make<Probe>(3.0, 4.0);
    EXPECT_EQ(p->secondPhases, 1);
    EXPECT_EQ(p->xWrites, 1);
    EXPECT_EQ(p->x, 3);
    EXPECT_EQ(p->y, 4);
    // Class names for the debugger and the exact-class checks come from typeid.
    EXPECT_TRUE(typeid(*p) == typeid(Probe));
    EXPECT_EQ(p->shared_from_this(), p);
}
