#pragma once

#include "gx/tweens/motion/Motion.h"

namespace gx {

// Moves along a straight line.
class LinearMotion : public Motion {
protected:
    GX_MADE_BY_MAKE;
    explicit LinearMotion(const TweenOptions* options = nullptr) : Motion(options) {}

public:
    // With useDuration false, durationOrSpeed is in pixels per second.
    virtual Ref<LinearMotion> setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                                        bool useDuration = true);
    // The length of the line, measured once after setMotion.
    virtual double get_distance();
    void update() override;

protected:
    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    double _distance = -1;
};

} // namespace gx
