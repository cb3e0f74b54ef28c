/*
 * Reads a tile set element, or the tileset element of XML given as bytes. From it come the first
 * id, image, tile size, properties and per-tile property table. The grid size derived from the
 * image sets hasGid's range and drives getRect. getPropertiesByGid indexes the per-tile table by
 * gid minus firstGID, and getProperties indexes it by local id.
 */
#include "gx/addons/editors/tiled/TiledTileSet.h"

#include <cmath>

#include "gx/GxError.h"
#include "gx/addons/editors/tiled/TiledReader.h"
#include "platform/data/XmlDocument.h"

namespace gx {

TiledTileSet::TiledTileSet(const platform::XmlElement& element) {
    if (!element) throw Error("Unknown TMX tileset format");
    read(element);
}

TiledTileSet::TiledTileSet(const std::shared_ptr<platform::ByteArray>& bytes) {
    if (!bytes) throw Error("Unknown TMX tileset format");
    auto doc = platform::XmlDocument::parse(bytes->toString());
    read(doc->root().node("tileset"));
}

void TiledTileSet::read(const platform::XmlElement& e) {
    // Until a tile size is known, the set claims 0xFFFFFF ids starting at firstGID.
    numTiles = 0xFFFFFF;
    numRows = 1;
    numCols = 1;
    firstGID = e.has("firstgid") ? TiledReader::readInt(e.att("firstgid")) : 1;
    // An external set returns before its properties and tile table are built, keeping that wide
    // range.
    if (e.has("source")) return;  // kept in a file of its own: nothing more here

    auto image = e.node("image");
    imageSource = image.att("source");
    int32_t imageWidth = TiledReader::readInt(image.att("width"));
    int32_t imageHeight = TiledReader::readInt(image.att("height"));
    name = e.att("name");
    if (e.has("tilewidth")) tileWidth = TiledReader::readInt(e.att("tilewidth"));
    if (e.has("tileheight")) tileHeight = TiledReader::readInt(e.att("tileheight"));
    if (e.has("spacing")) spacing = TiledReader::readInt(e.att("spacing"));
    if (e.has("margin")) margin = TiledReader::readInt(e.att("margin"));

    properties = std::make_shared<TiledPropertySet>();
    for (const auto& p : e.nodes("properties")) properties->extend(p);

    for (const auto& t : e.nodes("tile")) {
        if (!t.has("id")) continue;
        int32_t id = TiledReader::readInt(t.att("id"));
        if (id < 0) continue;
        // One entry per id up to the highest given; refuse ids that would
        // need an absurd array rather than allocate it.
        if (id >= (1 << 20)) throw Error("tileset has a tile id out of range: " + std::to_string(id));
        if (static_cast<size_t>(id) >= tileProps.size()) tileProps.resize(static_cast<size_t>(id) + 1);
        auto set = std::make_shared<TiledPropertySet>();
        for (const auto& p : t.nodes("properties")) set->extend(p);
        tileProps[static_cast<size_t>(id)] = set;
    }

    if (tileWidth > 0 && tileHeight > 0) {
        // numRows counts tiles across the image and numCols counts them down it. For example, a
        // 256 by 128 image of 32 by 32 tiles gives 8, 4 and 32 tiles.
        numRows = static_cast<int32_t>(std::trunc(static_cast<double>(imageWidth) / tileWidth));
        numCols = static_cast<int32_t>(std::trunc(static_cast<double>(imageHeight) / tileHeight));
        numTiles = static_cast<int32_t>(static_cast<int64_t>(numRows) * numCols > INT32_MAX
                                            ? INT32_MAX
                                            : static_cast<int64_t>(numRows) * numCols);
    }
}

bool TiledTileSet::hasGid(int32_t gid) const {
    // With firstGID 1 and 32 tiles, gids 1 to 32 match; the 64-bit sum keeps a large firstGID from
    // wrapping.
    return firstGID <= gid && static_cast<int64_t>(gid) < static_cast<int64_t>(firstGID) + numTiles;
}

int32_t TiledTileSet::fromGid(int32_t gid) const {
    // Example: with firstGID 10, gid 12 gives 3.
    return static_cast<int32_t>(static_cast<int64_t>(gid) - firstGID + 1);
}

// Example: with firstGID 10, id 3 gives 13.
int32_t TiledTileSet::toGid(int32_t id) const { return static_cast<int32_t>(static_cast<int64_t>(firstGID) + id); }

Ref<TiledPropertySet> TiledTileSet::getPropertiesByGid(int32_t gid) const {
    int64_t i = static_cast<int64_t>(gid) - firstGID;
    // Ids below the set or past the table give null.
    if (i < 0 || i >= static_cast<int64_t>(tileProps.size())) return nullptr;
    return tileProps[static_cast<size_t>(i)];
}

Ref<TiledPropertySet> TiledTileSet::getProperties(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= tileProps.size()) return nullptr;
    return tileProps[static_cast<size_t>(id)];
}

TiledTileSet::Rect TiledTileSet::getRect(int32_t id) const {
    // Rows run across the image, numRows tiles long.
    int32_t across = numRows > 0 ? numRows : 1;
    Rect r;
    // Example: with 8 tiles across and 32-pixel tiles, id 10 sits at x 64, y 32.
    r.x = static_cast<double>(id % across) * tileWidth;
    r.y = static_cast<double>(id / across) * tileHeight;
    return r;
}

} // namespace gx
