#pragma once
#include <string>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/GxDynamic.h"

namespace gx {

// What every typed group offers whatever its member type, so that setAll and
// callAll can recurse into groups of other member types.
class GxGroupBase : public GxBasic {
public:
    virtual void setAll(const std::string& name, const Dynamic& value, bool recurse = true) = 0;
    virtual void callAll(const std::string& name, const std::vector<Dynamic>& args = {}, bool recurse = true) = 0;

    // The member slots seen as engine objects, whatever the member type, so
    // that the global overlap test can walk groups of any kind. slotAt
    // answers null for an empty slot or an index past the list.
    virtual int slotCount() const = 0;
    virtual Ref<GxBasic> slotAt(int index) const = 0;

    // By-name access to one object: through its field table when it has one,
    // else (or for a name its table lacks) the GxBasic flags and operations.
    // Unknown names raise "Invalid field:" / "Invalid method:" with the name.
    static void setFieldOf(GxBasic& object, const std::string& name, const Dynamic& value);
    static Dynamic callMethodOf(GxBasic& object, const std::string& name, const std::vector<Dynamic>& args);
};

} // namespace gx
