#pragma once
#include "gx/system/scaleModes/BaseScaleMode.h"

namespace gx {

// Placeholder of the letterboxing scale mode; the full class replaces this file.
class RatioScaleMode : public BaseScaleMode {};

} // namespace gx
