/*
 * Pooled 2D points. get takes a spare point from one shared pool or makes a new one, and put hands
 * it back once, guarded by an in-pool flag. A point made by weak() goes back to the pool through
 * the first operation that consumes it as an argument (addPoint, subtractPoint, distanceTo), so
 * callers must not use it afterwards. Every write goes through set_x and set_y.
 */
#include "gx/util/GxPoint.h"

#include <cmath>

#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxRect.h"
#include "gx/util/GxStringUtil.h"

namespace gx {

GxPoint::GxPoint(double X, double Y) : x(X), y(Y) {}

// Created on first use and shared by all points.
GxPool<GxPoint>& GxPoint::_pool() {
    static GxPool<GxPoint> pool;
    return pool;
}

Ref<GxPoint> GxPoint::get(double X, double Y) {
    Ref<GxPoint> p = _pool().get();
    p->set(X, Y);
    // Cleared so that a later put is accepted again.
    p->_inPool = false;
    return p;
}

Ref<GxPoint> GxPoint::weak(double X, double Y) {
    Ref<GxPoint> p = get(X, Y);
    p->_weak = true;
    return p;
}

void GxPoint::put() {
    // The flag makes a second put a no-op, which is why putUnsafe can skip the pool's duplicate
    // search.
    if (_inPool) return;
    _inPool = true;
    _weak = false;
    // A point that no shared owner holds cannot be kept; it just ends here.
    if (Ref<GxPoint> me = weak_from_this().lock()) _pool().putUnsafe(me);
}

void GxPoint::putWeak() {
    if (_weak) put();
}

GxPoint& GxPoint::set(double X, double Y) {
    set_x(X);
    set_y(Y);
    return *this;
}

GxPoint& GxPoint::add(double X, double Y) {
    set_x(x + X);
    set_y(y + Y);
    return *this;
}

GxPoint& GxPoint::addPoint(const Ref<GxPoint>& point) {
    set_x(x + point->x);
    set_y(y + point->y);
    // The argument is read before putWeak may return it to the pool.
    point->putWeak();
    return *this;
}

GxPoint& GxPoint::subtract(double X, double Y) {
    set_x(x - X);
    set_y(y - Y);
    return *this;
}

GxPoint& GxPoint::subtractPoint(const Ref<GxPoint>& point) {
    set_x(x - point->x);
    set_y(y - point->y);
    point->putWeak();
    return *this;
}

GxPoint& GxPoint::copyFrom(const GxPoint& point) {
    set_x(point.x);
    set_y(point.y);
    return *this;
}

Ref<GxPoint> GxPoint::copyTo(Ref<GxPoint> point) {
    // A null target is replaced by a fresh pooled point.
    if (!point) point = get();
    point->set_x(x);
    point->set_y(y);
    return point;
}

GxPoint& GxPoint::copyFromFlash(const platform::Point& p) {
    set_x(p.x);
    set_y(p.y);
    return *this;
}

platform::Point& GxPoint::copyToFlash(platform::Point& p) {
    p.x = x;
    p.y = y;
    return p;
}

bool GxPoint::inCoords(double RectX, double RectY, double RectWidth, double RectHeight) {
    return GxMath::pointInCoordinates(x, y, RectX, RectY, RectWidth, RectHeight);
}

bool GxPoint::inGxRect(const GxRect& rect) { return GxMath::pointInGxRect(x, y, rect); }

double GxPoint::distanceTo(const Ref<GxPoint>& point) {
    double dx = x - point->x;
    double dy = y - point->y;
    // Keep this point alive while it may go back to the pool.
    Ref<GxPoint> keep = weak_from_this().lock();
    putWeak();
    point->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

GxPoint& GxPoint::floor() {
    // Goes through toInt32, so -1.5 becomes -2, huge values wrap to 32 bits and NaN becomes 0.
    set_x(toInt32(std::floor(x)));
    set_y(toInt32(std::floor(y)));
    return *this;
}

GxPoint& GxPoint::ceil() {
    set_x(toInt32(std::ceil(x)));
    set_y(toInt32(std::ceil(y)));
    return *this;
}

double GxPoint::set_x(double v) { return x = v; }
double GxPoint::set_y(double v) { return y = v; }

std::string GxPoint::toString() const {
    return GxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

} // namespace gx
