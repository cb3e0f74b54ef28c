/*
 * Sets a field or calls an operation on one object by name. It tries the object's GxFields table
 * first, then falls back to a fixed set of GxBasic flags and operations.
 */
#include "gx/group/GxGroupBase.h"

#include "gx/GxError.h"
#include "gx/util/GxFields.h"
#include "gx/util/GxPropertyTable.h"

namespace gx {

void GxGroupBase::setFieldOf(GxBasic& object, const std::string& name, const Dynamic& value) {
    // A GxFields object whose table lacks the name falls through to the built-in names below.
    if (auto* f = dynamic_cast<GxFields*>(&object); f && f->hasField(name)) {
        f->setField(name, value);
        return;
    }
    // The conversion is deferred, so only a matched flag name reads the value as a bool.
    auto flag = [&] { return GxPropertyTable::fromDynamic<bool>(value, name); };
    if (name == "active") object.set_active(flag());
    else if (name == "visible") object.set_visible(flag());
    else if (name == "alive") object.set_alive(flag());
    else if (name == "exists") object.set_exists(flag());
    else if (name == "ID") object.ID = GxPropertyTable::fromDynamic<int32_t>(value, name);
    else if (name == "collisionType") object.collisionType = GxPropertyTable::fromDynamic<int32_t>(value, name);
    else throw Error("Invalid field:" + name);
}

Dynamic GxGroupBase::callMethodOf(GxBasic& object, const std::string& name, const std::vector<Dynamic>& args) {
    // Only a table entry that has a call goes to callMethod; a plain field of the same name falls
    // through to the built-in operations.
    if (auto* f = dynamic_cast<GxFields*>(&object); f && f->fieldTable().find(name) && f->fieldTable().find(name)->call)
        return f->callMethod(name, args);
    if (name == "kill") object.kill();
    else if (name == "revive") object.revive();
    else if (name == "destroy") object.destroy();
    else if (name == "update") object.update();
    else if (name == "draw") object.draw();
    else throw Error("Invalid method:" + name);
    // Built-in operations answer an empty Dynamic.
    return Dynamic();
}

} // namespace gx
