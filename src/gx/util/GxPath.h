#pragma once
#include "gx/GxRef.h"

namespace gx {

class PathManager;

// Placeholder of the path follower; the full class replaces this file.
class GxPath {
public:
    static inline Ref<PathManager> manager;
};

} // namespace gx
