/*
 * Static angle helpers. rotatePoint builds its sine and cosine from a fast approximation rather
 * than from the math library, and getAngle uses an approximate arctangent and measures from
 * straight up. sinCosGenerator fills the two shared tables. The "between" functions use atan2 from
 * an object's position, plus its origin for sprites, or from its screen position on the main
 * camera. Functions that take an optional point fill it in, or get a fresh one from GxPoint::get
 * when none is passed.
 */
#include "gx/util/GxAngle.h"

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/touch/GxTouch.h"

namespace gx {

// Shared by every caller; each sinCosGenerator call replaces both tables.
std::vector<double> GxAngle::cosTable;
std::vector<double> GxAngle::sinTable;

namespace {
// Parabolic sine approximation, good enough for rotating points.
double fastSin(double r) {
    double s = r < 0 ? (r * 0.405284735) * r + r * 1.27323954 : r * 1.27323954 - (r * 0.405284735) * r;
    double q = s * s;
    if (s < 0) q = -q;
    return (q - s) * 0.225 + s;
}
} // namespace

Ref<GxPoint> GxAngle::rotatePoint(double x, double y, double pivotX, double pivotY, double angle,
                                  Ref<GxPoint> point) {
    // Degrees to radians, negated, then wrapped into -PI..PI so the approximation stays in its
    // range.
    double r = -((PI / 180) * angle);
    while (r < -PI) r += PI * 2;
    while (r > PI) r -= PI * 2;
    double s = fastSin(r);
    // The cosine is taken as the sine a quarter turn ahead, wrapped back into range.
    r = PI * 0.5 + r;
    if (r > PI) r -= PI * 2;
    double c = fastSin(r);
    if (!point) point = GxPoint::get();
    double dx = x - pivotX;
    double dy = y - pivotY;
    // Example: (1,0) turned 90 degrees about (0,0) gives r = -PI/2, so s is about -1 and c is
    // about 0, which yields about (0,1).
    point->set_x((dx * c + pivotX) - dy * s);
    point->set_y((pivotY - dx * s) - c * dy);
    return point;
}

// Returns degrees where 0 points toward negative y and 90 toward positive x; coincident points
// give 0.
double GxAngle::getAngle(const Ref<GxPoint>& point1, const Ref<GxPoint>& point2) {
    double x = point2->x - point1->x;
    double y = point2->y - point1->y;
    double result = 0;
    if (!(x == 0 && y == 0)) {
        double c1 = PI * 0.25;
        double c2 = 3 * c1;
        double a = std::fabs(y);
        double angle;
        if (x >= 0) {
            double r = (x - a) / (x + a);
            angle = c1 - c1 * r;
        } else {
            // For x < 0 the ratio is flipped to cover the left half-plane; the two branches meet
            // at x = 0.
            double r = (x + a) / (a - x);
            angle = c2 - c1 * r;
        }
        if (y < 0) angle = -angle;
        angle = angle * (180 / PI);
        // Turns the result by a quarter: (1,0) gives 90, (0,1) gives 180, (0,-1) gives 0.
        result = angle > 90 ? angle - 270 : angle + 90;
    }
    // Both points are handed back through putWeak, so callers can pass temporary points.
    point1->putWeak();
    point2->putWeak();
    return result;
}

void GxAngle::sinCosGenerator(int32_t length, double sinAmplitude, double cosAmplitude, double frequency) {
    // Each step updates the cosine from the old sine and then the sine from the new cosine; a
    // length of 0 or less leaves both tables empty.
    double f = (frequency * PI) / length;
    cosTable.clear();
    sinTable.clear();
    double s = sinAmplitude, c = cosAmplitude;
    for (int32_t i = 0; i < length; ++i) {
        c = c - s * f;
        s = s + c * f;
        cosTable.push_back(c);
        sinTable.push_back(s);
    }
}

double GxAngle::wrapAngle(double angle) {
    if (angle > 180) return -180;
    if (angle < -180) return 180;
    return angle;
}

double GxAngle::angleLimit(double angle, double min, double max) {
    if (angle > max) return max;
    if (angle < min) return min;
    return angle;
}

// The angle is in degrees; the point receives x = r cos, y = r sin.
Ref<GxPoint> GxAngle::getCartesianCoords(double radius, double angle, Ref<GxPoint> point) {
    if (!point) point = GxPoint::get(0, 0);
    point->set_x(std::cos((PI / 180) * angle) * radius);
    point->set_y(std::sin((PI / 180) * angle) * radius);
    return point;
}

// The point receives the radius as x and the angle in degrees, from atan2, as y.
Ref<GxPoint> GxAngle::getPolarCoords(double x, double y, Ref<GxPoint> point) {
    if (!point) point = GxPoint::get(0, 0);
    point->set_x(std::sqrt(x * x + y * y));
    point->set_y(std::atan2(y, x) * (180 / PI));
    return point;
}

} // namespace gx

namespace gx {

double GxAngle::angleBetween(const GxSprite& a, const GxSprite& b, bool asDegrees) {
    double dx = (b.x + b.origin->x) - (a.x + a.origin->x);
    double dy = (b.y + b.origin->y) - (a.y + a.origin->y);
    return result(std::atan2(dy, dx), asDegrees);
}

double GxAngle::angleBetweenPoint(const GxSprite& sprite, const Ref<GxPoint>& target, bool asDegrees) {
    double dx = target->x - (sprite.x + sprite.origin->x);
    double dy = target->y - (sprite.y + sprite.origin->y);
    return result(std::atan2(dy, dx), asDegrees);
}

double GxAngle::angleBetweenMouse(const Ref<GxObject>& object, bool asDegrees) {
    if (!object) return 0;
    const auto& mouse = GxG::mouse;
    // The screen point is taken on the main camera and given back through put once it has been
    // used.
    Ref<GxPoint> p = object->getScreenXY(nullptr, GxG::camera);
    double r = std::atan2(mouse->screenY - p->y, mouse->screenX - p->x);
    p->put();
    return result(r, asDegrees);
}

double GxAngle::angleBetweenTouch(const Ref<GxObject>& object, const GxTouch& touch, bool asDegrees) {
    if (!object) return 0;
    Ref<GxPoint> p = object->getScreenXY(nullptr, GxG::camera);
    double r = std::atan2(touch.screenY - p->y, touch.screenX - p->x);
    p->put();
    return result(r, asDegrees);
}

} // namespace gx
