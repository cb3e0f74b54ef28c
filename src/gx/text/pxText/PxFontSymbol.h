#pragma once
#include <cstdint>

namespace gx {

// One registered glyph of a bitmap font.
class PxFontSymbol {
public:
    int32_t xoffset = 0;  // drawing offset from the pen
    int32_t yoffset = 0;
    int32_t xadvance = 0;  // how far the pen moves after the glyph
    int32_t tileID = 0;    // the glyph's tile in the font image's tile sheet
};

} // namespace gx
