#pragma once

namespace gx {

// The bitmap log window is not built in; its operations do nothing.
class BitmapLogFrontEnd {
public:
    void clear() {}
    void clearAt(int index) {}
    void viewCache() {}
};

} // namespace gx
