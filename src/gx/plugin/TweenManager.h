#pragma once
#include "gx/plugin/GxPlugin.h"

namespace gx {

// Placeholder of the tween manager; the full class replaces this file.
class TweenManager : public GxPlugin {};

} // namespace gx
