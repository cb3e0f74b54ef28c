/*
 * Implements the pooled rectangle. get takes a recycled instance from the one shared pool and
 * overwrites every field, and put returns it once. The other methods are plain arithmetic on x, y,
 * width and height, and they return the rectangle itself for chaining.
 */
#include "gx/util/GxRect.h"

#include <algorithm>

#include "gx/util/GxMath.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxStringUtil.h"

namespace gx {

GxRect::GxRect(double X, double Y, double Width, double Height) : x(X), y(Y), width(Width), height(Height) {}

// A function-local static, so the pool is built on first use and every get and put share it.
GxPool<GxRect>& GxRect::_pool() {
    static GxPool<GxRect> pool;
    return pool;
}

// All four fields are written because a recycled rectangle still holds its last user's values.
// Clearing _inPool lets the next put return it.
Ref<GxRect> GxRect::get(double X, double Y, double Width, double Height) {
    Ref<GxRect> r = _pool().get();
    r->x = X;
    r->y = Y;
    r->width = Width;
    r->height = Height;
    r->_inPool = false;
    return r;
}

// _inPool is set before the lock, so a second put returns early and the pool never holds one
// rectangle twice. A rectangle not owned by a shared pointer gets an empty lock and is only
// marked.
void GxRect::put() {
    if (_inPool) return;
    _inPool = true;
    if (Ref<GxRect> me = weak_from_this().lock()) _pool().putUnsafe(me);
}

GxRect& GxRect::setSize(double Width, double Height) {
    width = Width;
    height = Height;
    return *this;
}

GxRect& GxRect::set(double X, double Y, double Width, double Height) {
    x = X;
    y = Y;
    width = Width;
    height = Height;
    return *this;
}

GxRect& GxRect::copyFrom(const GxRect& rect) { return set(rect.x, rect.y, rect.width, rect.height); }

GxRect& GxRect::copyTo(GxRect& rect) const { return rect.set(x, y, width, height); }

GxRect& GxRect::copyFromFlash(const platform::Rectangle& r) { return set(r.x, r.y, r.width, r.height); }

platform::Rectangle& GxRect::copyToFlash(platform::Rectangle& r) const {
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    return r;
}

// The comparisons are strict, so rectangles that only touch do not overlap: x 0 width 10 against x
// 10 tests 10 < 10, which is false.
bool GxRect::overlaps(const GxRect& rect) const {
    return rect.x + rect.width > x && rect.x < x + width && rect.y + rect.height > y && rect.y < y + height;
}

bool GxRect::containsGxPoint(const GxPoint& point) const { return GxMath::pointInGxRect(point.x, point.y, *this); }

GxRect& GxRect::unionWith(const GxRect& rect) {
    double minX = std::min(x, rect.x);
    double minY = std::min(y, rect.y);
    double maxX = std::max(get_right(), rect.get_right());
    double maxY = std::max(get_bottom(), rect.get_bottom());
    return set(minX, minY, maxX - minX, maxY - minY);
}

// Moves the left edge and keeps the right one: x 10, width 30 (right 40) then set_left(15) gives
// width 25, x 15, and the right edge is still 40.
double GxRect::set_left(double v) {
    width -= v - x;
    x = v;
    return v;
}

double GxRect::set_right(double v) {
    width = v - x;
    return v;
}

double GxRect::set_top(double v) {
    height -= v - y;
    y = v;
    return v;
}

double GxRect::set_bottom(double v) {
    height = v - y;
    return v;
}

std::string GxRect::toString() const {
    return GxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                         LabelValuePair::weak("w", width), LabelValuePair::weak("h", height)});
}

} // namespace gx
