/*
 * Turns SDL input events into stage events, keeping the state that must persist between events in
 * one module-wide InputState: joysticks by instance id, touch point ids by finger, and the wheel's
 * fractional remainder. install registers a Lib event handler that hands each event, with Lib's
 * current stage, to dispatch. uninstall removes that handler, calls reset and closes the joystick
 * subsystem. reset closes every open joystick handle before replacing the state with a fresh one.
 */
#include "platform/app/InputTranslator.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyCodes.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/Mouse.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace platform {

namespace {

// The device number is given once, on first sight. handle stays null for an id only seen through
// axis, ball, hat or button events, and after removal. axes is sent whole with every axis event.
struct Joystick {
    int32_t device = 0;
    SDL_Joystick* handle = nullptr;
    std::vector<double> axes;
};

struct InputState {
    // SDL joystick instance id -> our device number and cached axes.
    std::map<SDL_JoystickID, Joystick> joysticks;
    // Numbers are never reused until reset, so a removed and re-added pad with a new instance id
    // gets a new number.
    int32_t nextDevice = 0;
    // (touch device, finger) -> small touch point id, freed when it lifts.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int32_t> fingers;
    // Carries the part of a notch not yet reported. It keeps the sign of the total because trunc
    // rounds toward zero.
    float wheelRemainder = 0;
};

InputState& inputState() {
    // reset replaces this object by assignment, so callers must not keep references across a
    // reset.
    static InputState s;
    return s;
}

// Stage pixels per window coordinate: above 1 on high-density screens.
void pointerScale(uint32_t windowID, double& sx, double& sy) {
    // The scale stays 1 unless the window, its renderer and all four sizes are known and positive.
    // For example, an 800x600 window with 1600x1200 output gives 2 on both axes.
    sx = sy = 1;
    SDL_Window* window = windowID ? SDL_GetWindowFromID(windowID) : nullptr;
    if (!window) return;
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer && SDL_GetRendererOutputSize(renderer, &dw, &dh) == 0 && w > 0 && h > 0 && dw > 0 && dh > 0) {
        sx = static_cast<double>(dw) / w;
        sy = static_cast<double>(dh) / h;
    }
}

void setPointer(uint32_t windowID, int32_t x, int32_t y) {
    double sx, sy;
    pointerScale(windowID, sx, sy);
    Mouse::setStagePosition(x * sx, y * sy);
}

Joystick& joystick(SDL_JoystickID instance) {
    InputState& s = inputState();
    auto it = s.joysticks.find(instance);
    if (it != s.joysticks.end()) return it->second;
    Joystick& j = s.joysticks[instance];
    j.device = s.nextDevice++;
    return j;
}

// -32768 is clamped to -1, so the range is exactly [-1, 1] and 32767 gives 1.0.
double axisValue(Sint16 v) { return v < -32767 ? -1.0 : v / 32767.0; }

void updateCapture() {
    // Keeps the pointer captured while a button is down so the release
    // arrives even outside the window.
    if (SDL_GetMouseState(nullptr, nullptr) != 0) return;
    SDL_CaptureMouse(SDL_FALSE);
}

// Gives the lowest id not held by a finger still down. With 0 and 2 in use the next finger gets 1.
// With create false an unknown finger yields -1.
int32_t touchPointID(SDL_TouchID device, SDL_FingerID finger, bool create) {
    auto& fingers = inputState().fingers;
    auto key = std::make_pair(device, finger);
    auto it = fingers.find(key);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    auto used = [&fingers](int32_t v) {
        for (const auto& entry : fingers) {
            if (entry.second == v) return true;
        }
        return false;
    };
    int32_t id = 0;
    while (used(id)) ++id;
    fingers[key] = id;
    return id;
}

} // namespace

namespace {
// -1 means no handler is installed.
int gHandler = -1;
bool gJoystickInit = false;
} // namespace

void InputTranslator::install() {
    // Done first so a second install neither leaves two handlers nor initialises the joystick
    // subsystem twice.
    uninstall();
    gJoystickInit = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    gHandler = Lib::addSdlEventHandler([](const SDL_Event& e) {
        // The stage is looked up for each event, and events are dropped while there is none.
        if (auto stage = Lib::stage()) dispatch(e, *stage);
    });
}

void InputTranslator::uninstall() {
    if (gHandler >= 0) Lib::removeSdlEventHandler(gHandler);
    gHandler = -1;
    reset();
    if (gJoystickInit) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    gJoystickInit = false;
}

void InputTranslator::reset() {
    Mouse::setStagePosition(0, 0);  // a new stage has seen no pointer yet
    InputState& s = inputState();
    for (auto& entry : s.joysticks) {
        if (entry.second.handle) SDL_JoystickClose(entry.second.handle);
    }
    // Device numbers and touch ids restart at 0.
    s = InputState();
}

// Every input case returns true even when it sends nothing: an unreported button, an unknown
// finger, or a wheel step under one notch.
bool InputTranslator::dispatch(const SDL_Event& e, Stage& stage) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& k = e.key.keysym;
        KeyboardEvent ev(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                         KeyCodes::charCode(k.sym, k.scancode, k.mod), KeyCodes::keyCode(k.sym, k.scancode));
        ev.shiftKey = (k.mod & KMOD_SHIFT) != 0;
        ev.ctrlKey = (k.mod & KMOD_CTRL) != 0;
        ev.altKey = (k.mod & KMOD_ALT) != 0;
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_MOUSEMOTION: {
        // The position is stored on Mouse first, and the event reads it back in stage pixels.
        setPointer(e.motion.windowID, e.motion.x, e.motion.y);
        MouseEvent ev(MouseEvent::MOUSE_MOVE, Mouse::stageX(), Mouse::stageY());
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        setPointer(e.button.windowID, e.button.x, e.button.y);
        const std::string* type = nullptr;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT: type = down ? &MouseEvent::MOUSE_DOWN : &MouseEvent::MOUSE_UP; break;
        case SDL_BUTTON_MIDDLE: type = down ? &MouseEvent::MIDDLE_MOUSE_DOWN : &MouseEvent::MIDDLE_MOUSE_UP; break;
        case SDL_BUTTON_RIGHT: type = down ? &MouseEvent::RIGHT_MOUSE_DOWN : &MouseEvent::RIGHT_MOUSE_UP; break;
        default: return true; // other buttons are not reported
        }
        if (down) SDL_CaptureMouse(SDL_TRUE);
        else updateCapture();
        MouseEvent ev(*type, Mouse::stageX(), Mouse::stageY());
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        float y = e.wheel.preciseY;
        // preciseY can be 0 where only the integer step is set, hence the fallback. Example: 0.4
        // then 0.7 gives a total of 1.1, one notch sent and 0.1 kept. A following -0.6 makes -0.5,
        // so nothing is sent.
        if (y == 0 && e.wheel.y != 0) y = static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        // Smooth wheels send fractions of a notch: add them up.
        float total = inputState().wheelRemainder + y;
        float whole = std::trunc(total);
        inputState().wheelRemainder = total - whole;
        if (whole == 0) return true;
        MouseEvent ev(MouseEvent::MOUSE_WHEEL, Mouse::stageX(), Mouse::stageY(), static_cast<int32_t>(whole));
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_WINDOWEVENT:
        // Only leaving the window is handled here. Focus and resize return false so Lib deals with
        // them.
        if (e.window.event != SDL_WINDOWEVENT_LEAVE) return false;
        {
            Event ev(Event::MOUSE_LEAVE);
            stage.dispatchEvent(ev);
        }
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool begin = e.type == SDL_FINGERDOWN;
        // Ids are made only on touch-down, so moves and lifts of fingers never seen going down are
        // dropped.
        int32_t id = touchPointID(e.tfinger.touchId, e.tfinger.fingerId, begin);
        if (id < 0) return true; // a finger that went down before we listened
        const std::string& type = begin ? TouchEvent::TOUCH_BEGIN
                                  : e.type == SDL_FINGERUP ? TouchEvent::TOUCH_END
                                                           : TouchEvent::TOUCH_MOVE;
        // The id is already read, so this lift still carries it while freeing it for the next
        // finger.
        if (e.type == SDL_FINGERUP) inputState().fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
        // Finger positions are fractions of the window.
        TouchEvent ev(type, id, e.tfinger.x * stage.stageWidth(), e.tfinger.y * stage.stageHeight());
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_JOYDEVICEADDED: {
        SDL_Joystick* handle = SDL_JoystickOpen(e.jdevice.which);
        if (!handle) return true;
        // Keyed by instance id, so an entry made earlier by axis or button events keeps its device
        // number. An older, different handle is closed.
        Joystick& j = joystick(SDL_JoystickInstanceID(handle));
        if (j.handle && j.handle != handle) SDL_JoystickClose(j.handle);
        j.handle = handle;
        int n = SDL_JoystickNumAxes(handle);
        // The axis cache only grows, so values cached earlier are kept.
        if (n > 0 && j.axes.size() < static_cast<size_t>(n)) j.axes.resize(static_cast<size_t>(n), 0.0);
        return true;
    }
    case SDL_JOYDEVICEREMOVED: {
        // The device number stays reserved; the engine keeps its pad.
        auto it = inputState().joysticks.find(e.jdevice.which);
        if (it != inputState().joysticks.end() && it->second.handle) {
            SDL_JoystickClose(it->second.handle);
            it->second.handle = nullptr;
        }
        return true;
    }
    case SDL_JOYAXISMOTION: {
        Joystick& j = joystick(e.jaxis.which);
        // Grown here too, since axis events can arrive for a device whose added event was not
        // seen.
        if (j.axes.size() <= e.jaxis.axis) j.axes.resize(e.jaxis.axis + 1u, 0.0);
        j.axes[e.jaxis.axis] = axisValue(e.jaxis.value);
        JoystickEvent ev(JoystickEvent::AXIS_MOVE, j.device, e.jaxis.axis);
        ev.axis = j.axes;
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_JOYBALLMOTION: {
        Joystick& j = joystick(e.jball.which);
        JoystickEvent ev(JoystickEvent::BALL_MOVE, j.device, e.jball.ball);
        ev.x = e.jball.xrel;
        ev.y = e.jball.yrel;
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_JOYHATMOTION: {
        Joystick& j = joystick(e.jhat.which);
        JoystickEvent ev(JoystickEvent::HAT_MOVE, j.device, e.jhat.hat);
        Uint8 v = e.jhat.value;
        // Right and down count +1, left and up count -1. A centred hat gives 0, 0.
        ev.x = ((v & SDL_HAT_RIGHT) ? 1 : 0) - ((v & SDL_HAT_LEFT) ? 1 : 0);
        ev.y = ((v & SDL_HAT_DOWN) ? 1 : 0) - ((v & SDL_HAT_UP) ? 1 : 0);
        stage.dispatchEvent(ev);
        return true;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        Joystick& j = joystick(e.jbutton.which);
        JoystickEvent ev(e.type == SDL_JOYBUTTONDOWN ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, j.device,
                         e.jbutton.button);
        stage.dispatchEvent(ev);
        return true;
    }
    // Anything else is not input and is left to the caller.
    default: return false;
    }
}

} // namespace platform
