#include "gx/GxBasic.h"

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
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string("(active: ") + b(_active) + " | visible: " + b(_visible) + " | alive: " + b(_alive) +
           " | exists: " + b(_exists) + ")";
}

} // namespace gx
