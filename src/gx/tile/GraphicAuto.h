#pragma once
#include <memory>
#include <string>

#include "platform/assets/BitmapAssets.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

// The engine's tile picture for the AUTO auto-tiling mode: 16 tiles of 8 x 8
// side by side, tile k for the solid neighbours in its bits (1 above,
// 2 right, 4 below, 8 left): black, a grey line one pixel inside every open
// side, transparent corners between two open sides. Drawn in code.
class GraphicAuto {
public:
    inline static const std::string resourceName = "__ASSET__:bitmap_gx_tile_GraphicAuto";
    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 8;
    static constexpr uint32_t BLACK = 0xFF000000u;
    static constexpr uint32_t GREY = 0xFF5E5E5Eu;

    // The picture, whatever size is asked for.
    static std::shared_ptr<platform::BitmapData> create(int32_t Width = 0, int32_t Height = 0);
    // The embedded class, for loadMap and loadGraphic.
    static const std::shared_ptr<platform::BitmapClass>& bitmapClass();
};

// The same for the ALT mode: tiles 1, 2, 4 and 8 instead show the inner
// corners of a cell whose sides are all solid and one diagonal is open.
class GraphicAutoAlt {
public:
    inline static const std::string resourceName = "__ASSET__:bitmap_gx_tile_GraphicAutoAlt";

    static std::shared_ptr<platform::BitmapData> create(int32_t Width = 0, int32_t Height = 0);
    static const std::shared_ptr<platform::BitmapClass>& bitmapClass();
};

} // namespace gx
