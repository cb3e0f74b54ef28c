#pragma once
#include <map>
#include <string>

#include "gx/addons/editors/tiled/TiledMap.h"
#include "gx/group/GxGroup.h"
#include "gx/tile/GxTilemap.h"

namespace game {

// A stage's level map: the tile-map file read into one tilemap per layer.
// The layer marked with a "tileset" property draws the stage picture; the
// rule layers "collidable" (blocks enemy routes) and "locatable" (takes a
// weapon) are only asked. The map owns its tilemaps and their group; whoever
// draws the group must take it out again before destroying itself.
//
// A malformed map (text that is not a map, a layer that is not width x
// height cells or whose data ends inside a cell, a "tileset" naming no tile
// set, a rule layer missing) is an error naming the map.
class TDLevelMap final : public gx::TiledMap {
protected:
    GX_MADE_BY_MAKE;
    TDLevelMap(const std::string& data, std::string level);

public:
    void postConstruct();

    gx::Ref<gx::GxGroup> getBackGroundTiles() const { return _backgroundTiles; }
    gx::Ref<gx::GxTilemap> getCollidableTileMap() const { return tilemap("collidable"); }
    gx::Ref<gx::GxTilemap> getLocatableTileMap() const { return tilemap("locatable"); }
    gx::Ref<gx::GxTilemap> getBaseTileMap() const { return tilemap("base"); }

    bool isLocatableTile(int32_t x, int32_t y) const;
    void setWeapon(int32_t x, int32_t y);

    // Destroys each tilemap once and empties the group.
    void destroy();

private:
    gx::Ref<gx::GxTilemap> tilemap(const std::string& name) const;
    void build();

    std::string _data;
    std::string _level;
    gx::Ref<gx::GxGroup> _backgroundTiles;
    std::map<std::string, gx::Ref<gx::GxTilemap>> _tilemaps;
};

} // namespace game
