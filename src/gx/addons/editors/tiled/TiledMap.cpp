/*
 * Builds a map from a text asset or a parsed XML document. It reads the map element's header,
 * properties, skip list, tile sets, layers and object groups in that order. Tile sets must come
 * first because each layer copies the map's sets when it is constructed. Layers and groups get
 * their link back to the map only in postConstruct, which needs the map already owned by a shared
 * pointer. Lookups by name search linearly, and those for layers and groups prefer the last one
 * read.
 */
#include "gx/addons/editors/tiled/TiledMap.h"

#include "gx/GxError.h"
#include "gx/addons/editors/tiled/TiledLayer.h"
#include "gx/addons/editors/tiled/TiledObject.h"
#include "gx/addons/editors/tiled/TiledObjectGroup.h"
#include "gx/addons/editors/tiled/TiledReader.h"
#include "platform/assets/Assets.h"

namespace gx {

namespace {
// Strips TiledReader white space from both ends of a skip-list entry.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && TiledReader::isSpace(s[a])) ++a;
    while (b > a && TiledReader::isSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}
} // namespace

TiledMap::TiledMap(const std::string& assetId) {
    properties = std::make_shared<TiledPropertySet>();
    auto text = platform::Assets::getText(assetId);
    if (!text) throw Error("TiledMap: there is no text asset \"" + assetId + "\"");
    read(platform::XmlDocument::parse(*text));
}

TiledMap::TiledMap(const std::shared_ptr<platform::XmlDocument>& document) {
    properties = std::make_shared<TiledPropertySet>();
    if (!document) throw Error("Unknown TMX map format");
    read(document);
}

void TiledMap::read(const std::shared_ptr<platform::XmlDocument>& document) {
    auto source = document->root().node("map");
    if (source.has("version")) version = source.att("version");
    if (source.has("orientation")) orientation = source.att("orientation");
    width = TiledReader::readInt(source.att("width"));
    height = TiledReader::readInt(source.att("height"));
    tileWidth = TiledReader::readInt(source.att("tilewidth"));
    tileHeight = TiledReader::readInt(source.att("tileheight"));
    // Wrapping products, as 32-bit integers multiply.
    fullWidth = static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(tileWidth));
    fullHeight = static_cast<int32_t>(static_cast<uint32_t>(height) * static_cast<uint32_t>(tileHeight));

    for (const auto& p : source.nodes("properties")) properties->extend(p);

    // A "noload" property names tile sets, layers and groups to skip. It is split on ',', ';' or
    // '|' and each piece is trimmed, so "a, b|c" skips a, b and c.
    if (auto noLoad = properties->get("noload")) {
        size_t start = 0;
        const std::string& list = *noLoad;
        for (size_t i = 0; i <= list.size(); ++i) {
            if (i == list.size() || list[i] == ',' || list[i] == ';' || list[i] == '|') {
                noLoadHash.insert(trim(list.substr(start, i - start)));
                start = i + 1;
            }
        }
    }

    for (const auto& node : source.nodes("tileset")) {
        std::string name = node.att("name");
        if (noLoadHash.count(name)) continue;
        auto set = std::make_shared<TiledTileSet>(node);
        bool replaced = false;
        // A repeated tile set name replaces the earlier set but keeps its first position.
        for (auto& kv : tilesets)
            if (kv.first == name) { kv.second = set; replaced = true; break; }
        if (!replaced) tilesets.emplace_back(name, set);
    }
    for (const auto& node : source.nodes("layer")) {
        std::string name = node.att("name");
        if (noLoadHash.count(name)) continue;
        layers.push_back(std::make_shared<TiledLayer>(node, *this));
    }
    for (const auto& node : source.nodes("objectgroup")) {
        std::string name = node.att("name");
        if (noLoadHash.count(name)) continue;
        auto group = std::make_shared<TiledObjectGroup>(node, *this);
        // Each object gets a weak link to its group only after the group is shared.
        for (auto& o : group->objects) o->group = group;
        objectGroups.push_back(group);
    }
}

void TiledMap::postConstruct() {
    auto self = shared_from_this();
    // Before this call the map links of the layers and groups are empty.
    for (auto& l : layers) l->map = self;
    for (auto& g : objectGroups) g->map = self;
}

Ref<TiledTileSet> TiledMap::getTileSet(const std::string& name) const {
    for (const auto& kv : tilesets)
        if (kv.first == name) return kv.second;
    return nullptr;
}

Ref<TiledLayer> TiledMap::getLayer(const std::string& name) const {
    // Searched from the end, so with duplicate names the last layer read is returned.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if ((*it)->name == name) return *it;
    return nullptr;
}

Ref<TiledObjectGroup> TiledMap::getObjectGroup(const std::string& name) const {
    for (auto it = objectGroups.rbegin(); it != objectGroups.rend(); ++it)
        if ((*it)->name == name) return *it;
    return nullptr;
}

// Returns the first set in read order whose range holds the id; pass an id without flag bits.
Ref<TiledTileSet> TiledMap::getGidOwner(int32_t gid) const {
    for (const auto& kv : tilesets)
        if (kv.second->hasGid(gid)) return kv.second;
    return nullptr;
}

} // namespace gx
