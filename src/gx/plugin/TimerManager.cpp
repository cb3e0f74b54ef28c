#include "gx/plugin/TimerManager.h"

#include "gx/util/GxTimer.h"

namespace gx {

TimerManager::TimerManager() { _visible = false; }

void TimerManager::add(const Ref<GxTimer>& timer) { _timers.push_back(timer); }

void TimerManager::remove(const Ref<GxTimer>& timer) {
    for (size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i] == timer) {
            _timers[i] = _timers.back();
            _timers.pop_back();
            return;
        }
    }
}

void TimerManager::clear() {
    for (const auto& t : _timers) t->_inManager = false;
    _timers.clear();
}

void TimerManager::onStateSwitch() { clear(); }

void TimerManager::destroy() {
    clear();
    GxPlugin::destroy();
}

void TimerManager::update() {
    for (size_t i = 0; i < _timers.size();) {
        Ref<GxTimer> timer = _timers[i];
        ++i;
        if (timer->active && !timer->finished && timer->time >= 0) timer->update();
    }
}

} // namespace gx
