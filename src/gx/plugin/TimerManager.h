#pragma once
#include "gx/plugin/GxPlugin.h"

namespace gx {

// Placeholder of the timer manager; the full class replaces this file.
class TimerManager : public GxPlugin {};

} // namespace gx
