#include "gx/util/GxTimer.h"

#include <cmath>
#include <cstdlib>

#include "gx/GxG.h"
#include "gx/plugin/TimerManager.h"

namespace gx {

Ref<GxTimer> GxTimer::create(double t, TimerCallback cb, int n) {
    auto timer = std::make_shared<GxTimer>();
    timer->start(t, std::move(cb), n);
    return timer;
}

void GxTimer::destroy() { complete = nullptr; }

Ref<GxTimer> GxTimer::start(double t, TimerCallback cb, int n) {
    Ref<GxTimer> self = shared_from_this();
    if (manager && !_inManager) {
        manager->add(self);
        _inManager = true;
    }
    active = true;
    finished = false;
    time = std::fabs(t);
    loops = n < 0 ? -n : n;
    complete = std::move(cb);
    _timeCounter = 0;
    _loopsCounter = 0;
    return self;
}

Ref<GxTimer> GxTimer::reset(double newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, complete, loops);
}

void GxTimer::cancel() {
    finished = true;
    if (manager && _inManager) {
        manager->remove(shared_from_this());
        _inManager = false;
    }
}

void GxTimer::update() {
    _timeCounter += GxG::elapsed;
    // Keep the timer alive through callbacks that drop the last reference.
    Ref<GxTimer> self = shared_from_this();
    // An endless timer of time 0 would never leave this loop: it fires once
    // per step instead.
    bool firedZeroTime = false;
    while (_timeCounter >= time && active && !finished) {
        if (time <= 0 && loops == 0) {
            if (firedZeroTime) break;
            firedZeroTime = true;
        }
        _timeCounter -= time;
        ++_loopsCounter;
        if (complete) {
            // The callback may destroy or replace the stored one while it runs.
            TimerCallback callback = complete;
            callback(self);
        }
        if (loops > 0 && _loopsCounter >= loops) cancel();
    }
}

} // namespace gx
