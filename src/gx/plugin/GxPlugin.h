#pragma once
#include "gx/GxBasic.h"

namespace gx {

// An engine object updated and drawn every frame outside any state, and told
// about state switches and resizes.
class GxPlugin : public GxBasic {
public:
    virtual void onStateSwitch() {}
    virtual void onResize(int width, int height) {}
};

} // namespace gx
