#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "gx/GxRef.h"
#include "gx/util/GxPoint.h"
#include <numbers>

namespace gx {

// Angle helpers. Results of the "between" family are radians from atan2
// unless degrees are asked for.
class GxObject;
class GxSprite;
class GxTouch;

class GxAngle {
public:
    static constexpr double PI = std::numbers::pi;

    static std::vector<double> cosTable;
    static std::vector<double> sinTable;

    static double get_TO_DEG() { return 180 / PI; }
    static double get_TO_RAD() { return PI / 180; }

    static Ref<GxPoint> rotatePoint(double x, double y, double pivotX, double pivotY, double angle,
                                    Ref<GxPoint> point = nullptr);
    static double getAngle(const Ref<GxPoint>& point1, const Ref<GxPoint>& point2);
    static void sinCosGenerator(int32_t length, double sinAmplitude = 1, double cosAmplitude = 1,
                                double frequency = 1);
    static double wrapAngle(double angle);
    static double angleLimit(double angle, double min, double max);
    static double asDegrees(double radians) { return radians * (180 / PI); }
    static double asRadians(double degrees) { return degrees * (PI / 180); }

    // From a's world point (position plus origin) to b's, or to a point.
    static double angleBetween(const GxSprite& a, const GxSprite& b, bool asDegrees = false);
    static double angleBetweenPoint(const GxSprite& sprite, const Ref<GxPoint>& target, bool asDegrees = false);
    // From a screen position p (the object's getScreenXY) to a screen target.
    static double angleBetweenScreen(double px, double py, int32_t screenX, int32_t screenY, bool asDegrees = false) {
        return result(std::atan2(screenY - py, screenX - px), asDegrees);
    }

    // From the object's screen position on the main camera to the mouse or a
    // touch (screen coordinates); 0 for a missing object.
    static double angleBetweenMouse(const Ref<GxObject>& object, bool asDegrees = false);
    static double angleBetweenTouch(const Ref<GxObject>& object, const GxTouch& touch, bool asDegrees = false);

    static Ref<GxPoint> getCartesianCoords(double radius, double angle, Ref<GxPoint> point = nullptr);
    static Ref<GxPoint> getPolarCoords(double x, double y, Ref<GxPoint> point = nullptr);

    static double result(double radians, bool asDegrees) { return asDegrees ? radians * (180 / PI) : radians; }
};

} // namespace gx
