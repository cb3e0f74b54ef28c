/*
 * Declares a motion along a cubic Bézier curve. setMotion stores the start, both control points
 * and the end, puts x, y at the start and starts the run; update recomputes the position from the
 * eased progress.
 */
#pragma once

#include "gx/tweens/motion/Motion.h"

namespace gx {

// Moves along a cubic curve with two control points.
class CubicMotion : public Motion {
protected:
    GX_MADE_BY_MAKE;
    explicit CubicMotion(const TweenOptions* options = nullptr) : Motion(options) {}

public:
    virtual Ref<CubicMotion> setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                       double toX, double toY, double duration);
    void update() override;

protected:
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;
    double _ttt = 0;
    double _tt = 0;
};

} // namespace gx
