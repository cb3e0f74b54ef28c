#pragma once
#include <cstdint>

#include "gx/GxRef.h"
#include "gx/util/GxPoint.h"

namespace gx {

// Fits the game picture into the window: size, scale and position of the
// game sprite. The base mode stretches over the whole window.
class BaseScaleMode {
public:
    BaseScaleMode();
    virtual ~BaseScaleMode() = default;

    Ref<GxPoint> deviceSize;
    Ref<GxPoint> gameSize;
    Ref<GxPoint> scale;
    Ref<GxPoint> offset;

    static Ref<GxPoint>& zoom();

    virtual void onMeasure(int32_t Width, int32_t Height);
    virtual void updateGameSize(int32_t Width, int32_t Height);
    virtual void updateDeviceSize(int32_t Width, int32_t Height);
    virtual void updateScaleOffset();
    virtual void updateGameScale();
    virtual void updateGamePosition();
};

} // namespace gx
