#pragma once

namespace gx {

// The watch window is not built in; its operations do nothing.
class WatchFrontEnd {
public:
    void addMouse() {}
    void removeMouse() {}
};

} // namespace gx
