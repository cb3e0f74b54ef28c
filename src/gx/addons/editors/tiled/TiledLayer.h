#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledPropertySet.h"
#include "gx/addons/editors/tiled/TiledTile.h"
#include "gx/addons/editors/tiled/TiledTileSet.h"
#include "platform/data/ByteArray.h"
#include "platform/data/XmlElement.h"

namespace gx {

class TiledMap;

// One tile layer. Its cells are decoded on the first request for the tile
// array (base64, optionally zlib, of little-endian 32-bit cells) and kept.
class TiledLayer {
public:
    static const std::string BASE64_CHARS;

    // Reads the layer element; the map's tile sets (all read before any
    // layer) resolve the cells later.
    TiledLayer(const platform::XmlElement& element, const TiledMap& map);
    virtual ~TiledLayer() = default;

    WeakRef<TiledMap> map;
    std::string name;
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    double opacity = 1;
    bool visible = true;
    Ref<TiledPropertySet> properties;
    // One entry per cell resolved so far; null where no tile set owned it.
    std::vector<Ref<TiledTile>> tiles;

    // The resolved cells (global ids without flags, 0 where no set owns the
    // id), decoded once. A layer whose bytes end in a partial cell fails
    // with the end-of-file error on every read.
    virtual const std::vector<int32_t>& get_tileArray();
    const std::vector<int32_t>& tileArray() { return get_tileArray(); }
    // The data text as written, for a layer stored as "csv".
    virtual const std::string& get_csvData();
    const std::string& csvData() { return get_csvData(); }

    // The decoded (and inflated) bytes of a base64 layer, little-endian at
    // position 0; null when the encoding is not "base64".
    virtual std::shared_ptr<platform::ByteArray> getByteArrayData();
    // Resolves one cell, appending its decoded tile (or null) to `tiles`.
    virtual int32_t resolveTile(int32_t cell);
    virtual std::string resolveCsvTiles(const std::string& text);

    static std::shared_ptr<platform::ByteArray> base64ToByteArray(const std::string& text);

private:
    platform::XmlElement _xmlData;
    // The map's tile sets in its iteration order, shared with the map.
    std::vector<Ref<TiledTileSet>> _tilesets;
    std::optional<std::vector<int32_t>> _tileArray;
    std::optional<std::string> _csvData;
};

} // namespace gx
