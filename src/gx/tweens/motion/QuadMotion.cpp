/*
 * Measures and walks a single quadratic curve. setMotion stores the start, control and end points.
 * When given a speed, it derives the duration from the curve's length, then starts the tween. Each
 * update evaluates the curve at the tween's scale. The factory binds the object before setMotion,
 * since setMotion starts the tween, and then hands the tween to the manager.
 */
#include "gx/tweens/motion/QuadMotion.h"

#include <cmath>

namespace gx {

namespace {

// A curve whose points lie on one line moves along that line, with the
// signed speed 2 alpha t + beta; its length is the integral of that speed's
// size, split where the curve turns back.
double straightLength(double ax, double ay, double bx, double by) {
    // The line's direction comes from the second-order coefficient, or from the first-order one
    // when that is zero. If both are zero, every point coincides and the length is 0.
    double ux = ax, uy = ay;
    double len = std::sqrt(ux * ux + uy * uy);
    if (len == 0) {
        ux = bx;
        uy = by;
        len = std::sqrt(ux * ux + uy * uy);
    }
    if (len == 0) return 0;
    ux /= len;
    uy /= len;
    // Projecting onto the unit direction gives the signed distance from the start, alpha t² + beta
    // t.
    const double alpha = ax * ux + ay * uy;
    const double beta = bx * ux + by * uy;
    auto at = [&](double t) { return alpha * t * t + beta * t; };
    if (alpha != 0) {
        // The speed is zero where t equals turn, and a turn inside (0, 1) means the curve goes out
        // and back. For example, alpha -2 and beta 2 turn at 0.5: it goes 0.5 out and 0.5 back, a
        // length of 1.
        const double turn = -beta / (2 * alpha);
        if (turn > 0 && turn < 1) return std::fabs(at(turn)) + std::fabs(at(1) - at(turn));
    }
    return std::fabs(at(1));
}

} // namespace

double QuadMotion::curveLength(double x0, double y0, double x1, double y1, double x2, double y2) {
    // B(t) - p0 = a t² + b t. The squared speed |2a t + b|² is A t² + B t + C.
    const double ax = x0 - 2 * x1 + x2, ay = y0 - 2 * y1 + y2;
    const double bx = 2 * x1 - 2 * x0, by = 2 * y1 - 2 * y0;
    const double A = 4 * (ax * ax + ay * ay);
    const double B = 4 * (ax * bx + ay * by);
    const double C = bx * bx + by * by;
    const double cross = ax * by - ay * bx;
    // The closed form needs a truly curved path. A cross product that is tiny against the sizes of
    // a and b means the control point lies on the line. That case, like a non-finite result, is
    // measured by straightLength.
    if (A > 0 && C > 0 && std::fabs(cross) > 1e-9 * std::sqrt(ax * ax + ay * ay) * std::sqrt(C)) {
        const double ABC = 2 * std::sqrt(A + B + C);
        const double A2 = std::sqrt(A);
        const double A32 = 2 * A * A2;
        const double C2 = 2 * std::sqrt(C);
        const double BA = B / A2;
        const double length =
            (A32 * ABC + A2 * B * (ABC - C2) + (4 * C * A - B * B) * std::log((2 * A2 + BA + ABC) / (BA + C2))) /
            (4 * A32);
        if (std::isfinite(length)) return length;
    }
    return straightLength(ax, ay, bx, by);
}

Ref<QuadMotion> QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                      double toY, double durationOrSpeed, bool useDuration) {
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    // With a speed, the duration is length over speed, measured from x, y, which were just set to
    // the start.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return std::static_pointer_cast<QuadMotion>(shared_from_this());
}

double QuadMotion::get_distance() { return curveLength(x, y, _controlX, _controlY, _toX, _toY); }

void QuadMotion::update() {
    Motion::update();
    // scale is the tween's progress, from 0 at the start to 1 at the end.
    const double t = scale, u = 1 - scale;
    x = u * u * _fromX + 2 * u * t * _controlX + t * t * _toX;
    y = u * u * _fromY + 2 * u * t * _controlY + t * t * _toY;
    // Motion::update has already posted the previous position. Posting again on the finishing
    // update puts the object exactly on the end point.
    if (finished) postUpdate();
}

Ref<QuadMotion> GxTween::quadMotion(const Ref<GxObject>& object, double fromX, double fromY, double controlX,
                                    double controlY, double toX, double toY, double durationOrSpeed, bool useDuration,
                                    const TweenOptions& options) {
    auto t = make<QuadMotion>(&options);
    t->setObject(object);
    t->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    addToManager(t);
    return t;
}

} // namespace gx
