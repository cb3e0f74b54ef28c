/*
 * Runs blink effects. flicker() takes a GxFlicker from the pool, starts a repeating timer on it
 * and records it against the object in a shared map, so a later request for the same object finds
 * it. Each timer tick toggles the object's visibility. On the last loop it sets the end
 * visibility, runs the completion callback and returns the flicker to the pool. stop() and
 * release() remove the map entry, and destroy() clears the references.
 */
#include "gx/effects/GxFlicker.h"

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxTimer.h"

namespace gx {

GxPool<GxFlicker>& GxFlicker::pool() {
    static GxPool<GxFlicker> p([] { return std::make_shared<GxFlicker>(Token{}); });
    return p;
}

std::unordered_map<const GxObject*, Ref<GxFlicker>>& GxFlicker::boundObjects() {
    static std::unordered_map<const GxObject*, Ref<GxFlicker>> map;
    return map;
}

Ref<GxFlicker> GxFlicker::bound(const Ref<GxObject>& o) {
    auto& map = boundObjects();
    auto it = map.find(o.get());
    if (it == map.end()) return nullptr;
    Ref<GxFlicker> f = it->second;
    // A timer that has left the manager will never tick again, so its entry is released rather
    // than reported as running.
    if (!f->timer || !f->timer->inManager()) {
        f->release();
        return nullptr;
    }
    return f;
}

Ref<GxFlicker> GxFlicker::flicker(const Ref<GxObject>& object, double duration, double interval, bool endVisibility,
                                  bool forceRestart, Callback completionCallback, Callback progressCallback) {
    if (!object) return nullptr;
    if (Ref<GxFlicker> running = bound(object)) {
        if (!forceRestart) return running;
        running->stop();
    }
    // GxG::elapsed is the current step's length, so a non-positive interval toggles once per step.
    if (interval <= 0) interval = GxG::elapsed;
    Ref<GxFlicker> f = pool().get();
    f->start(object, duration, interval, endVisibility, std::move(completionCallback), std::move(progressCallback));
    // Overwrites the entry; a stopped flicker has already removed its own.
    boundObjects()[object.get()] = f;
    return f;
}

bool GxFlicker::isFlickering(const Ref<GxObject>& object) { return object && bound(object) != nullptr; }

void GxFlicker::stopFlickering(const Ref<GxObject>& object) {
    if (!object) return;
    if (Ref<GxFlicker> f = bound(object)) f->stop();
}

void GxFlicker::start(const Ref<GxObject>& o, double d, double i, bool endVis, Callback complete, Callback progress) {
    object = o;
    duration = d;
    interval = i;
    endVisibility = endVis;
    completionCallback = std::move(complete);
    progressCallback = std::move(progress);
    // The loop count is duration / interval cut to an integer: a duration of 2 at interval 0.5
    // gives 4 toggles.
    timer = GxTimer::create(interval, weakCallback(this, &GxFlicker::flickerProgress), toInt32(duration / interval));
}

void GxFlicker::flickerProgress(const Ref<GxTimer>& t) {
    // A timer that no longer drives this flicker (it was stopped, or the
    // flicker went back to the pool and out again) changes nothing.
    if (!t || t != timer || !object) return;
    // Holding self keeps this flicker alive even if a callback releases it to the pool during this
    // call.
    Ref<GxFlicker> self = shared_from_this();
    Ref<GxObject> o = object;
    o->set_visible(!o->visible());
    if (progressCallback) {
        // The callback is copied so that it outlives the call even if the call clears the field.
        Callback progress = progressCallback;
        progress(self);
        if (t != timer) return;  // the callback stopped or restarted it
    }
    // Only a bounded timer finishes, and only once its elapsed loops reach its total.
    if (t->loops > 0 && t->get_elapsedLoops() == t->loops) {
        o->set_visible(endVisibility);
        if (completionCallback) {
            Callback complete = completionCallback;
            complete(self);
        }
        // A completion callback that flickers the object again has already
        // released this one; releasing it twice would end the new flicker.
        if (t == timer) release();
    }
}

void GxFlicker::stop() {
    Ref<GxFlicker> self = shared_from_this();
    // Cancelling first means no tick reaches a flicker that is back in the pool; the object is
    // left visible whatever endVisibility asked.
    if (timer) timer->cancel();
    if (object) object->set_visible(true);
    release();
}

void GxFlicker::release() {
    Ref<GxFlicker> self = shared_from_this();
    auto& map = boundObjects();
    if (object) {
        auto it = map.find(object.get());
        // Erases only its own entry: after a restart, the map already points at the newer flicker
        // for this object.
        if (it != map.end() && it->second == self) map.erase(it);
    }
    pool().put(self);
}

void GxFlicker::destroy() {
    object = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

} // namespace gx
