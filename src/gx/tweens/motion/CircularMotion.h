#pragma once

#include "gx/tweens/motion/Motion.h"

namespace gx {

// Makes one full turn round a circle. Angles are given in degrees measured
// counter-clockwise on the screen from the positive x axis (0 right, 90 up).
class CircularMotion : public Motion {
protected:
    GX_MADE_BY_MAKE;
    explicit CircularMotion(const TweenOptions* options = nullptr) : Motion(options) {}

public:
    // The current angle on the circle, in radians.
    double angle = 0;

    // Leaves x and y as they are: they move onto the circle at the first update.
    virtual Ref<CircularMotion> setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                                          double durationOrSpeed, bool useDuration = true);
    virtual double get_circumference() const;
    void update() override;

protected:
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    double _angleFinish = 0;
};

} // namespace gx
