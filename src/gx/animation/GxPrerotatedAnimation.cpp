/*
 * Turns a sprite angle into the index of the nearest pre-rendered rotation step, and passes an
 * index that changed on to the owning controller as its frame.
 */
#include "gx/animation/GxPrerotatedAnimation.h"

#include <cmath>

#include "gx/animation/GxAnimationController.h"
#include "gx/util/GxNumber.h"

namespace gx {

GxPrerotatedAnimation::GxPrerotatedAnimation(GxAnimationController* Parent, double Baked)
    : GxBaseAnimation(Parent, PREROTATED), baked(Baked) {
    rotations = toInt32(std::floor(360 / Baked + 0.5));
}

double GxPrerotatedAnimation::set_angle(double Value) {
    const int32_t old = curIndex;
    int32_t deg = toInt32(std::floor(std::fmod(Value, 360)));
    if (deg < 0) deg += 360;
    // Rounds to the nearest step and wraps at a full turn: with baked 22.5, an angle of -10
    // becomes 350, 350 / 22.5 + 0.5 floors to 16, and 16 % 16 gives frame 0.
    int32_t index = toInt32(std::floor(deg / baked + 0.5));
    if (rotations != 0) index %= rotations;
    if (index != old) set_curIndex(index);
    angle = Value;
    return Value;
}

int32_t GxPrerotatedAnimation::set_curIndex(int32_t Value) {
    curIndex = Value;
    if (parent) parent->set_frameIndex(Value);
    return Value;
}

Ref<GxBaseAnimation> GxPrerotatedAnimation::clone(GxAnimationController* Parent) {
    return std::make_shared<GxPrerotatedAnimation>(Parent, baked);
}

} // namespace gx
