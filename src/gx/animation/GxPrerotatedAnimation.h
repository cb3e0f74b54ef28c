#pragma once
#include "gx/animation/GxBaseAnimation.h"

namespace gx {

// Maps a sprite's angle to the frame of a pre-rendered rotation step.
class GxPrerotatedAnimation : public GxBaseAnimation {
public:
    static inline const std::string PREROTATED = "prerotated_animation";

    GxPrerotatedAnimation(GxAnimationController* Parent, double Baked);

    int32_t rotations = 0;
    double baked = 0;
    double angle = 0;

    virtual double set_angle(double Value);
    int32_t set_curIndex(int32_t Value) override;
    Ref<GxBaseAnimation> clone(GxAnimationController* Parent) override;
};

} // namespace gx
