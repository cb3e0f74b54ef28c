#pragma once
#include <cstdint>

#include "gx/GxRef.h"

namespace gx {

class GxCamera;

// How many columns and rows of a tilemap's cells one camera can see: the
// window that a draw pushes for that camera. Holds no pixels.
class GxTilemapBuffer {
public:
    // A camera of nothing means the default camera.
    GxTilemapBuffer(int32_t TileWidth, int32_t TileHeight, int32_t WidthInTiles, int32_t HeightInTiles,
                    const Ref<GxCamera>& Camera = nullptr, double ScaleX = 1, double ScaleY = 1);
    GxTilemapBuffer() = default;
    virtual ~GxTilemapBuffer() = default;

    double x = 0, y = 0;
    double width = 0, height = 0;
    bool dirty = false;
    int32_t rows = 0, columns = 0;
    bool pixelPerfectRender = true;

    virtual void destroy() {}
    virtual void updateColumns(int32_t TileWidth, int32_t WidthInTiles, double ScaleX = 1,
                               const Ref<GxCamera>& Camera = nullptr);
    virtual void updateRows(int32_t TileHeight, int32_t HeightInTiles, double ScaleY = 1,
                            const Ref<GxCamera>& Camera = nullptr);
};

} // namespace gx
