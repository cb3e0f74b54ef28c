#pragma once
#include "platform/graphics/BitmapData.h"

namespace gx {

// The default button picture: 80 x 60, three 80 x 20 frames stacked from the
// top (normal, highlight, pressed). It is drawn here rather than decoded, so
// the size asked for is ignored, as for any picture made from a class.
class GraphicButton : public platform::BitmapData {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_gx_ui__GxTypedButton_GraphicButton";
    explicit GraphicButton(int width = 0, int height = 0);
};

} // namespace gx
