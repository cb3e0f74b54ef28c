#pragma once
#include <cstdint>

#include "gx/GxBasic.h"

namespace gx {

// Placeholder of the one-pixel background sprite; the full class replaces this file.
class GxBGSprite : public GxBasic {
public:
    struct Pixels {
        uint32_t color = 0;
        void setPixel32(int x, int y, uint32_t c) { color = c; }
    };
    Ref<Pixels> pixels = std::make_shared<Pixels>();
};

} // namespace gx
