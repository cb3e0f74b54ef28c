/*
 * Moves an object once round a circle. setMotion turns the start angle into radians, picks the
 * sign of the turn and works out the duration. Each update places x, y at the eased angle, and
 * postUpdate runs once the run has finished.
 */
#include "gx/tweens/motion/CircularMotion.h"

#include <cmath>

namespace gx {

Ref<CircularMotion> CircularMotion::setMotion(double centerX, double centerY, double radius, double degrees,
                                              bool clockwise, double durationOrSpeed, bool useDuration) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // The sign flip makes 90 degrees give -π/2, so sin is -1 and y becomes centerY minus the
    // radius.
    _angleStart = angle = M_PI * degrees / -180;
    _angleFinish = clockwise ? 2 * M_PI : -2 * M_PI;
    // As a speed: radius 10 at 20 pixels per second gives 62.83 / 20, about 3.14 seconds.
    duration = useDuration ? durationOrSpeed : get_circumference() / durationOrSpeed;
    start();
    return std::static_pointer_cast<CircularMotion>(shared_from_this());
}

double CircularMotion::get_circumference() const { return 2 * M_PI * _radius; }

void CircularMotion::update() {
    Motion::update();
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    if (finished) postUpdate();
}

Ref<CircularMotion> GxTween::circularMotion(const Ref<GxObject>& object, double centerX, double centerY,
                                            double radius, double angle, bool clockwise, double durationOrSpeed,
                                            bool useDuration, const TweenOptions& options) {
    auto t = make<CircularMotion>(&options);
    t->setObject(object);
    t->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
    addToManager(t);
    return t;
}

} // namespace gx
