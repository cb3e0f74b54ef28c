/*
 * Checks GxKeyboard::resolveKeyCode, which maps a char code and key code pair to a key code. The
 * first test checks listed pairs against expected results. The second builds every key event the
 * platform layer can produce and requires each to keep its own key code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gx/input/keyboard/GxKeyboard.h"
#include "platform/events/KeyCodes.h"

using gx::GxKeyboard;

TEST(GxKeyCorrection, NativePairsResolveToTheirKeys) {
    auto keys = gx::make<GxKeyboard>();
    struct Row {
        int32_t charCode, keyCode, expected;
    };
    // Each row holds a char code, a key code and the expected result, which for one pair is -1.
    const Row rows[] = {
        {0, 65, 35},   {0, 80, 112},  {0, 90, 122}, {47, 79, 191}, {123, 222, 219}, {0, 69, -1},
        {48, 224, 48}, {57, 73, 105}, {42, 74, 106}, {0, 266, 46},
        // Pairs outside the table keep their key code.
        {97, 65, 65},  {0, 13, 13},   {0, 124, 124},
    };
    for (const Row& r : rows) EXPECT_EQ(keys->resolveKeyCode(r.charCode, r.keyCode), r.expected);
}

// Every key the platform layer can send keeps its own code: the correction
// table never turns one of our events into another key.
TEST(GxKeyCorrection, NoPlatformKeyIsCorrectedIntoAnother) {
    auto keys = gx::make<GxKeyboard>();
    std::vector<SDL_Keycode> syms;
    // Covers all codes below 128, the key code of every scancode, and a few non-ASCII codes.
    for (SDL_Keycode c = 0; c < 128; ++c) syms.push_back(c);
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) syms.push_back(SDL_SCANCODE_TO_KEYCODE(sc));
    for (SDL_Keycode c : {0xe9, 0xe0, 0xe7, 0xe8, 0xb2, 0x0430, 0x0444, 0x3042}) syms.push_back(c);
    // The unknown scancode, plus the range from A to 0.
    std::vector<SDL_Scancode> scancodes = {SDL_SCANCODE_UNKNOWN};
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_0; ++sc) scancodes.push_back(static_cast<SDL_Scancode>(sc));
    // Modifier sets that can change the char code, including Ctrl with Shift.
    const uint16_t mods[] = {KMOD_NONE, KMOD_LCTRL, KMOD_LALT, KMOD_LSHIFT, KMOD_CAPS, KMOD_LCTRL | KMOD_LSHIFT,
                             KMOD_NUM};
    int checked = 0;
    for (SDL_Keycode sym : syms) {
        for (SDL_Scancode sc : scancodes) {
            int32_t keyCode = platform::KeyCodes::keyCode(sym, sc);
            for (uint16_t mod : mods) {
                int32_t charCode = platform::KeyCodes::charCode(sym, sc, mod);
                // ASSERT stops at the first mismatch, and the message shows the inputs that
                // produced it.
                ASSERT_EQ(keys->resolveKeyCode(charCode, keyCode), keyCode)
                    << "keycode " << sym << " scancode " << sc << " mod " << mod << " sends " << charCode << "_"
                    << keyCode;
                ++checked;
            }
        }
    }
    // Guards against the loops running zero times.
    EXPECT_GT(checked, 0);
}
