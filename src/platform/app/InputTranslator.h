#pragma once
#include <SDL2/SDL_events.h>

namespace platform {

class Stage;

// Turns SDL's key, mouse, touch and joystick events into the stage's
// KeyboardEvent, MouseEvent, TouchEvent and JoystickEvent, dispatched at once
// to the stage's listeners. The main loop hands every polled event here, in
// arrival order, before the frame's enter-frame.
class InputTranslator {
public:
    // Answers whether the event was an input event (handled here); other
    // events (focus, resize, quit) are left to the caller.
    static bool dispatch(const SDL_Event& event, Stage& stage);

    // Lib calls these when the stage is made and dropped: they hook dispatch
    // into Lib's event polling and open and close the joystick subsystem.
    static void install();
    static void uninstall();

    // Forgets touch points, joysticks and wheel remainders.
    static void reset();
};

} // namespace platform
