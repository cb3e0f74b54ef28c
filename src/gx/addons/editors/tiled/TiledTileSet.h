#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledPropertySet.h"
#include "platform/data/ByteArray.h"
#include "platform/data/XmlElement.h"

namespace gx {

// One tile set: owns the global ids firstGID .. firstGID + numTiles - 1.
class TiledTileSet {
public:
    // The place of a tile within the set's image.
    struct Rect { double x = 0, y = 0, width = 0, height = 0; };

    // From a "tileset" element (a null element: "Unknown TMX tileset format").
    explicit TiledTileSet(const platform::XmlElement& element);
    // From bytes holding an XML document; its first "tileset" element is read.
    explicit TiledTileSet(const std::shared_ptr<platform::ByteArray>& bytes);
    virtual ~TiledTileSet() = default;

    int32_t firstGID = 1;
    std::optional<std::string> name;  // nothing for a set given by "source"
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t spacing = 0, margin = 0;
    std::string imageSource;
    int32_t numTiles = 0xFFFFFF;
    int32_t numRows = 1;  // tiles across the image
    int32_t numCols = 1;  // tiles down the image
    Ref<TiledPropertySet> properties = std::make_shared<TiledPropertySet>();
    // Per-tile properties by local id; entries of tiles without any are null.
    std::vector<Ref<TiledPropertySet>> tileProps;

    virtual bool hasGid(int32_t gid) const;
    virtual int32_t fromGid(int32_t gid) const;
    virtual int32_t toGid(int32_t id) const;
    virtual Ref<TiledPropertySet> getPropertiesByGid(int32_t gid) const;
    virtual Ref<TiledPropertySet> getProperties(int32_t id) const;
    virtual Rect getRect(int32_t id) const;

private:
    void read(const platform::XmlElement& element);
};

} // namespace gx
