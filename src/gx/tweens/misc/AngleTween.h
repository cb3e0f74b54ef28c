#pragma once

#include "gx/tweens/GxTween.h"

namespace gx {

class GxSprite;

// Turns an angle in degrees the shorter way round from a start to an end
// angle and, when it has a sprite, sets the sprite's angle in every step.
class AngleTween : public GxTween {
protected:
    GX_MADE_BY_MAKE;
    explicit AngleTween(const TweenOptions* options = nullptr) : GxTween(options) {}

public:
    // The current angle, from 0 up to 360.
    double angle = 0;
    Ref<GxSprite> sprite;

    virtual Ref<AngleTween> tween(double fromAngle, double toAngle, double duration,
                                  const Ref<GxSprite>& sprite = nullptr);
    void update() override;
    void destroy() override;

    // The signed turn from one angle to the other that ends on the target
    // (modulo 360) and is at most half a turn.
    static double shortestTurn(double fromAngle, double toAngle);

protected:
    double _start = 0;
    double _range = 0;
};

} // namespace gx
