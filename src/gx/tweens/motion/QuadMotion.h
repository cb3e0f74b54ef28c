#pragma once

#include "gx/tweens/motion/Motion.h"

namespace gx {

// Moves along a quadratic curve with one control point.
class QuadMotion : public Motion {
protected:
    GX_MADE_BY_MAKE;
    explicit QuadMotion(const TweenOptions* options = nullptr) : Motion(options) {}

public:
    virtual Ref<QuadMotion> setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                      double toY, double durationOrSpeed, bool useDuration = true);
    // The length of the curve from the current position through the control
    // point to the end point, measured anew at every call.
    virtual double get_distance();
    void update() override;

    // The exact arc length of the quadratic curve p0, p1 (control), p2. A
    // straight curve (control point on the line through the ends, or
    // coinciding points) is measured along its line, never divided by zero.
    static double curveLength(double x0, double y0, double x1, double y1, double x2, double y2);

protected:
    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;
};

} // namespace gx
