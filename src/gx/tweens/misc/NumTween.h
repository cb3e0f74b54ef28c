#pragma once
#include <functional>

#include "gx/tweens/GxTween.h"

namespace gx {

// Carries one number from a start to an end value and hands it to a
// function in every step (the sound fades set a volume with it).
class NumTween : public GxTween {
public:
    using TweenFunction = std::function<void(double)>;

protected:
    GX_MADE_BY_MAKE;
    explicit NumTween(const TweenOptions* options = nullptr) : GxTween(options) {}

public:
    double value = 0;

    virtual Ref<NumTween> tween(double fromValue, double toValue, double duration, TweenFunction tweenFunction = nullptr);
    void update() override;
    void destroy() override;

protected:
    TweenFunction _tweenFunction;
    double _start = 0;
    double _range = 0;
};

} // namespace gx
