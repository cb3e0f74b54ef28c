/*
 * Keeps the watch list and turns it into the window's body text. Every add or remove rewrites the
 * whole text through update. Each object field is read through its getter each time contents runs,
 * and quick values are printed as they were last stored.
 */
#include "gx/system/debug/Watch.h"

#include "gx/GxG.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/util/GxNumber.h"

#include <cmath>

namespace gx {

void Watch::add(const std::shared_ptr<GxFields>& object, const std::string& field, const std::string& displayName) {
    if (!object) return;
    for (const auto& e : _entries)
        if (!e.quick && e.object.lock() == object && e.field == field) return;
    _entries.push_back(Entry{object, field, displayName.empty() ? field : displayName, false, Dynamic()});
    update();
}

void Watch::remove(const std::shared_ptr<GxFields>& object, const std::string& field) {
    // Walks backwards so erasing an entry does not skip the one after it.
    for (size_t i = _entries.size(); i-- > 0;) {
        auto& e = _entries[i];
        // An object that is gone locks to null, so passing a null object removes the gone entries
        // for that field.
        if (!e.quick && e.object.lock() == object && e.field == field) _entries.erase(_entries.begin() + long(i));
    }
    update();
}

void Watch::addQuick(const std::string& name, const Dynamic& value) {
    for (auto& e : _entries) {
        // Quick values are keyed by display name: a second addQuick with the same name replaces
        // the value in place.
        if (e.quick && e.displayName == name) {
            e.quickValue = value;
            update();
            return;
        }
    }
    _entries.push_back(Entry{{}, "", name, true, value});
    update();
}

void Watch::removeQuick(const std::string& name) {
    for (size_t i = _entries.size(); i-- > 0;)
        if (_entries[i].quick && _entries[i].displayName == name) _entries.erase(_entries.begin() + long(i));
    update();
}

void Watch::removeAll() {
    _entries.clear();
    update();
}

std::string Watch::valueText(const Dynamic& v) {
    if (v.isFloat()) {
        // Debug numbers keep the debugger's number of decimals.
        const int precision = GxG::debugger ? GxG::debugger->precision : 3;
        // With precision 3, 1.23456 scales to 1234.56, rounds to 1235 and comes back as 1.235.
        const double scale = std::pow(10.0, precision);
        return numberToString(std::round(v.asNumber() * scale) / scale);
    }
    if (v.isString()) return v.asString();
    return v.debugString();
}

std::string Watch::contents() const {
    std::string text;
    for (const auto& e : _entries) {
        if (!text.empty()) text += "\n";
        text += e.displayName + ": ";
        if (e.quick) {
            text += valueText(e.quickValue);
            continue;
        }
        auto object = e.object.lock();
        const GxPropertyTable::Entry* field = object ? object->fieldTable().find(e.field) : nullptr;
        if (!field || !field->get) {
            text += MISSING;
            continue;
        }
        // A getter that throws shows as missing instead of stopping the other lines.
        try {
            text += valueText(field->get(*object));
        } catch (const std::exception&) {
            text += MISSING;
        }
    }
    return text;
}

void Watch::update() {
    // destroy clears the title, so a destroyed window is never written to again.
    if (!_title) return;  // destroyed
    // The body is made on the first update.
    if (!_body) _body = addBodyText();
    _body->setText(contents());
}

void Watch::updateSize() {
    Window::updateSize();
    if (_body) {
        _body->setWidth(bodyWidth());
        _body->setHeight(bodyHeight());
    }
}

} // namespace gx
