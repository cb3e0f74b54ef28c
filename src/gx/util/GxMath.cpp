/*
 * Implements GxMath's numeric helpers: rounding, clamping, interpolation, range and point tests,
 * wrapped integer sums and distances. The sprite helpers measure from a sprite's x and y plus its
 * origin and pass the differences to intDistance or within. The mouse and touch variants hand
 * their screen coordinates to the screen-distance pair. The helpers that take a Ref<GxPoint> call
 * putWeak on it after reading its coordinates.
 */
#include "gx/util/GxMath.h"

#include <cstdlib>
#include <string>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/touch/GxTouch.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"

namespace gx {

double GxMath::roundDecimal(double value, int32_t precision) {
    double m = 1;
    // m is 10 to the power of precision; a precision of 0 or below leaves m at 1, which rounds to
    // whole numbers.
    for (int32_t i = 0; i < precision; ++i) m *= 10;
    // Products beyond the 32-bit range keep their rounded double instead of wrapping.
    double r = std::floor(value * m + 0.5);
    if (r >= -2147483648.0 && r <= 2147483647.0) r = toInt32(r);
    return r / m;
}

// min is applied before max, so when min exceeds max the answer is max. For example, bound(5, 10,
// 3) gives 3.
double GxMath::bound(double value, double min, double max) {
    double v = value < min ? min : value;
    return v > max ? max : v;
}

// ratio is not clamped: 0 gives min, 1 gives max, and 1.5 goes past max.
double GxMath::lerp(double min, double max, double ratio) { return min + ratio * (max - min); }

// Both ends are excluded, so inBounds(0, 0, 10) is false.
bool GxMath::inBounds(double value, double min, double max) { return min < value && value < max; }

// Parity is judged on toInt32(n), not on n itself, so a fractional n is classed by its converted
// integer.
bool GxMath::isOdd(double n) { return (toInt32(n) & 1) != 0; }
bool GxMath::isEven(double n) { return (toInt32(n) & 1) == 0; }

// Every comparison with NaN is false, so a NaN on either side answers 0.
int32_t GxMath::numericComparison(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

bool GxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                double rectHeight) {
    // All four edges are inclusive, so a point on the right or bottom border is inside.
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

bool GxMath::pointInGxRect(double pointX, double pointY, const GxRect& rect) {
    return pointInCoordinates(pointX, pointY, rect.x, rect.y, rect.width, rect.height);
}

bool GxMath::pointInRectangle(double pointX, double pointY, const platform::Rectangle& rect) {
    return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
}

// The sum goes through addWrap before clamping. A sum above max gives max and one at or below min
// gives min. For example, maxAdd(8, 5, 10) gives 10 and maxAdd(3, -1, 10, 2) gives 2.
int32_t GxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
    int32_t s = addWrap(value, amount);
    if (s > max) return max;
    if (s <= min) return min;
    return s;
}

int32_t GxMath::wrapValue(int32_t value, int32_t amount, int32_t max) {
    // A max of 0 has no range to wrap into; answer 0 rather than divide by it.
    int64_t m = std::llabs(static_cast<int64_t>(max));
    if (m == 0) return 0;
    // Signs are dropped and the sum is made in 64 bits, so two large magnitudes cannot overflow.
    // For example, wrapValue(-7, 5, 10) gives (7 + 5) % 10 = 2.
    int64_t sum = std::llabs(static_cast<int64_t>(value)) + std::llabs(static_cast<int64_t>(amount));
    return static_cast<int32_t>(sum % m);
}

double GxMath::dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

double GxMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double GxMath::getDistance(const Ref<GxPoint>& point1, const Ref<GxPoint>& point2) {
    double dx = point1->x - point2->x;
    double dy = point1->y - point2->y;
    // The points are released with putWeak only after both coordinates have been read.
    point1->putWeak();
    point2->putWeak();
    return std::sqrt(dx * dx + dy * dy);
}

int32_t GxMath::getDecimals(double number) {
    // Counts the characters between the first '.' and the next '.' or the end of numberToString's
    // text. Text "3.25" gives 2, and text with no dot gives 0.
    std::string text = numberToString(number);
    size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    size_t next = text.find('.', dot + 1);
    std::string part = text.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
    return static_cast<int32_t>(part.size());
}

// The tolerance is inclusive: a difference of exactly diff counts as equal.
bool GxMath::equal(double a, double b, double diff) { return std::fabs(a - b) <= diff; }

// Zero, including -0, counts as positive, so sameSign(0, 5) is true.
int32_t GxMath::signOf(double f) { return f < 0 ? -1 : 1; }

bool GxMath::sameSign(double a, double b) { return signOf(a) == signOf(b); }

int32_t GxMath::intDistance(double dx, double dy) { return toInt32(std::sqrt(dx * dx + dy * dy)); }

// Compares squared lengths and so needs no square root. For example, dx 3 and dy 4 against
// distance 5 is true only with includeEqual, since both squares are 25.
bool GxMath::within(double dx, double dy, double distance, bool includeEqual) {
    double d2 = dx * dx + dy * dy;
    double D = distance * distance;
    return includeEqual ? D >= d2 : D > d2;
}

} // namespace gx

namespace gx {

// A sprite's world point is its x and y plus its origin.
double GxMath::worldX(const GxSprite& s) { return s.x + s.origin->x; }
double GxMath::worldY(const GxSprite& s) { return s.y + s.origin->y; }

int32_t GxMath::distanceBetween(const GxSprite& a, const GxSprite& b) {
    return intDistance(worldX(a) - worldX(b), worldY(a) - worldY(b));
}

bool GxMath::isDistanceWithin(const GxSprite& a, const GxSprite& b, double distance, bool includeEqual) {
    return within(worldX(a) - worldX(b), worldY(a) - worldY(b), distance, includeEqual);
}

// The target is released with putWeak after its coordinates are read and before the distance is
// computed.
int32_t GxMath::distanceToPoint(const GxSprite& sprite, const Ref<GxPoint>& target) {
    double dx = worldX(sprite) - target->x, dy = worldY(sprite) - target->y;
    target->putWeak();
    return intDistance(dx, dy);
}

bool GxMath::isDistanceToPointWithin(const GxSprite& sprite, const Ref<GxPoint>& target, double distance,
                                     bool includeEqual) {
    double dx = worldX(sprite) - target->x, dy = worldY(sprite) - target->y;
    target->putWeak();
    return within(dx, dy, distance, includeEqual);
}

int32_t GxMath::distanceToScreen(const GxSprite& sprite, int32_t screenX, int32_t screenY) {
    return intDistance(worldX(sprite) - screenX, worldY(sprite) - screenY);
}

bool GxMath::isDistanceToScreenWithin(const GxSprite& sprite, int32_t screenX, int32_t screenY, double distance,
                                      bool includeEqual) {
    return within(worldX(sprite) - screenX, worldY(sprite) - screenY, distance, includeEqual);
}

// A null rect counts as containing the mouse. World coordinates are floored before the test, while
// screen coordinates are used as they are.
bool GxMath::mouseInGxRect(bool useWorldCoords, const GxRect* rect) {
    if (!rect) return true;
    const auto& mouse = GxG::mouse;
    if (useWorldCoords) return pointInGxRect(std::floor(mouse->x), std::floor(mouse->y), *rect);
    return pointInGxRect(mouse->screenX, mouse->screenY, *rect);
}

int32_t GxMath::distanceToMouse(const GxSprite& sprite) {
    return distanceToScreen(sprite, GxG::mouse->screenX, GxG::mouse->screenY);
}

bool GxMath::isDistanceToMouseWithin(const GxSprite& sprite, double distance, bool includeEqual) {
    return isDistanceToScreenWithin(sprite, GxG::mouse->screenX, GxG::mouse->screenY, distance, includeEqual);
}

int32_t GxMath::distanceToTouch(const GxSprite& sprite, const GxTouch& touch) {
    return distanceToScreen(sprite, touch.screenX, touch.screenY);
}

bool GxMath::isDistanceToTouchWithin(const GxSprite& sprite, const GxTouch& touch, double distance,
                                     bool includeEqual) {
    return isDistanceToScreenWithin(sprite, touch.screenX, touch.screenY, distance, includeEqual);
}

} // namespace gx
