/*
 * Turns platform touch events into GxTouch objects keyed by touchPointID. A touch begin finds the
 * touch through the id cache or takes one from the pool via recycle. End and move events only
 * change an existing touch. update() runs once per step: it settles active touches and returns
 * inactive ones to the pool. A released touch stays in list until the second update after its
 * release: the first update sees -1 and makes the swipe, the second turns -1 into 0, and the third
 * removes it. postConstruct must run after a shared pointer owns the manager.
 */
#include "gx/input/touch/GxTouchManager.h"

#include "platform/events/Multitouch.h"
#include "platform/events/MultitouchInputMode.h"
#include "platform/events/TouchEvent.h"

namespace gx {

GxTouchManager::GxTouchManager() {
    maxTouchPoints = platform::Multitouch::maxTouchPoints;
    // Switches the platform's multitouch input to touch points for the whole application.
    platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
}

void GxTouchManager::postConstruct() {
    auto self = shared_from_this();
    _listeners.add(platform::TouchEvent::TOUCH_BEGIN, self, &GxTouchManager::handleTouchBegin);
    _listeners.add(platform::TouchEvent::TOUCH_END, self, &GxTouchManager::handleTouchEnd);
    _listeners.add(platform::TouchEvent::TOUCH_MOVE, self, &GxTouchManager::handleTouchMove);
}

Ref<GxTouch> GxTouchManager::getByID(int32_t touchPointID) const {
    auto it = _touchesCache.find(touchPointID);
    return it == _touchesCache.end() ? nullptr : it->second;
}

namespace {
// Filters by exact state; a given touchArray is overwritten with the same result, not appended to.
std::vector<Ref<GxTouch>> withState(const std::vector<Ref<GxTouch>>& list, int32_t state,
                                    std::vector<Ref<GxTouch>>* touchArray) {
    std::vector<Ref<GxTouch>> out;
    for (const auto& t : list) {
        if (t && t->state() == state) out.push_back(t);
    }
    if (touchArray) *touchArray = out;
    return out;
}
} // namespace

std::vector<Ref<GxTouch>> GxTouchManager::justStarted(std::vector<Ref<GxTouch>>* touchArray) const {
    // State 2 is just pressed; -1, used below, is just released.
    return withState(list, 2, touchArray);
}

std::vector<Ref<GxTouch>> GxTouchManager::justReleased(std::vector<Ref<GxTouch>>* touchArray) const {
    return withState(list, -1, touchArray);
}

Ref<GxTouch> GxTouchManager::add(const Ref<GxTouch>& touch) {
    list.push_back(touch);
    // The cache entry for an id is replaced, but list keeps any earlier touch added under the same
    // id.
    _touchesCache[touch->touchPointID] = touch;
    return touch;
}

Ref<GxTouch> GxTouchManager::recycle(double X, double Y, int32_t PointID) {
    Ref<GxTouch> touch;
    if (!_inactiveTouches.empty()) {
        // The pool is last-in first-out: the most recently retired touch is reused first.
        touch = _inactiveTouches.back();
        _inactiveTouches.pop_back();
        touch->reset(X, Y, PointID);
    } else {
        touch = std::make_shared<GxTouch>(X, Y, PointID);
    }
    return add(touch);
}

void GxTouchManager::handleTouchBegin(const platform::TouchEvent& e) {
    if (auto touch = getByID(e.touchPointID)) {
        touch->updatePosition(e.stageX, e.stageY);
        // A begin on a touch already down keeps it held (1); on one just released (-1) it becomes
        // just pressed again (2).
        touch->_current = touch->_current > 0 ? 1 : 2;
    } else {
        // A recycled touch is added to list and the cache before being marked just pressed.
        recycle(e.stageX, e.stageY, e.touchPointID)->_current = 2;
    }
}

void GxTouchManager::handleTouchEnd(const platform::TouchEvent& e) {
    // An end on a touch that is not down sets it straight to 0, so it is removed on the next
    // update without a swipe.
    if (auto touch = getByID(e.touchPointID)) touch->_current = touch->_current > 0 ? -1 : 0;
}

void GxTouchManager::handleTouchMove(const platform::TouchEvent& e) {
    if (auto touch = getByID(e.touchPointID)) touch->updatePosition(e.stageX, e.stageY);
}

void GxTouchManager::update() {
    // Iterating from the back lets erase remove entries without skipping the next one.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        Ref<GxTouch> touch = list[i];
        // Only state 0 counts as inactive; a released touch (-1) still updates once more so that
        // its swipe is made.
        if (touch->get_isActive()) {
            touch->update();
        } else {
            touch->deactivate();
            _touchesCache.erase(touch->touchPointID);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // Retired touches keep their pool points, so reuse needs no new allocation.
            _inactiveTouches.push_back(touch);
        }
    }
}

void GxTouchManager::reset() {
    // Every touch is retired to the pool at once, so no swipes are made for touches that were
    // down.
    _touchesCache.clear();
    for (const auto& touch : list) {
        touch->deactivate();
        _inactiveTouches.push_back(touch);
    }
    list.clear();
}

void GxTouchManager::destroy() {
    // Touch events must not reach a manager whose lists are gone.
    _listeners.removeAll();
    // Both live and pooled touches return their points to the pool before the lists are cleared.
    for (const auto& touch : list) touch->destroy();
    list.clear();
    for (const auto& touch : _inactiveTouches) touch->destroy();
    _inactiveTouches.clear();
    _touchesCache.clear();
}

} // namespace gx
