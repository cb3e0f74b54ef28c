#pragma once

namespace gx {

// What an emitter sets on a particle at emission and the particle applies
// over its life. A particle class derives from GxSprite and from this.
class IGxParticle {
public:
    virtual ~IGxParticle() = default;

    double lifespan = 0;      // seconds left; 0 or less: does not age
    double friction = 500;    // horizontal drag while resting on a floor
    bool useFading = false;
    bool useScaling = false;
    bool useColoring = false;
    double maxLifespan = 0;
    double startAlpha = 0;
    double rangeAlpha = 0;
    double startScale = 0;
    double rangeScale = 0;
    double startRed = 0, startGreen = 0, startBlue = 0;
    double rangeRed = 0, rangeGreen = 0, rangeBlue = 0;

    // Called last in every emission.
    virtual void onEmit() = 0;
};

} // namespace gx
