/*
 * Stores properties as name and value pairs in a vector and finds them by linear search, so names
 * keep their first-stored order.
 */
#include "gx/addons/editors/tiled/TiledPropertySet.h"

namespace gx {

// Returns the first match; set keeps names unique.
std::optional<std::string> TiledPropertySet::get(const std::string& key) const {
    for (const auto& kv : keys)
        if (kv.first == key) return kv.second;
    return std::nullopt;
}

bool TiledPropertySet::contains(const std::string& key) const { return get(key).has_value(); }

std::vector<std::string> TiledPropertySet::keysIterator() const {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const auto& kv : keys) out.push_back(kv.first);
    return out;
}

// An existing name has its value replaced in place; only a new name is appended.
void TiledPropertySet::set(const std::string& key, const std::string& value) {
    for (auto& kv : keys)
        if (kv.first == key) { kv.second = value; return; }
    keys.emplace_back(key, value);
}

void TiledPropertySet::extend(const platform::XmlElement& properties) {
    for (const auto& p : properties.nodes("property")) {
        std::string name = p.att("name");
        std::string value = p.att("value");
        set(name, value);
    }
}

} // namespace gx
