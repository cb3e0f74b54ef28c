#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/util/GxPoint.h"
#include "platform/Sprite.h"

namespace gx {

// Placeholder of the camera with the members the frame loop calls; the full
// class replaces this file.
class GxCamera : public GxBasic {
public:
    double x = 0, y = 0;
    double zoom = 1;
    Ref<GxPoint> scroll = std::make_shared<GxPoint>();
    int width = 0, height = 0;
    double alpha = 1;
    uint32_t bgColor = 0xff000000u;
    bool useBgAlphaBlending = false;
    std::shared_ptr<platform::Sprite> flashSprite;
    Ref<GxPoint> _flashOffset = std::make_shared<GxPoint>();

    static inline std::vector<Ref<GxCamera>>* defaultCameras = nullptr;
    static inline double defaultZoom = 1.0;

    void clearDrawStack() {}
    void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0) {}
    void render() {}
    void drawFX() {}
};

} // namespace gx
