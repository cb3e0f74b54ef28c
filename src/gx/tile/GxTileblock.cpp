/*
 * Builds a static sprite of random tiles. The constructor only stores the size, and postConstruct
 * makes a graphic of that size and makes the sprite inactive and immovable. loadTiles then stamps
 * frames of a temporary sprite onto that graphic. loadTiles must follow postConstruct, as it
 * redraws or replaces the graphic made there.
 */
#include "gx/tile/GxTileblock.h"

#include <cmath>

#include "gx/animation/GxAnimationController.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxSpriteUtil.h"

namespace gx {

GxTileblock::GxTileblock(int32_t X, int32_t Y, int32_t Width, int32_t Height)
    : GxSprite(X, Y), _ctorWidth(Width), _ctorHeight(Height) {}

void GxTileblock::postConstruct() {
    GxSprite::postConstruct();
    makeGraphic(_ctorWidth, _ctorHeight, 0, true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

GxTileblock& GxTileblock::loadTiles(const GraphicSource& TileGraphic, int32_t TileWidth, int32_t TileHeight,
                                    int32_t Empties) {
    if (std::holds_alternative<std::monostate>(TileGraphic)) return *this;

    auto sprite = make<GxSprite>();
    sprite->loadGraphic(TileGraphic, true, TileWidth, TileHeight);
    const int32_t tw = static_cast<int32_t>(sprite->width);
    const int32_t th = static_cast<int32_t>(sprite->height);
    // A sheet of zero size leaves the block unchanged; the temporary sprite is destroyed on every
    // path out.
    if (tw <= 0 || th <= 0) {
        sprite->destroy();
        return *this;
    }
    // With 4 frames and 2 empties, total is 6, and a place is filled when a draw times 6 exceeds
    // 2, a chance of 4 in 6.
    const double total = sprite->frames + Empties;

    bool regen = false;
    // A block 50 wide with 16-pixel tiles grows to (3+1)*16 = 64 and the graphic is remade; when
    // both sides already fit, the existing graphic is filled with 0 instead.
    if (std::fmod(width, sprite->width) != 0) {
        width = static_cast<double>((static_cast<int32_t>(width / tw) + 1) * tw);
        regen = true;
    }
    if (std::fmod(height, sprite->height) != 0) {
        height = static_cast<double>((static_cast<int32_t>(height / th) + 1) * th);
        regen = true;
    }
    if (regen) makeGraphic(static_cast<int32_t>(width), static_cast<int32_t>(height), 0, true);
    else GxSpriteUtil::fill(std::static_pointer_cast<GxSprite>(shared_from_this()), 0);

    const int32_t widthInTiles = static_cast<int32_t>(width / tw);
    const int32_t heightInTiles = static_cast<int32_t>(height / th);
    for (int32_t row = 0; row < heightInTiles; ++row) {
        for (int32_t column = 0; column < widthInTiles; ++column) {
            if (GxRandom::float_() * total > Empties) {
                sprite->animation->randomFrame();
                sprite->calcFrame(true);
                stamp(*sprite, column * tw, row * th);
            }
        }
    }
    sprite->destroy();
    dirty = true;
    return *this;
}

} // namespace gx
