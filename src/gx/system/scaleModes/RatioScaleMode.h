#pragma once
#include "gx/system/scaleModes/BaseScaleMode.h"

namespace gx {

// Keeps the game's aspect ratio and centres the picture between bars.
class RatioScaleMode : public BaseScaleMode {
public:
    void updateGameSize(int32_t Width, int32_t Height) override;
};

} // namespace gx
