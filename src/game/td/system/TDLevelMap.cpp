/*
 * Reads a stage's tile-map file and turns it into one tilemap per layer. Loading takes two steps:
 * the constructor lets the base TiledMap parse the text, then postConstruct builds the tilemaps
 * and checks the layers. Both steps send any exception through failNamed, so every error names the
 * map. Layers with a "tileset" property draw the stage picture and join the background group,
 * while the others use rule tiles and are only queried. destroy releases the group and the maps.
 */
#include "game/td/system/TDLevelMap.h"

#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "gx/GxError.h"
#include "gx/addons/editors/tiled/TiledLayer.h"

namespace game {

namespace {

// A picture of the resource pack by its id.
gx::GraphicSource packPicture(const std::string& id) { return MyAssets::getBitmapData(id); }

} // namespace

namespace {

// Every fault in a map, wherever the reader finds it, names the map; a pack
// that cannot be read stays that error, since the map is not at fault.
[[noreturn]] void failNamed(const std::string& data, const std::exception& e) {
    // The prefix reads, for example, Level map "<data>": and is followed by the cause.
    const std::string named = "Level map \"" + data + "\": ";
    if (const auto* pack = dynamic_cast<const PackUnreadable*>(&e)) throw pack->within(named);
    throw gx::Error(named + e.what());
}

} // namespace

// A function-try-block, so a failure while the base class parses is also caught and named.
TDLevelMap::TDLevelMap(const std::string& data, std::string level) try
    : gx::TiledMap(data), _data(data), _level(std::move(level)) {
} catch (const std::exception& e) {
    failNamed(data, e);
}

void TDLevelMap::postConstruct() {
    try {
        build();
    } catch (const std::exception& e) {
        failNamed(_data, e);
    }
}

void TDLevelMap::build() {
    // Runs before build reads width, height and layers.
    gx::TiledMap::postConstruct();
    auto fail = [](const std::string& what) { throw gx::Error(what); };
    if (width <= 0 || height <= 0) fail("it has no cells");

    _backgroundTiles = gx::make<gx::GxGroup>();
    for (const auto& layer : layers) {
        const auto& ids = layer->tileArray();
        // Widened to 64 bits so that width x height cannot overflow the comparison.
        if (static_cast<int64_t>(ids.size()) != static_cast<int64_t>(width) * height)
            fail("layer \"" + layer->name + "\" holds " + std::to_string(ids.size()) + " cells, not " +
                 std::to_string(width) + " x " + std::to_string(height));
        auto map = gx::make<gx::GxTilemap>();
        map->widthInTiles = width;
        map->heightInTiles = height;
        if (auto setName = layer->properties->get("tileset")) {
            auto set = getTileSet(*setName);
            if (!set) fail("layer \"" + layer->name + "\" names the tile set \"" + *setName + "\", which it lacks");
            // The picture is chosen by stage id, e.g. level "3" reads "l_3_tileset"; the tile size
            // comes from the named tile set.
            map->loadMap(ids, packPicture("l_" + _level + "_tileset"), set->tileWidth, set->tileHeight,
                         gx::GxTilemap::OFF, 1);
            _backgroundTiles->add(map);
        } else {
            // Rule layers use 32 x 32 tiles and never join the group, so nothing draws them.
            map->loadMap(ids, packPicture("ruletiles"), 32, 32);
        }
        // A later layer with the same name replaces the earlier one here.
        _tilemaps[layer->name] = map;
    }
    // Checked only after every layer is read, so layer order does not matter.
    if (!getCollidableTileMap()) fail("it has no layer \"collidable\"");
    if (!getLocatableTileMap()) fail("it has no layer \"locatable\"");
}

gx::Ref<gx::GxTilemap> TDLevelMap::tilemap(const std::string& name) const {
    auto it = _tilemaps.find(name);
    return it == _tilemaps.end() ? nullptr : it->second;
}

bool TDLevelMap::isLocatableTile(int32_t x, int32_t y) const {
    auto map = getLocatableTileMap();
    // A nonzero tile is placeable; a missing layer answers false.
    return map && map->getTile(x, y) != 0;
}

void TDLevelMap::setWeapon(int32_t x, int32_t y) {
    // Zeroing the tile makes isLocatableTile false for that cell from now on.
    if (auto map = getLocatableTileMap()) map->setTile(x, y, 0);
}

void TDLevelMap::destroy() {
    if (_backgroundTiles) {
        // The tilemaps are destroyed below, once each: empty the group first.
        for (auto& m : _backgroundTiles->members) m = nullptr;
        _backgroundTiles->destroy();
        _backgroundTiles = nullptr;
    }
    // Covers both drawn and rule layers, each once.
    for (auto& [name, map] : _tilemaps) map->destroy();
    // After this, every lookup answers null.
    _tilemaps.clear();
}

} // namespace game
