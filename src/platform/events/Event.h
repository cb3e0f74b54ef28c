#pragma once
#include <string>

namespace platform {

class EventDispatcher;

// An event sent through an EventDispatcher. Subclasses (focus, keyboard,
// mouse, ...) add their own fields; listeners receive the event by reference
// and may downcast with dynamic_cast.
class Event {
public:
    inline static const std::string ADDED_TO_STAGE = "addedToStage";
    inline static const std::string REMOVED_FROM_STAGE = "removedFromStage";
    inline static const std::string ENTER_FRAME = "enterFrame";
    inline static const std::string RESIZE = "resize";
    inline static const std::string MOUSE_LEAVE = "mouseLeave";

    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    // Bubbling events also reach the target's ancestors in the display list.
    bool bubbles = false;
    // The object the event was sent to, and the one whose listener runs now.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    // Stops the event from reaching further objects while bubbling.
    void stopPropagation() { propagationStopped = true; }
    bool propagationStopped = false;
    // Set by a listener that serves the event itself (an overlay drawn over
    // the game): the game's input devices leave such an event alone.
    bool consumed = false;
};

} // namespace platform
