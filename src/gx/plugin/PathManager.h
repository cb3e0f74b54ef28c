#pragma once
#include "gx/plugin/GxPlugin.h"

namespace gx {

// Placeholder of the path manager; the full class replaces this file.
class PathManager : public GxPlugin {};

} // namespace gx
