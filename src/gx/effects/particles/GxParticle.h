#pragma once
#include "gx/GxSprite.h"
#include "gx/interfaces/IGxParticle.h"

namespace gx {

// A sprite with an age limit in game time that fades, scales and tints from
// its start values toward its end values over its life, and rests on floors
// when it falls. Made not existing: an emission brings it to life.
class GxParticle : public GxSprite, public IGxParticle {
protected:
    GX_MADE_BY_MAKE;
    GxParticle();

public:
    void postConstruct();

    void update() override;
    // Revives at (X, Y) with velocity 0, and turns opaque, unscaled and white.
    void reset(double X, double Y) override;
    void onEmit() override {}
};

} // namespace gx
