#pragma once
#include <cstdint>

#include "gx/GxRef.h"

namespace gx {

// How a part of a bitmap is cut into tiles: start, size, tile size (0 means
// the whole width or height) and the gap between neighbouring tiles.
class Region {
public:
    // Note the argument order differs from the field order.
    explicit Region(int32_t StartX = 0, int32_t StartY = 0, int32_t TileWidth = 0, int32_t TileHeight = 0,
                    int32_t SpacingX = 0, int32_t SpacingY = 0, int32_t Width = 0, int32_t Height = 0)
        : startX(StartX), startY(StartY), width(Width), height(Height), tileWidth(TileWidth),
          tileHeight(TileHeight), spacingX(SpacingX), spacingY(SpacingY) {}
    virtual ~Region() = default;

    int32_t startX, startY, width, height, tileWidth, tileHeight, spacingX, spacingY;

    virtual int32_t get_numTiles() const { return get_numRows() * get_numCols(); }
    // The spacing after the last tile is not required. Cuts that cannot
    // advance (tile plus spacing of 0 or less) have no tiles.
    virtual int32_t get_numRows() const { return count(height, tileHeight, spacingY); }
    virtual int32_t get_numCols() const { return count(width, tileWidth, spacingX); }
    int32_t numTiles() const { return get_numTiles(); }
    int32_t numRows() const { return get_numRows(); }
    int32_t numCols() const { return get_numCols(); }

    virtual Ref<Region> clone() const {
        return std::make_shared<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height);
    }

private:
    static int32_t count(int32_t size, int32_t tile, int32_t spacing) {
        if (tile == 0) return 1;
        double step = static_cast<double>(tile) + spacing;
        if (step <= 0) return 0;
        double n = (static_cast<double>(size) + spacing) / step;
        return n > 0 ? static_cast<int32_t>(n) : 0;
    }
};

} // namespace gx
