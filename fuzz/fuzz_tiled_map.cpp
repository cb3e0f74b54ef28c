// Feeds arbitrary bytes to the tile-map reader: parse, build the map, decode
// every layer. Errors are expected; crashes, leaks and hangs are not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledLayer.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "platform/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto map = gx::make<gx::TiledMap>(platform::XmlDocument::parse(text));
        for (const auto& layer : map->layers) {
            try {
                (void)layer->tileArray();
            } catch (const std::exception&) {
            }
            try {
                (void)layer->resolveCsvTiles(layer->csvData());
            } catch (const std::exception&) {
            }
        }
        for (const auto& ts : map->tilesets) (void)map->getGidOwner(ts.second->firstGID);
    } catch (const std::exception&) {
    }
    return 0;
}
