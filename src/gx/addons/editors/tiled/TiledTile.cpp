/*
 * Splits a raw cell into an id without flag bits and a flip and rotation pair derived from the
 * three high flags.
 */
#include "gx/addons/editors/tiled/TiledTile.h"

namespace gx {

TiledTile::TiledTile(int32_t gid) : tileID(gid), tilesetID(0) {
    tilesetID = TiledTile::resolveTilesetID();
    TiledTile::resolveFlipAndRotation();
}

int32_t TiledTile::resolveTilesetID() const {
    return static_cast<int32_t>(static_cast<uint32_t>(tileID) & 0x1FFFFFFFu);
}

void TiledTile::resolveFlipAndRotation() {
    uint32_t bits = static_cast<uint32_t>(tileID);
    bool h = bits & FLIPPED_HORIZONTAL, v = bits & FLIPPED_VERTICAL, d = bits & FLIPPED_DIAGONAL;
    // With the diagonal flag set, the three flags map to one rotation plus at most one flip. For
    // example, cell 0xA0000003 (horizontal and diagonal) gives id 3, no flips and ROTATE_90.
    if (!d) {
        isFlipHorizontally = h;
        isFlipVertically = v;
        rotate = ROTATE_0;
    } else if (h && v) {
        isFlipHorizontally = true; isFlipVertically = false; rotate = ROTATE_270;
    } else if (h) {
        isFlipHorizontally = false; isFlipVertically = false; rotate = ROTATE_90;
    } else if (v) {
        isFlipHorizontally = false; isFlipVertically = false; rotate = ROTATE_270;
    } else {
        isFlipHorizontally = false; isFlipVertically = true; rotate = ROTATE_270;
    }
}

} // namespace gx
