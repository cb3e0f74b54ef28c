#pragma once
#include <memory>
#include <string>

#include "gx/GxDynamic.h"

namespace gx {

class GxFields;

// Adds and removes entries of the debugger's watch window.
class WatchFrontEnd {
public:
    void add(const std::shared_ptr<GxFields>& object, const std::string& field, const std::string& displayName = "");
    void remove(const std::shared_ptr<GxFields>& object, const std::string& field);
    void addQuick(const std::string& name, const Dynamic& value);
    void removeQuick(const std::string& name);
    // The mouse's world position as a quick entry, refreshed every frame.
    void addMouse();
    void removeMouse();
    bool watchesMouse() const { return _mouse; }
    // Once a frame, with the debugger: refreshes the mouse entry.
    void update();

private:
    bool _mouse = false;
};

} // namespace gx
