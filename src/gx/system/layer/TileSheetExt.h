#pragma once

namespace gx {

// Placeholder of the keyed tile sheet; the full class replaces this file.
class TileSheetExt {
public:
    static inline int _DRAWCALLS = 0;
};

} // namespace gx
