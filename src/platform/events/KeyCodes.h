#pragma once
#include <SDL2/SDL_keyboard.h>
#include <cstdint>

namespace platform {

// The key and character codes that the stage's key events carry.
//
// Key codes follow the engine's key table (letters 65-90, digits 48-57,
// keypad digits 96-105, F1-F12 112-123, ...). Keys outside the table get a
// code the table does not use, or 0. A letter key always carries a non-zero
// character code, whatever modifiers are held: the engine's correction table
// reads "character code 0 with a letter's key code" as a different key.
class KeyCodes {
public:
    // Key code of a key from its layout-aware keycode, falling back to the
    // physical key for letters and digits when the layout produces another
    // character (non-Latin layouts).
    static int32_t keyCode(SDL_Keycode sym, SDL_Scancode scancode);

    // Character code: the Unicode value of the character the key produces
    // unshifted; letters follow Shift and Caps Lock (a-z or A-Z); Enter,
    // Tab, Backspace, Escape, Space and Delete carry their control codes;
    // 0 for every other key that produces no character.
    static int32_t charCode(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);
};

} // namespace platform
