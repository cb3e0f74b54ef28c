#pragma once
#include "gx/GxDynamic.h"
#include "gx/util/GxPropertyTable.h"
#include <string>
#include <vector>

namespace gx {

// An object whose fields and operations can be reached by name at run time
// (tweens, bars, sliders, group helpers). A class exposes its table through
// fieldTable(); a subclass answers its own table, built over its base's.
class GxFields {
public:
    virtual ~GxFields() = default;
    virtual const GxPropertyTable& fieldTable() const = 0;

    // Reads through the getter; null when there is no such field (or it
    // cannot be read).
    Dynamic getField(const std::string& name);
    // Writes through the setter. A name the object does not have (or cannot
    // write) raises gx::Error "Invalid field:" followed by the name.
    void setField(const std::string& name, const Dynamic& value);
    bool hasField(const std::string& name) const;
    // Calls an operation by name; an unknown one raises gx::Error
    // "Invalid method:" followed by the name.
    Dynamic callMethod(const std::string& name, const std::vector<Dynamic>& args = {});
};

// The static fields of a class, reachable by name like an object's:
//
//   GxStaticFields& Reg::statics() {
//       static GxStaticFields s = GxStaticFields().variable("musicVolumeLevel", &Reg::musicVolumeLevel);
//       return s;
//   }
class GxStaticFields : public GxFields {
public:
    const GxPropertyTable& fieldTable() const override { return _table; }

    template <class V>
    GxStaticFields& variable(const std::string& name, V* ptr) {
        _table.add(
            name, [ptr](GxFields&) { return GxPropertyTable::toDynamic(*ptr); },
            [ptr, name](GxFields&, const Dynamic& v) { *ptr = GxPropertyTable::fromDynamic<V>(v, name); });
        return *this;
    }
    GxPropertyTable& table() { return _table; }

private:
    GxPropertyTable _table;
};

} // namespace gx
