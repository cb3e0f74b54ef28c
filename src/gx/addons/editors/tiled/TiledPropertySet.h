#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/XmlElement.h"

namespace gx {

// Named text properties of a map, tile set, tile, layer, group or object.
// Names iterate in the order they were first stored.
class TiledPropertySet {
public:
    TiledPropertySet() = default;
    virtual ~TiledPropertySet() = default;

    // The value stored under key, or nothing.
    std::optional<std::string> get(const std::string& key) const;
    bool contains(const std::string& key) const;
    // Property reads by field name answer like get().
    std::optional<std::string> resolve(const std::string& name) const { return get(name); }
    std::vector<std::string> keysIterator() const;
    // Reads the "property" children of a "properties" element in document
    // order; "name" and "value" are required and a later name replaces the value.
    void extend(const platform::XmlElement& properties);

    void set(const std::string& key, const std::string& value);
    size_t size() const { return keys.size(); }

    std::vector<std::pair<std::string, std::string>> keys;
};

} // namespace gx
