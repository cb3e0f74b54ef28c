/*
 * Keeps the four life flags. destroy clears only exists, kill clears alive and exists, and revive
 * sets both again. Each setter stores the value and returns it, and toString reports all four.
 */
#include "gx/GxBasic.h"

#include "gx/util/GxStringUtil.h"
#include "gx/util/LabelValuePair.h"

namespace gx {

void GxBasic::destroy() { set_exists(false); }

void GxBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void GxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

bool GxBasic::set_visible(bool value) { return _visible = value; }
bool GxBasic::set_active(bool value) { return _active = value; }
bool GxBasic::set_exists(bool value) { return _exists = value; }
bool GxBasic::set_alive(bool value) { return _alive = value; }

std::string GxBasic::toString() const {
    return GxStringUtil::getDebugString({LabelValuePair::weak("active", _active), LabelValuePair::weak("visible", _visible),
                                         LabelValuePair::weak("alive", _alive), LabelValuePair::weak("exists", _exists)});
}

} // namespace gx
