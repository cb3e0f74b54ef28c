/*
 * Records the requested cursor visibility and passes it to SDL.
 */
#include "platform/events/Mouse.h"

#include <SDL2/SDL.h>

namespace platform {

void Mouse::show() {
    _shown = true;
    SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
    _shown = false;
    SDL_ShowCursor(SDL_DISABLE);
}

} // namespace platform
