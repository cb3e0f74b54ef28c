/*
 * Runs a tween on a clock fed by GxG::elapsed. Options come from a dynamic object or a struct. The
 * constructor only records the resolved type and delays, and postConstruct applies them through
 * the setters. start resets the clock and picks the start or loop delay. update computes scale and
 * flags finished at the end of the run. finish counts the run, calls the completion callback, then
 * by type parks, restarts, reverses or removes the tween from its manager.
 */
#include "gx/tweens/GxTween.h"

#include <cmath>

#include "gx/GxG.h"
#include "gx/plugin/TweenManager.h"

namespace gx {

TweenOptions TweenOptions::fromDynamic(const platform::Dynamic& o) {
    TweenOptions out;
    if (!o.isObject()) return out;
    platform::Dynamic type = o.get("type");
    // A missing or non-number type leaves the option empty, and it is resolved to ONESHOT later.
    if (type.isNumber()) out.type = type.toInt(GxTween::ONESHOT);
    platform::Dynamic ease = o.get("ease");
    if (ease.isFunction()) {
        // The script function is called on every update. A result that is not a number counts as
        // 0.
        out.ease = [ease](double t) {
            platform::Dynamic r = ease.call({platform::Dynamic(t)});
            return r.toNumber(0);
        };
    } else if (ease.isString()) {
        // An unknown name leaves the ease empty, so update keeps linear progress.
        out.ease = GxEase::byName(ease.asString());
    }
    platform::Dynamic complete = o.get("complete");
    if (complete.isFunction()) {
        out.complete = [complete](const Ref<GxTween>&) { complete.call({}); };
    }
    // Missing delays become 0.
    out.startDelay = o.get("startDelay").toNumber(0);
    out.loopDelay = o.get("loopDelay").toNumber(0);
    return out;
}

GxTween::GxTween(const TweenOptions* options) {
    // Works on a copy, so the caller's options stay unchanged.
    TweenOptions resolved = options ? *options : TweenOptions();
    resolved = GxTween::resolveTweenOptions(&resolved);
    _ctorType = resolved.type.value_or(ONESHOT);
    complete = resolved.complete;
    ease = resolved.ease;
    _ctorStartDelay = resolved.startDelay;
    _ctorLoopDelay = resolved.loopDelay;
}

void GxTween::postConstruct() {
    set_type(_ctorType);
    setDelays(_ctorStartDelay, _ctorLoopDelay);
}

TweenOptions GxTween::resolveTweenOptions(TweenOptions* options) {
    if (!options) {
        TweenOptions fresh;
        fresh.type = ONESHOT;
        return fresh;
    }
    if (!options->type) options->type = ONESHOT;
    return *options;
}

void GxTween::destroy() {
    complete = nullptr;
    ease = nullptr;
}

Ref<GxTween> GxTween::start() {
    _secondsSinceStart = 0;
    // The first run waits startDelay; every run after a completion waits loopDelay.
    _delayToUse = executions > 0 ? loopDelay : startDelay;
    // A zero-length run still runs once: it ends at its first update with its
    // end values instead of standing inactive for ever.
    active = true;
    finished = false;
    return shared_from_this();
}

void GxTween::update() {
    _secondsSinceStart += GxG::elapsed;
    double delay = currentDelay();
    const double length = runLength();
    // Worked example: 1.5 s since start, a delay of 0.5 and a length of 2 give linear 1 and scale
    // 0.5 before easing.
    double linear = std::max(_secondsSinceStart - delay, 0.0);
    scale = length > 0 ? linear / length : 0;
    if (ease) scale = ease(scale);
    // Reversal is applied after easing, so a backward run mirrors the eased curve.
    if (backward) scale = 1 - scale;
    // At or past the end, scale is snapped to its exact end value. update only flags the end;
    // finish is a separate call.
    if (_secondsSinceStart >= delay + length) {
        scale = backward ? 0 : 1;
        finished = true;
    }
}

void GxTween::finish() {
    ++executions;
    // Keep the tween alive through the callback even if the callback cancels it.
    Ref<GxTween> self = shared_from_this();
    if (complete) {
        // The callback may cancel the tween (which drops the stored callback)
        // or replace it while it runs.
        TweenCallback callback = complete;
        callback(self);
    }
    // The BACKWARD bit is masked off, so PERSIST | BACKWARD behaves like PERSIST here.
    switch (type & ~BACKWARD) {
        case PERSIST:
            // The clock is parked at the end of the run, so the tween keeps reading as finished.
            _secondsSinceStart = startDelay + runLength();
            active = false;
            finished = true;
            break;
        case LOOPING:
            start();
            break;
        case PINGPONG:
            // Each completion flips the direction, so runs alternate forward and back.
            backward = !backward;
            start();
            break;
        case ONESHOT:
            _secondsSinceStart = startDelay + runLength();
            active = false;
            finished = true;
            if (manager) manager->remove(self);
            break;
        // Any other type changes nothing further.
        default:
            break;
    }
}

void GxTween::cancel() {
    active = false;
    finished = true;
    if (manager) manager->remove(shared_from_this());
}

Ref<GxTween> GxTween::setDelays(double start, double loop) {
    set_startDelay(start);
    set_loopDelay(loop);
    return weak_from_this().lock();
}

void GxTween::changeDelayInUse(double newDelay) {
    double old = _delayToUse;
    _delayToUse = newDelay;
    // Worked example: an old delay of 1, 1.5 s on the clock and a new delay of 2 give 2.5 s, still
    // 0.5 s into the run. A clock still inside the old delay is left alone.
    if (_secondsSinceStart >= old) _secondsSinceStart = _secondsSinceStart - old + newDelay;
}

double GxTween::set_startDelay(double value) {
    startDelay = std::fabs(value);
    // Before the first completion, the start delay is the one in use; afterwards, changing it
    // affects only later starts.
    if (executions == 0) changeDelayInUse(startDelay);
    return startDelay;
}

double GxTween::set_loopDelay(double value) {
    loopDelay = std::fabs(value);
    if (executions > 0) changeDelayInUse(loopDelay);
    return loopDelay;
}

double GxTween::get_percent() const {
    const double length = runLength();
    // A zero-length run reads 0 during its delay and 1 after it.
    if (length == 0) return _secondsSinceStart >= _delayToUse ? 1 : 0;
    return std::max(_secondsSinceStart - _delayToUse, 0.0) / length;
}

double GxTween::set_percent(double value) {
    // The inverse of get_percent: it sets the clock to the delay plus that fraction of the run.
    _secondsSinceStart = runLength() * value + _delayToUse;
    return _secondsSinceStart;
}

int GxTween::set_type(int value) {
    // 0 means ONESHOT, and BACKWARD on its own means PERSIST | BACKWARD.
    if (value == 0) value = ONESHOT;
    else if (value == BACKWARD) value = PERSIST | BACKWARD;
    type = value;
    backward = (type & BACKWARD) > 0;
    return type;
}

Ref<GxTween> GxTween::addToManager(const Ref<GxTween>& tween) {
    if (manager) manager->add(tween);
    return tween;
}

} // namespace gx
