#pragma once

namespace gx {

// Placeholder of the bitmap font store; the full class replaces this file.
class PxBitmapFont {
public:
    static void clearStorage() {}
};

} // namespace gx
