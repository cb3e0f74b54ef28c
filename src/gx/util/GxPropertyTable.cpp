/*
 * Keeps field entries per table and chains to a base table. find walks the chain, so the nearest
 * entry shadows a base one, and names lists base names first. The detail helpers throw for values
 * a field cannot take.
 */
#include "gx/util/GxPropertyTable.h"
#include "gx/util/GxNumber.h"
#include <unordered_set>

namespace gx {

GxPropertyTable& GxPropertyTable::add(const std::string& name, Getter get, Setter set, Caller call) {
    // Replacing an entry keeps its first position in _order.
    if (_entries.find(name) == _entries.end()) _order.push_back(name);
    _entries[name] = Entry{std::move(get), std::move(set), std::move(call)};
    return *this;
}

const GxPropertyTable::Entry* GxPropertyTable::find(const std::string& name) const {
    for (const GxPropertyTable* t = this; t; t = t->_base) {
        auto it = t->_entries.find(name);
        if (it != t->_entries.end()) return &it->second;
    }
    return nullptr;
}

std::vector<std::string> GxPropertyTable::names() const {
    std::vector<std::string> out = _base ? _base->names() : std::vector<std::string>();
    std::unordered_set<std::string> seen(out.begin(), out.end());
    for (auto& n : _order)
        if (seen.insert(n).second) out.push_back(n);
    return out;
}

namespace detail {

void invalidFieldValue(const std::string& name, const Dynamic& v) {
    throw Error("Invalid value for field " + name + ": " + Dynamic::kindName(v.kind()));
}

// Floats truncate and wrap, so 3.9 gives 3; any other kind throws.
std::int32_t dynamicToInt32(const Dynamic& v, const std::string& name) {
    if (v.isInt()) return v.asInt();
    if (v.isFloat()) return toInt32(v.asNumber());
    invalidFieldValue(name, v);
}

} // namespace detail

} // namespace gx
