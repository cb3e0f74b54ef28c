#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxSprite.h"

namespace gx {

class CachedGraphics;
class GxSpriteFrames;

// An animated sprite whose every animation frame is turned ahead of time
// into a fixed number of angles; each step picks the nearest baked angle,
// so it draws without turning at draw time.
class GxSpriteAniRot : public GxSprite {
protected:
    GX_MADE_BY_MAKE;
    GxSpriteAniRot(GraphicSource AnimatedGraphic, int32_t Rotations, double X = 0, double Y = 0);

public:
    void postConstruct();

    // One rotation sheet and its frames per animation frame; null after
    // destroy. The sprite holds one use of each sheet while it has them.
    Ref<std::vector<Ref<CachedGraphics>>> cached;
    Ref<std::vector<Ref<GxSpriteFrames>>> framesCache;
    double rotations = 0;
    int32_t angleIndex = -1;

    void destroy() override;
    void update() override;
    // With the flag: the baked picture of the current animation frame and
    // angle (none before the first update).
    void calcFrame(bool RunOnCpp = false) override;

private:
    GraphicSource _graphic;
    int32_t _rotationCount;
};

} // namespace gx
