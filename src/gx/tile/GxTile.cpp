/*
 * Builds the shared settings object of one tile index: the constructor stores visibility and
 * collision sides, postConstruct applies them after the base setup and pins the tile in place, and
 * destroy drops the callback and the map link.
 */
#include "gx/tile/GxTile.h"

#include "gx/tile/GxTilemap.h"

namespace gx {

GxTile::GxTile(const Ref<GxTilemap>& Tilemap, int32_t Index, double Width, double Height, bool Visible,
               int32_t AllowCollisions)
    : GxObject(0, 0, Width, Height), tilemap(Tilemap), index(Index), _ctorVisible(Visible),
      _ctorAllowCollisions(AllowCollisions) {}

void GxTile::postConstruct() {
    GxObject::postConstruct();
    set_immovable(true);
    set_moves(false);
    set_visible(_ctorVisible);
    allowCollisions = _ctorAllowCollisions;
}

void GxTile::destroy() {
    callbackFunction = nullptr;
    tilemap.reset();
    GxObject::destroy();
}

} // namespace gx
