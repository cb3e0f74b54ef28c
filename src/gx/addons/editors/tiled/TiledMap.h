#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledPropertySet.h"
#include "gx/addons/editors/tiled/TiledTileSet.h"
#include "platform/data/XmlDocument.h"

namespace gx {

class TiledLayer;
class TiledObjectGroup;

// A tile-map file read whole at construction into its header, properties,
// tile sets, tile layers and object groups.
class TiledMap : public std::enable_shared_from_this<TiledMap> {
protected:
    GX_MADE_BY_MAKE;
    // `assetId` names a text asset holding the XML; an id the asset library
    // does not know is an error naming it.
    explicit TiledMap(const std::string& assetId);
    explicit TiledMap(const char* assetId) : TiledMap(std::string(assetId)) {}
    // An already parsed document (null: "Unknown TMX map format").
    explicit TiledMap(const std::shared_ptr<platform::XmlDocument>& document);

public:
    virtual ~TiledMap() = default;
    TiledMap(const TiledMap&) = delete;
    TiledMap& operator=(const TiledMap&) = delete;

    // Links the layers and groups back to this map once it is shared.
    void postConstruct();

    std::string version = "unknown";
    std::string orientation = "orthogonal";
    int32_t width = 0, height = 0;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t fullWidth = 0, fullHeight = 0;
    Ref<TiledPropertySet> properties;
    std::set<std::string> noLoadHash;
    // Tile sets by name, in the order their names were first read.
    std::vector<std::pair<std::string, Ref<TiledTileSet>>> tilesets;
    std::vector<Ref<TiledLayer>> layers;
    std::vector<Ref<TiledObjectGroup>> objectGroups;

    virtual Ref<TiledTileSet> getTileSet(const std::string& name) const;
    virtual Ref<TiledLayer> getLayer(const std::string& name) const;
    virtual Ref<TiledObjectGroup> getObjectGroup(const std::string& name) const;
    virtual Ref<TiledTileSet> getGidOwner(int32_t gid) const;

private:
    void read(const std::shared_ptr<platform::XmlDocument>& document);
};

} // namespace gx
