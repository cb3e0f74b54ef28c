#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/addons/editors/tiled/TiledPropertySet.h"
#include "gx/util/GxPoint.h"
#include "platform/data/XmlElement.h"

namespace gx {

class TiledMap;
class TiledObjectGroup;

// One free shape of an object group: rectangle, ellipse, polygon, polyline or tile.
class TiledObject {
public:
    static constexpr uint32_t FLIPPED_VERTICALLY_FLAG = 0x40000000u;
    static constexpr uint32_t FLIPPED_HORIZONTALLY_FLAG = 0x80000000u;
    static constexpr int32_t RECTANGLE = 0;
    static constexpr int32_t ELLIPSE = 1;
    static constexpr int32_t POLYGON = 2;
    static constexpr int32_t POLYLINE = 3;
    static constexpr int32_t TILE = 4;

    // `map` is the group's map, whose tile sets give a tile object its shared properties.
    TiledObject(const platform::XmlElement& element, TiledObjectGroup& group, const TiledMap& map);
    virtual ~TiledObject() = default;

    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    std::string name;
    std::string type;
    platform::XmlElement xmlData;
    double angle = 0;
    // The tile reference with its flip flags; -1 for objects that are not tiles.
    int32_t gid = -1;
    Ref<TiledPropertySet> custom;
    Ref<TiledPropertySet> shared;
    WeakRef<TiledObjectGroup> group;
    int32_t objectType = RECTANGLE;
    // Pooled points of a polygon or polyline as written; empty for other shapes.
    std::vector<Ref<GxPoint>> points;

    virtual void getPoints(const platform::XmlElement& element);
    // Only objects with a tile reference carry flips.
    virtual bool get_flippedHorizontally() const;
    virtual bool get_flippedVertically() const;
    bool flippedHorizontally() const { return get_flippedHorizontally(); }
    bool flippedVertically() const { return get_flippedVertically(); }

private:
    bool _hasGid = false;
};

} // namespace gx
