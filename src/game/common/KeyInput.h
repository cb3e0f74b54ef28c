#pragma once
#include <cstdint>

#include "gx/input/keyboard/GxKey.h"

namespace game {

// The engine's keyboard read by key code (the gx::GxKey constants); every
// answer is false while there is no keyboard.
class KeyInput {
public:
    static bool justPressed(int32_t code);
    // Held, including the step it went down.
    static bool pressed(int32_t code);
};

} // namespace game
