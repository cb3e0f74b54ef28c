/*
 * Looks each name up in the object's field table. A read of a missing or unreadable name answers a
 * null Dynamic, while a write or call to a missing entry throws gx::Error.
 */
#include "gx/util/GxFields.h"
#include "gx/GxError.h"

namespace gx {

Dynamic GxFields::getField(const std::string& name) {
    const GxPropertyTable::Entry* e = fieldTable().find(name);
    if (!e || !e->get) return Dynamic();
    return e->get(*this);
}

void GxFields::setField(const std::string& name, const Dynamic& value) {
    const GxPropertyTable::Entry* e = fieldTable().find(name);
    if (!e || !e->set) throw Error("Invalid field:" + name);
    e->set(*this, value);
}

bool GxFields::hasField(const std::string& name) const {
    const GxPropertyTable::Entry* e = fieldTable().find(name);
    // A name counts as a field when its entry has a getter or a setter; an entry that only holds a
    // call does not count.
    return e && (e->get || e->set);
}

Dynamic GxFields::callMethod(const std::string& name, const std::vector<Dynamic>& args) {
    const GxPropertyTable::Entry* e = fieldTable().find(name);
    if (!e || !e->call) throw Error("Invalid method:" + name);
    return e->call(*this, args);
}

} // namespace gx
