#pragma once
#include "platform/events/Event.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Listeners are plain functions; since those cannot be compared, adding one
// returns an id that removes it again.
using EventListener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // Higher priority runs first; equal priorities run in the order added.
    // useCapture is accepted for the familiar signature; there is no capture
    // phase (nothing in the program listens in one).
    ListenerId addEventListener(const std::string& type, EventListener listener,
                                bool useCapture = false, int priority = 0);
    // Unknown ids are ignored. A listener removed while its event is being
    // dispatched is not called any more in that dispatch.
    void removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;

    // Calls this object's listeners for the event's type (those present when
    // the dispatch starts), then, for a bubbling event, those of the parents.
    // Answers false when a listener stopped propagation.
    virtual bool dispatchEvent(Event& event);

protected:
    // Runs this object's own listeners; used by dispatchEvent and bubbling.
    void invokeListeners(Event& event);
    // The next dispatcher a bubbling event goes to (display objects: parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

private:
    struct Entry {
        std::string type;
        ListenerId id;
        int priority;
        std::shared_ptr<EventListener> fn;
    };
    std::vector<Entry> _listeners;
    inline static ListenerId _nextId = 1;
};

} // namespace platform
