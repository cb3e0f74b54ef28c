/*
 * Reads one object of an object group: position, size, rotation, custom properties and shape. A
 * tile reference makes it a tile object and takes shared properties from the map's tile sets. An
 * ellipse, polygon or polyline child then sets the shape, and polygons and polylines read their
 * point lists.
 */
#include "gx/addons/editors/tiled/TiledObject.h"

#include <limits>

#include "gx/addons/editors/tiled/TiledMap.h"
#include "gx/addons/editors/tiled/TiledObjectGroup.h"
#include "gx/addons/editors/tiled/TiledReader.h"

namespace gx {

TiledObject::TiledObject(const platform::XmlElement& e, TiledObjectGroup& owner, const TiledMap& map) {
    xmlData = e;
    // An object without a type takes its group's name, so the group must set its name before
    // building objects.
    name = e.has("name") ? e.att("name") : "[object]";
    type = e.has("type") ? e.att("type") : owner.name;
    x = TiledReader::readInt(e.att("x"));
    y = TiledReader::readInt(e.att("y"));
    if (e.has("width")) width = TiledReader::readInt(e.att("width"));
    if (e.has("height")) height = TiledReader::readInt(e.att("height"));
    if (e.has("rotation")) angle = TiledReader::readFloat(e.att("rotation"));
    objectType = RECTANGLE;
    gid = -1;
    if (e.has("gid") && !e.att("gid").empty()) {
        gid = TiledReader::readGid(e.att("gid"));
        _hasGid = true;
        // The first set in map order with a table entry for the id as read, flags included,
        // supplies the shared properties.
        for (const auto& kv : map.tilesets) {
            if (auto props = kv.second->getPropertiesByGid(gid)) {
                shared = props;
                break;
            }
        }
        objectType = TILE;
    }
    custom = std::make_shared<TiledPropertySet>();
    for (const auto& p : e.nodes("properties")) custom->extend(p);
    // A shape child replaces TILE, but the tile reference stays.
    if (e.hasNode("ellipse")) {
        objectType = ELLIPSE;
    } else if (e.hasNode("polygon")) {
        objectType = POLYGON;
        TiledObject::getPoints(e.node("polygon"));
    } else if (e.hasNode("polyline")) {
        objectType = POLYLINE;
        TiledObject::getPoints(e.node("polyline"));
    }
}

void TiledObject::getPoints(const platform::XmlElement& e) {
    points.clear();
    std::string list = e.att("points");
    size_t start = 0;
    while (true) {
        // Pairs are split on single spaces, and each pair at its first comma, with anything after
        // a second comma ignored. For example, "0,0 10,5" gives (0,0) and (10,5); a pair without a
        // comma gets a NaN y.
        size_t space = list.find(' ', start);
        std::string piece = list.substr(start, space == std::string::npos ? std::string::npos : space - start);
        size_t comma = piece.find(',');
        std::string px = piece.substr(0, comma);
        double yv = std::numeric_limits<double>::quiet_NaN();
        if (comma != std::string::npos) {
            size_t comma2 = piece.find(',', comma + 1);
            yv = TiledReader::readFloat(piece.substr(comma + 1, comma2 == std::string::npos ? std::string::npos : comma2 - comma - 1));
        }
        points.push_back(GxPoint::get(TiledReader::readFloat(px), yv));
        if (space == std::string::npos) break;
        start = space + 1;
    }
}

bool TiledObject::get_flippedHorizontally() const {
    // The gid test matters because -1 has every bit set and would otherwise read as flipped.
    return _hasGid && (static_cast<uint32_t>(gid) & FLIPPED_HORIZONTALLY_FLAG) != 0;
}

bool TiledObject::get_flippedVertically() const {
    return _hasGid && (static_cast<uint32_t>(gid) & FLIPPED_VERTICALLY_FLAG) != 0;
}

} // namespace gx
