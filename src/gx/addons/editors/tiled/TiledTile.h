#pragma once
#include <cstdint>

namespace gx {

// One decoded cell: the global tile id and its flip and rotation flags.
class TiledTile {
public:
    static constexpr uint32_t FLIPPED_HORIZONTAL = 0x80000000u;
    static constexpr uint32_t FLIPPED_VERTICAL = 0x40000000u;
    static constexpr uint32_t FLIPPED_DIAGONAL = 0x20000000u;
    static constexpr int32_t ROTATE_0 = 0;
    static constexpr int32_t ROTATE_90 = 1;
    static constexpr int32_t ROTATE_270 = 2;

    explicit TiledTile(int32_t gid);
    virtual ~TiledTile() = default;

    int32_t tileID;     // the raw cell with its flag bits
    int32_t tilesetID;  // the global tile id (flags cleared)
    bool isFlipHorizontally = false;
    bool isFlipVertically = false;
    int32_t rotate = ROTATE_0;

    virtual void resolveFlipAndRotation();
    virtual int32_t resolveTilesetID() const;
};

} // namespace gx
