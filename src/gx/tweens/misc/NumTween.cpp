/*
 * Carries one number from a start to an end value. tween stores the start and the range before
 * starting, and each update sets value from the eased progress and passes it to the function, if
 * there is one.
 */
#include "gx/tweens/misc/NumTween.h"

namespace gx {

Ref<NumTween> NumTween::tween(double fromValue, double toValue, double d, TweenFunction tweenFunction) {
    _tweenFunction = std::move(tweenFunction);
    value = _start = fromValue;
    _range = toValue - fromValue;
    duration = d;
    start();
    return std::static_pointer_cast<NumTween>(shared_from_this());
}

void NumTween::update() {
    GxTween::update();
    value = _start + _range * scale;
    if (_tweenFunction) {
        // The function may cancel this tween, which clears the member.
        TweenFunction fn = _tweenFunction;
        fn(value);
    }
}

void NumTween::destroy() {
    GxTween::destroy();
    // Dropping the function releases whatever it captured.
    _tweenFunction = nullptr;
}

Ref<NumTween> GxTween::num(double from, double to, double duration, const TweenOptions& options,
                           std::function<void(double)> tweenFunction) {
    auto t = make<NumTween>(&options);
    t->tween(from, to, duration, std::move(tweenFunction));
    addToManager(t);
    return t;
}

} // namespace gx
