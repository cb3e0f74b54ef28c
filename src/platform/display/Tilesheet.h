#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/BitmapData.h"
#include "platform/graphics/CanvasGraphics.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rectangle.h"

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

    static constexpr int strideFor(int flags) {
        int stride = 3;
        if (flags & TILE_TRANS_2x2) stride += 4;
        else stride += ((flags & TILE_SCALE) ? 1 : 0) + ((flags & TILE_ROTATION) ? 1 : 0);
        return stride + ((flags & TILE_RGB) ? 3 : 0) + ((flags & TILE_ALPHA) ? 1 : 0);
    }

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

private:
    struct Tile {
        Rectangle rect;
        Point center;
    };
    std::shared_ptr<BitmapData> _bitmap;
    std::vector<Tile> _tiles;
};

// The one tile record the engine's draw stacks hold and hand to drawTiles:
// x, y, tile id, the 2 x 2 transform a b c d, then red, green, blue (in
// coloured batches only) and alpha.
struct TileRecord {
    static constexpr int X = 0, Y = 1, ID = 2, A = 3, B = 4, C = 5, D = 6;
    static constexpr int RED = 7, GREEN = 8, BLUE = 9;
    static constexpr int flags(bool colored) {
        return Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA | (colored ? Tilesheet::TILE_RGB : 0);
    }
    static constexpr int size(bool colored) { return colored ? 11 : 8; }
    static constexpr int alpha(bool colored) { return colored ? 10 : 7; }
};
static_assert(Tilesheet::strideFor(TileRecord::flags(false)) == TileRecord::size(false));
static_assert(Tilesheet::strideFor(TileRecord::flags(true)) == TileRecord::size(true));
static_assert(TileRecord::alpha(true) == TileRecord::BLUE + 1);

} // namespace platform
