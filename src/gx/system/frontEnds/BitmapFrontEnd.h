#pragma once

namespace gx {

// Placeholder of the graphics cache front end; the full class replaces this file.
class BitmapFrontEnd {
public:
    void clearCache() {}
    void onContext() {}
};

} // namespace gx
