/*
 * Names the engine's colours as constant 32-bit ARGB values, alpha in the top byte, red, green and
 * blue below it.
 */
#pragma once
#include <cstdint>

namespace gx {

// The engine's named 32-bit ARGB colours.
struct GxColor {
    // Each colour but TRANSPARENT has alpha 0xFF, so all the others are fully opaque.
    static constexpr uint32_t RED = 0xFFFF0000;
    static constexpr uint32_t YELLOW = 0xFFFFFF00;
    // GREEN's green byte is 0x80, not 0xFF; a colour with only full green is not among these
    // names.
    static constexpr uint32_t GREEN = 0xFF008000;
    static constexpr uint32_t BLUE = 0xFF0000FF;
    static constexpr uint32_t PINK = 0xFFFFC0CB;
    static constexpr uint32_t PURPLE = 0xFF800080;
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    static constexpr uint32_t BLACK = 0xFF000000;
    static constexpr uint32_t GRAY = 0xFF808080;
    static constexpr uint32_t BROWN = 0xFF964B00;
    // All four bytes are zero: the only entry whose alpha is not 0xFF.
    static constexpr uint32_t TRANSPARENT = 0x00000000;
    static constexpr uint32_t IVORY = 0xFFFFFFF0;
    static constexpr uint32_t BEIGE = 0xFFF5F5DC;
    static constexpr uint32_t WHEAT = 0xFFF5DEB3;
    static constexpr uint32_t TAN = 0xFFD2B48C;
    static constexpr uint32_t KHAKI = 0xFFC3B091;
    static constexpr uint32_t SILVER = 0xFFC0C0C0;
    static constexpr uint32_t CHARCOAL = 0xFF464646;
    static constexpr uint32_t NAVY_BLUE = 0xFF000080;
    static constexpr uint32_t ROYAL_BLUE = 0xFF084C9E;
    static constexpr uint32_t MEDIUM_BLUE = 0xFF0000CD;
    static constexpr uint32_t AZURE = 0xFF007FFF;
    static constexpr uint32_t CYAN = 0xFF00FFFF;
    static constexpr uint32_t MAGENTA = 0xFFFF00FF;
    static constexpr uint32_t AQUAMARINE = 0xFF7FFFD4;
    static constexpr uint32_t TEAL = 0xFF008080;
    static constexpr uint32_t FOREST_GREEN = 0xFF228B22;
    static constexpr uint32_t OLIVE = 0xFF808000;
    static constexpr uint32_t CHARTREUSE = 0xFF7FFF00;
    static constexpr uint32_t LIME = 0xFFBFFF00;
    static constexpr uint32_t GOLDEN = 0xFFFFD700;
    static constexpr uint32_t GOLDENROD = 0xFFDAA520;
    static constexpr uint32_t CORAL = 0xFFFF7F50;
    static constexpr uint32_t SALMON = 0xFFFA8072;
    static constexpr uint32_t HOT_PINK = 0xFFFC0FC0;
    static constexpr uint32_t FUCHSIA = 0xFFFF77FF;
    static constexpr uint32_t PUCE = 0xFFCC8899;
    static constexpr uint32_t MAUVE = 0xFFE0B0FF;
    static constexpr uint32_t LAVENDER = 0xFFB57EDC;
    static constexpr uint32_t PLUM = 0xFF843179;
    static constexpr uint32_t INDIGO = 0xFF4B0082;
    static constexpr uint32_t MAROON = 0xFF800000;
    static constexpr uint32_t CRIMSON = 0xFFDC143C;
};

} // namespace gx
