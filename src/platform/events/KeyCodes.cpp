#include "platform/events/KeyCodes.h"

namespace platform {

namespace {

bool isLetterScancode(SDL_Scancode sc) { return sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z; }

// Digit scancodes run 1..9 then 0.
int32_t digitOfScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 1 + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return 0;
    return -1;
}

int32_t tableCode(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return 65 + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return 48 + (sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return 124 + (sym - SDLK_F13);
    switch (sym) {
    case SDLK_KP_0: return 96;
    case SDLK_KP_1: return 97;
    case SDLK_KP_2: return 98;
    case SDLK_KP_3: return 99;
    case SDLK_KP_4: return 100;
    case SDLK_KP_5: return 101;
    case SDLK_KP_6: return 102;
    case SDLK_KP_7: return 103;
    case SDLK_KP_8: return 104;
    case SDLK_KP_9: return 105;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 191; // the table has no separate keypad slash
    case SDLK_KP_ENTER:
    case SDLK_RETURN:
    case SDLK_RETURN2: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_MINUS: return 189;
    case SDLK_EQUALS: return 187;
    case SDLK_DELETE: return 46;
    case SDLK_BACKSPACE: return 8;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_BACKSLASH: return 220;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_SEMICOLON: return 186;
    case SDLK_QUOTE: return 222;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_SPACE: return 32;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_TAB: return 9;
    case SDLK_PRINTSCREEN: return 301;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    case SDLK_INSERT: return 45;
    case SDLK_COMMA: return 188;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    // Keys outside the table: codes the table leaves empty.
    case SDLK_PAUSE: return 19;
    case SDLK_LGUI: return 91;
    case SDLK_RGUI: return 92;
    case SDLK_APPLICATION: return 93;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_LESS: return 226;
    default: return -1;
    }
}

} // namespace

int32_t KeyCodes::keyCode(SDL_Keycode sym, SDL_Scancode scancode) {
    int32_t code = tableCode(sym);
    if (code >= 0) return code;
    // A layout whose digit keys produce other characters (accented letters,
    // punctuation) still gives the digit's code.
    int32_t digit = digitOfScancode(scancode);
    if (digit >= 0) return 48 + digit;
    // Letter keys likewise, but only for characters outside ASCII (Cyrillic,
    // Greek, ...): ASCII punctuation paired with a letter code could read as
    // another key ("+" on K is keypad plus), so it keeps no code.
    bool nonAscii = sym == SDLK_UNKNOWN || ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 128);
    if (nonAscii && isLetterScancode(scancode)) return 65 + (scancode - SDL_SCANCODE_A);
    return 0;
}

int32_t KeyCodes::charCode(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    if (sym >= SDLK_a && sym <= SDLK_z) return upper ? 'A' + (sym - SDLK_a) : sym;
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return 13;
    case SDLK_TAB: return 9;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    case SDLK_KP_0: return '0';
    case SDLK_KP_1: return '1';
    case SDLK_KP_2: return '2';
    case SDLK_KP_3: return '3';
    case SDLK_KP_4: return '4';
    case SDLK_KP_5: return '5';
    case SDLK_KP_6: return '6';
    case SDLK_KP_7: return '7';
    case SDLK_KP_8: return '8';
    case SDLK_KP_9: return '9';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_DIVIDE: return '/';
    default: break;
    }
    // Printable characters of the layout (keycodes without the scancode bit
    // are the character itself).
    if ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 32 && sym != 127) return sym;
    // A letter key that produced nothing usable still carries its letter.
    if (isLetterScancode(scancode)) return (upper ? 'A' : 'a') + (scancode - SDL_SCANCODE_A);
    return 0;
}

} // namespace platform
