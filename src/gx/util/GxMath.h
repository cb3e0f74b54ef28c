#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "gx/GxG.h"
#include "gx/GxRef.h"
#include "platform/Rectangle.h"

namespace gx {

class GxPoint;
class GxRect;
class GxMouse;

// Numeric helpers shared by the engine. Operations that take sprites are
// templates over anything with x, y and an origin point, so that this
// header does not depend on the sprite classes.
class GxMath {
public:
    static constexpr double MIN_VALUE = std::numeric_limits<double>::denorm_min();
    static constexpr double MAX_VALUE = 1.79e+308;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;

    static double roundDecimal(double value, int32_t precision);
    static double bound(double value, double min, double max);
    static double lerp(double min, double max, double ratio);
    static bool inBounds(double value, double min, double max);
    static bool isOdd(double n);
    static bool isEven(double n);
    static int32_t numericComparison(double a, double b);
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    static bool pointInGxRect(double pointX, double pointY, const GxRect& rect);
    static bool pointInRectangle(double pointX, double pointY, const platform::Rectangle& rect);
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    static int32_t wrapValue(int32_t value, int32_t amount, int32_t max);
    static double dotProduct(double ax, double ay, double bx, double by);
    static double vectorLength(double dx, double dy);
    static double getDistance(const Ref<GxPoint>& point1, const Ref<GxPoint>& point2);
    static int32_t getDecimals(double number);
    static bool equal(double a, double b, double diff = 0.00001);
    static int32_t signOf(double f);
    static bool sameSign(double a, double b);

    // Distances from a sprite's world point (position plus origin).
    template <class S> static int32_t distanceBetween(const S& a, const S& b) {
        return intDistance(worldX(a) - worldX(b), worldY(a) - worldY(b));
    }
    template <class S>
    static bool isDistanceWithin(const S& a, const S& b, double distance, bool includeEqual = false) {
        return within(worldX(a) - worldX(b), worldY(a) - worldY(b), distance, includeEqual);
    }
    template <class S> static int32_t distanceToPoint(const S& sprite, const Ref<GxPoint>& target);
    template <class S>
    static bool isDistanceToPointWithin(const S& sprite, const Ref<GxPoint>& target, double distance,
                                        bool includeEqual = false);
    // Distance to a screen position (mouse or touch screenX/screenY).
    template <class S> static int32_t distanceToScreen(const S& sprite, int32_t screenX, int32_t screenY) {
        return intDistance(worldX(sprite) - screenX, worldY(sprite) - screenY);
    }
    template <class S>
    static bool isDistanceToScreenWithin(const S& sprite, int32_t screenX, int32_t screenY, double distance,
                                         bool includeEqual = false) {
        return within(worldX(sprite) - screenX, worldY(sprite) - screenY, distance, includeEqual);
    }

    // The mouse operations read GxG.mouse (its screen position, or the floor of
    // its world position); they are templates so that this header does not
    // need the mouse class.
    template <class M = GxMouse> static bool mouseInGxRect(bool useWorldCoords, const GxRect* rect) {
        if (!rect) return true;
        std::shared_ptr<M> mouse = GxG::mouse;
        if (useWorldCoords)
            return pointInGxRect(std::floor(mouse->x), std::floor(mouse->y), *rect);
        return pointInGxRect(mouse->screenX, mouse->screenY, *rect);
    }
    template <class S, class M = GxMouse> static int32_t distanceToMouse(const S& sprite) {
        std::shared_ptr<M> mouse = GxG::mouse;
        return distanceToScreen(sprite, mouse->screenX, mouse->screenY);
    }
    template <class S, class M = GxMouse>
    static bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
        std::shared_ptr<M> mouse = GxG::mouse;
        return isDistanceToScreenWithin(sprite, mouse->screenX, mouse->screenY, distance, includeEqual);
    }
    template <class S, class T> static int32_t distanceToTouch(const S& sprite, const T& touch) {
        return distanceToScreen(sprite, touch.screenX, touch.screenY);
    }
    template <class S, class T>
    static bool isDistanceToTouchWithin(const S& sprite, const T& touch, double distance, bool includeEqual = false) {
        return isDistanceToScreenWithin(sprite, touch.screenX, touch.screenY, distance, includeEqual);
    }

    template <class S> static double worldX(const S& s) { return s.x + s.origin->x; }
    template <class S> static double worldY(const S& s) { return s.y + s.origin->y; }
    static int32_t intDistance(double dx, double dy);
    static bool within(double dx, double dy, double distance, bool includeEqual);
};

} // namespace gx

#include "gx/util/GxPoint.h"

namespace gx {

template <class S> int32_t GxMath::distanceToPoint(const S& sprite, const Ref<GxPoint>& target) {
    double dx = worldX(sprite) - target->x, dy = worldY(sprite) - target->y;
    target->putWeak();
    return intDistance(dx, dy);
}

template <class S>
bool GxMath::isDistanceToPointWithin(const S& sprite, const Ref<GxPoint>& target, double distance,
                                     bool includeEqual) {
    double dx = worldX(sprite) - target->x, dy = worldY(sprite) - target->y;
    target->putWeak();
    return within(dx, dy, distance, includeEqual);
}

} // namespace gx
