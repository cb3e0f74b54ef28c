/*
 * Moves an object along a cubic Bézier curve from a start, through two control points, to an end.
 * Each update evaluates the curve at the eased progress, and postUpdate is called once the run has
 * finished.
 */
#include "gx/tweens/motion/CubicMotion.h"

namespace gx {

Ref<CubicMotion> CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                        double toX, double toY, double d) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    duration = d;
    start();
    return std::static_pointer_cast<CubicMotion>(shared_from_this());
}

void CubicMotion::update() {
    Motion::update();
    const double t = scale;
    // The Bézier polynomial expanded in powers of t: t 0 gives from, and at t 1 the terms sum to
    // to. For example, from 0, a 10, b 20, to 30 gives 0 + 30 + 0 + 0 = 30.
    x = _fromX + 3 * t * (_aX - _fromX) + 3 * t * t * (_fromX - 2 * _aX + _bX) +
        t * t * t * (_toX - _fromX + 3 * (_aX - _bX));
    y = _fromY + 3 * t * (_aY - _fromY) + 3 * t * t * (_fromY - 2 * _aY + _bY) +
        t * t * t * (_toY - _fromY + 3 * (_aY - _bY));
    if (finished) postUpdate();
}

Ref<CubicMotion> GxTween::cubicMotion(const Ref<GxObject>& object, double fromX, double fromY, double aX, double aY,
                                      double bX, double bY, double toX, double toY, double duration,
                                      const TweenOptions& options) {
    auto t = make<CubicMotion>(&options);
    t->setObject(object);
    t->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    addToManager(t);
    return t;
}

} // namespace gx
