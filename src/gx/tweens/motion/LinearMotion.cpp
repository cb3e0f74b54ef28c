/*
 * Moves an object along a straight line. setMotion stores the start and the offset to the end and
 * sets the duration; update places x, y at the start plus the offset times the eased progress.
 */
#include "gx/tweens/motion/LinearMotion.h"

#include <cmath>

#include "gx/tweens/motion/Motion.h"

namespace gx {

Ref<LinearMotion> LinearMotion::setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                                          bool useDuration) {
    // Clears the cached length so that a speed uses the new line: from (0,0) to (30,40) at 100
    // pixels per second gives 0.5 seconds.
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return std::static_pointer_cast<LinearMotion>(shared_from_this());
}

double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
    return _distance;
}

void LinearMotion::update() {
    Motion::update();
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // Also marks the run finished once it stands exactly on the end, is active, and its clock has
    // passed the run length.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= runLength()) finished = true;
    if (finished) postUpdate();
}

Ref<LinearMotion> GxTween::linearMotion(const Ref<GxObject>& object, double fromX, double fromY, double toX,
                                        double toY, double durationOrSpeed, bool useDuration,
                                        const TweenOptions& options) {
    auto t = make<LinearMotion>(&options);
    t->setObject(object);
    t->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    addToManager(t);
    return t;
}

} // namespace gx
