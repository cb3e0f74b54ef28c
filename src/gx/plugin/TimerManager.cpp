/*
 * Keeps the running timers in a list walked once per step through ManagerWalk. update is called
 * only on a timer that is active, unfinished and whose time is not negative. A timer's update may
 * add or remove timers while the walk runs, and clear resets the walk bounds along with the list.
 */
#include "gx/plugin/TimerManager.h"

#include "gx/plugin/ManagerWalk.h"
#include "gx/util/GxTimer.h"

namespace gx {

TimerManager::TimerManager() { _visible = false; }

void TimerManager::add(const Ref<GxTimer>& timer) { _timers.push_back(timer); }

void TimerManager::remove(const Ref<GxTimer>& timer) {
    for (size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i] == timer) {
            ManagerWalk::remove(_timers, i, _next, _end);
            return;
        }
    }
}

void TimerManager::clear() {
    for (const auto& t : _timers) t->_inManager = false;
    _timers.clear();
    _next = _end = 0;
}

void TimerManager::onStateSwitch() { clear(); }

void TimerManager::destroy() {
    clear();
    GxPlugin::destroy();
}

void TimerManager::update() {
    ManagerWalk walk(_next, _end, _timers.size());
    while (_next < _end) {
        // The local copy keeps the timer alive for its update even if that update removes it from
        // the list.
        Ref<GxTimer> timer = _timers[_next++];
        if (timer->active && !timer->finished && timer->time >= 0) timer->update();
    }
}

} // namespace gx
