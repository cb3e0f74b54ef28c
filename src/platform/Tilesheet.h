#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/CanvasGraphics.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {

// Numbered tiles (a rectangle of one bitmap and a centre point) drawn in
// batches. A tile record is x, y, id, then [scale] [rotation] [a b c d]
// [r g b] [alpha] as the flags ask; the tile's centre lands at (x, y) and a
// local offset (u, v) from it maps to (a u + c v, b u + d v).
class Tilesheet {
public:
    static constexpr int TILE_SCALE = 0x0001;
    static constexpr int TILE_ROTATION = 0x0002;
    static constexpr int TILE_RGB = 0x0004;
    static constexpr int TILE_ALPHA = 0x0008;
    static constexpr int TILE_TRANS_2x2 = 0x0010;
    static constexpr int TILE_BLEND_NORMAL = 0x00000000;
    static constexpr int TILE_BLEND_ADD = 0x00010000;
    static constexpr int TILE_BLEND_MULTIPLY = 0x00020000;
    static constexpr int TILE_BLEND_SCREEN = 0x00040000;

    explicit Tilesheet(std::shared_ptr<BitmapData> bitmap);
    virtual ~Tilesheet() = default;

    // Adds a tile; a missing centre means (0, 0). Returns its index.
    virtual int32_t addTileRect(const Rectangle& rect, const Point* center = nullptr);
    // Adds one batch of `count` values of `data` to the target graphics.
    // Records naming a tile this sheet does not have are skipped.
    virtual void drawTiles(CanvasGraphics& target, const double* data, size_t count, bool smooth = false, int flags = 0);
    void drawTiles(CanvasGraphics& target, const std::vector<double>& data, bool smooth = false, int flags = 0,
                   int32_t count = -1) {
        size_t n = count < 0 ? data.size() : std::min<size_t>(data.size(), static_cast<size_t>(count));
        drawTiles(target, data.data(), n, smooth, flags);
    }
    virtual Point getTileCenter(int32_t index) const;
    virtual Rectangle getTileRect(int32_t index) const;
    // u0, v0, u1, v1 of the tile on its bitmap.
    virtual Rectangle getTileUVs(int32_t index) const;

    int32_t numTiles() const { return static_cast<int32_t>(_tiles.size()); }
    const std::shared_ptr<BitmapData>& bitmap() const { return _bitmap; }

    static int strideFor(int flags);

private:
    struct Tile {
        Rectangle rect;
        Point center;
    };
    std::shared_ptr<BitmapData> _bitmap;
    std::vector<Tile> _tiles;
};

} // namespace platform
