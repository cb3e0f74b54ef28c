/*
 * Checks how KeyCodes turns SDL key symbols and scancodes into numeric key codes and character
 * codes.
 */
#include <gtest/gtest.h>

#include "platform/events/KeyCodes.h"

using platform::KeyCodes;

// Several keys share a code: both Ctrl keys give 17, keypad Enter matches Return at 13, and keypad
// divide matches slash at 191. The digit 0 gives 48, while keypad 0 gives 96.
TEST(KeyCodes, TableCodesOfTheKeysTheGameReads) {
    struct Row {
        SDL_Keycode sym;
        SDL_Scancode sc;
        int32_t code;
    };
    const Row rows[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},    {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_UP, SDL_SCANCODE_UP, 38},            {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_a, SDL_SCANCODE_A, 65},              {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},              {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 191}, {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},     {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        {SDLK_F1, SDL_SCANCODE_F1, 112},           {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 301}, {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},    {SDLK_END, SDL_SCANCODE_END, 35},
        // A non-Latin layout: the physical key still names the letter.
        {0x0444, SDL_SCANCODE_A, 65},
    };
    // The last row pairs a symbol outside the Latin range with the A scancode, and the scancode
    // decides, giving 65.
    for (const Row& r : rows) EXPECT_EQ(KeyCodes::keyCode(r.sym, r.sc), r.code) << "keycode " << r.sym;
}

// Every letter scancode gives a nonzero character under every listed modifier set. This holds even
// when the symbol is unknown or non-Latin.
TEST(KeyCodes, LettersNeverCarryCharacterCodeZero) {
    const uint16_t mods[] = {KMOD_NONE, KMOD_LCTRL, KMOD_LALT, KMOD_LSHIFT, KMOD_CAPS, KMOD_LCTRL | KMOD_LALT,
                             KMOD_RCTRL | KMOD_LSHIFT, KMOD_GUI};
    for (int i = 0; i < 26; ++i) {
        for (uint16_t mod : mods) {
            SDL_Scancode sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
            EXPECT_NE(KeyCodes::charCode(SDLK_a + i, sc, mod), 0);
            // Unknown or non-Latin symbols on a letter key too.
            EXPECT_NE(KeyCodes::charCode(SDLK_UNKNOWN, sc, mod), 0);
            EXPECT_NE(KeyCodes::charCode(0x0430 + i, sc, mod), 0);
        }
    }
    EXPECT_EQ(KeyCodes::charCode(SDLK_s, SDL_SCANCODE_S, KMOD_NONE), 's');
    EXPECT_EQ(KeyCodes::charCode(SDLK_s, SDL_SCANCODE_S, KMOD_LSHIFT), 'S');
    // Shift raises the case, and Shift with Caps Lock cancels back to lower case. Keys without a
    // character, such as Up, give 0, while Return gives 13.
    EXPECT_EQ(KeyCodes::charCode(SDLK_s, SDL_SCANCODE_S, KMOD_LSHIFT | KMOD_CAPS), 's');
    EXPECT_EQ(KeyCodes::charCode(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE), 0);
    EXPECT_EQ(KeyCodes::charCode(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE), 13);
}
