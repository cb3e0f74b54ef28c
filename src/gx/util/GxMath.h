/*
 * Declares GxMath, which holds only static helpers and three constants. GxPoint, GxRect, GxSprite
 * and GxTouch are forward-declared here and taken only by reference or Ref, so this header needs
 * none of their definitions.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "gx/GxRef.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

class GxPoint;
class GxRect;
class GxSprite;
class GxTouch;

// Numeric helpers shared by the engine.
class GxMath {
public:
    // MIN_VALUE is the smallest positive double, a denormal, not the most negative one. MAX_VALUE
    // is a rounded literal slightly below the largest double.
    static constexpr double MIN_VALUE = std::numeric_limits<double>::denorm_min();
    static constexpr double MAX_VALUE = 1.79e+308;
    // The square root of two, written to eleven decimal places.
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
    // min defaults to 0, so without it the wrapped sum is clamped to 0..max.
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    // The answer always lies in 0..|max|-1, or is 0 when max is 0, because both operands enter as
    // magnitudes.
    static int32_t wrapValue(int32_t value, int32_t amount, int32_t max);
    static double dotProduct(double ax, double ay, double bx, double by);
    static double vectorLength(double dx, double dy);
    static double getDistance(const Ref<GxPoint>& point1, const Ref<GxPoint>& point2);
    static int32_t getDecimals(double number);
    // diff defaults to 0.00001, and a difference equal to it still counts as equal.
    static bool equal(double a, double b, double diff = 0.00001);
    static int32_t signOf(double f);
    static bool sameSign(double a, double b);

    // Distances from a sprite's world point (position plus origin).
    static int32_t distanceBetween(const GxSprite& a, const GxSprite& b);
    // includeEqual defaults to false, so a sprite exactly at the given distance is not within it.
    static bool isDistanceWithin(const GxSprite& a, const GxSprite& b, double distance, bool includeEqual = false);
    static int32_t distanceToPoint(const GxSprite& sprite, const Ref<GxPoint>& target);
    static bool isDistanceToPointWithin(const GxSprite& sprite, const Ref<GxPoint>& target, double distance,
                                        bool includeEqual = false);
    // Distance to a screen position (mouse or touch screenX/screenY).
    static int32_t distanceToScreen(const GxSprite& sprite, int32_t screenX, int32_t screenY);
    static bool isDistanceToScreenWithin(const GxSprite& sprite, int32_t screenX, int32_t screenY, double distance,
                                         bool includeEqual = false);

    // The mouse operations read GxG.mouse (its screen position, or the floor
    // of its world position).
    static bool mouseInGxRect(bool useWorldCoords, const GxRect* rect);
    static int32_t distanceToMouse(const GxSprite& sprite);
    static bool isDistanceToMouseWithin(const GxSprite& sprite, double distance, bool includeEqual = false);
    static int32_t distanceToTouch(const GxSprite& sprite, const GxTouch& touch);
    static bool isDistanceToTouchWithin(const GxSprite& sprite, const GxTouch& touch, double distance,
                                        bool includeEqual = false);

    // These four are the building blocks shared by the distance helpers above. intDistance
    // converts the exact length with toInt32, and within compares squared lengths.
    static double worldX(const GxSprite& s);
    static double worldY(const GxSprite& s);
    static int32_t intDistance(double dx, double dy);
    static bool within(double dx, double dy, double distance, bool includeEqual);
};

} // namespace gx
