#pragma once
#include <cstdint>

namespace game {

// Colours that several screens must share exactly.
struct Palette {
    // The winter-night navy behind the title, story, battle, tutorial and
    // hint screens, and the tint of the snowflakes.
    static constexpr uint32_t kDarkNavy = 0xFF101B3A;
    // The same navy as a translucent full-screen cover (end roll, gallery).
    static constexpr uint32_t kDarkNavyCover = 0x88101B3A;
    // The shadow under every flat caption.
    static constexpr uint32_t kCaptionShadow = 0xFF222222;
};

} // namespace game
