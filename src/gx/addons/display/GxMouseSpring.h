#pragma once

#include "gx/GxRef.h"

namespace gx {

class GxExtendedSprite;

// Pulls a sprite towards the mouse as if joined by a damped spring, with an
// optional steady pull downwards. Works per step, not per second.
class GxMouseSpring {
    friend struct TestAccess;
public:
    explicit GxMouseSpring(GxExtendedSprite* Sprite, bool RetainVelocity = false, double Tension = 0.1,
                           double Friction = 0.95, double Gravity = 0);
    virtual ~GxMouseSpring() = default;

    GxExtendedSprite* sprite;  // the sprite owns its spring
    double tension;
    double friction;
    double gravity;

    // One step: the pull towards the mouse, gravity and friction, then the
    // sprite moves by the velocity.
    virtual void update();
    // Back to rest; the sprite stays where it is.
    virtual void reset();

private:
    bool _retainVelocity;
    double _vx = 0, _vy = 0;
    double _dx = 0, _dy = 0;
    double _ax = 0, _ay = 0;
};

} // namespace gx
