/*
 * Forwards watch entries to the debugger overlay's watch window, looked up again on every call, so
 * each call does nothing while there is no debugger or overlay. The mouse entry is a quick entry
 * named "mouse", written at once by addMouse and rewritten whenever update runs.
 */
#include "gx/system/frontEnds/WatchFrontEnd.h"

#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/debug/GxDebugger.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/util/GxNumber.h"

namespace gx {

namespace {
Watch* window() {
    if (!GxG::debugger) return nullptr;
    auto& overlay = GxG::debugger->overlay();
    return overlay ? overlay->watch.get() : nullptr;
}
} // namespace

void WatchFrontEnd::add(const std::shared_ptr<GxFields>& object, const std::string& field,
                        const std::string& displayName) {
    if (auto w = window()) w->add(object, field, displayName);
}

void WatchFrontEnd::remove(const std::shared_ptr<GxFields>& object, const std::string& field) {
    if (auto w = window()) w->remove(object, field);
}

void WatchFrontEnd::addQuick(const std::string& name, const Dynamic& value) {
    if (auto w = window()) w->addQuick(name, value);
}

void WatchFrontEnd::removeQuick(const std::string& name) {
    if (auto w = window()) w->removeQuick(name);
}

void WatchFrontEnd::addMouse() {
    _mouse = true;
    update();
}

void WatchFrontEnd::removeMouse() {
    if (!_mouse) return;
    _mouse = false;
    // The entry is removed only while the mouse was watched, so a quick entry of that name added
    // by other code otherwise stays.
    removeQuick("mouse");
}

void WatchFrontEnd::update() {
    if (!_mouse || !GxG::mouse) return;
    addQuick("mouse", Dynamic("(" + numberToString(GxG::mouse->x) + " | " + numberToString(GxG::mouse->y) + ")"));
}

} // namespace gx
