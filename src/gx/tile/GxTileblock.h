#pragma once
#include <cstdint>

#include "gx/GxSprite.h"

namespace gx {

// A sprite covering a rectangle with tiles picked at random from a sheet,
// with a share of empty places. It neither updates nor moves, and
// collisions do not push it (camera walls are made of these).
class GxTileblock : public GxSprite {
protected:
    GX_MADE_BY_MAKE;
    GxTileblock(int32_t X, int32_t Y, int32_t Width, int32_t Height);

public:
    void postConstruct();

    // Grows the block to whole tiles, then one random draw per place, row by
    // row: a random frame of the sheet, or empty with the chance
    // Empties / (frames + Empties). A missing graphic changes nothing.
    virtual GxTileblock& loadTiles(const GraphicSource& TileGraphic, int32_t TileWidth = 0, int32_t TileHeight = 0,
                                   int32_t Empties = 0);

private:
    int32_t _ctorWidth, _ctorHeight;
};

} // namespace gx
