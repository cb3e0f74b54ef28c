/*
 * Declares an object group: its name, look, properties and objects, with a weak link to its map.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledPropertySet.h"
#include "platform/data/XmlElement.h"

namespace gx {

class TiledMap;
class TiledObject;

// One "objectgroup" of a tile-map file with its objects.
class TiledObjectGroup {
public:
    TiledObjectGroup(const platform::XmlElement& element, const TiledMap& map);
    virtual ~TiledObjectGroup() = default;

    // Empty until the map's postConstruct runs.
    WeakRef<TiledMap> map;
    std::string name;
    int32_t color = 0;
    // Stays 0 when the opacity attribute is absent.
    double opacity = 0;
    bool visible = false;
    Ref<TiledPropertySet> properties;
    std::vector<Ref<TiledObject>> objects;
};

} // namespace gx
