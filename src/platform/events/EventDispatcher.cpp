/*
 * Keeps one object's listeners in a list sorted by priority and runs them for matching event
 * types. dispatchEvent marks the target and runs the object's own listeners. For bubbling events
 * it then walks bubbleParent() until a listener stops propagation.
 */
#include "platform/events/EventDispatcher.h"
#include <algorithm>
#include <memory>

namespace platform {

ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener listener,
                                             bool useCapture, int priority) {
    (void)useCapture;
    // The counter is static, so ids are unique across every dispatcher.
    ListenerId id = _nextId++;
    Entry e{type, id, priority, std::make_shared<EventListener>(std::move(listener))};
    // Keep the list sorted: after every entry of the same or higher priority.
    auto pos = std::find_if(_listeners.begin(), _listeners.end(),
                            [&](const Entry& o) { return o.priority < priority; });
    _listeners.insert(pos, std::move(e));
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    // Only an entry matching both type and id is removed.
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [&](const Entry& e) { return e.id == id && e.type == type; });
    if (it != _listeners.end()) _listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    // Snapshot the ids so listeners may add or remove listeners meanwhile.
    std::vector<std::pair<ListenerId, std::shared_ptr<EventListener>>> run;
    for (const Entry& e : _listeners)
        if (e.type == event.type) run.emplace_back(e.id, e.fn);
    event.currentTarget = this;
    for (auto& [id, fn] : run) {
        bool still = std::any_of(_listeners.begin(), _listeners.end(),
                                 [&, id = id](const Entry& e) { return e.id == id; });
        if (!still) continue;
        (*fn)(event);
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    // The flag is reset so that a reused event object is dispatched again in full.
    event.propagationStopped = false;
    invokeListeners(event);
    if (event.bubbles) {
        // Stopping propagation does not skip the current object's remaining listeners, only the
        // parents after it.
        for (EventDispatcher* p = bubbleParent(); p && !event.propagationStopped; p = p->bubbleParent())
            p->invokeListeners(event);
    }
    return !event.propagationStopped;
}

} // namespace platform
