#pragma once
#include <memory>
#include <string>

#include "platform/graphics/BitmapData.h"

namespace gx {

// The default cursor picture: a 24 x 32 arrow with a light body and a dark
// outline, its tip at the top-left pixel (the hot spot). Drawn in code.
class GraphicCursor {
public:
    inline static const std::string resourceName = "__ASSET__:bitmap_gx_input_mouse__GxMouse_GraphicCursor";
    static constexpr int WIDTH = 24;
    static constexpr int HEIGHT = 32;

    static std::shared_ptr<platform::BitmapData> create();
};

} // namespace gx
