#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxRef.h"
#include "gx/util/GxPoint.h"
#include <numbers>

namespace gx {

// Angle helpers. Results of the "between" family are radians from atan2
// unless degrees are asked for.
class GxMouse;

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

    template <class S> static double angleBetween(const S& a, const S& b, bool asDegrees = false) {
        double dx = (b.x + b.origin->x) - (a.x + a.origin->x);
        double dy = (b.y + b.origin->y) - (a.y + a.origin->y);
        return result(std::atan2(dy, dx), asDegrees);
    }
    template <class S>
    static double angleBetweenPoint(const S& sprite, const Ref<GxPoint>& target, bool asDegrees = false) {
        double dx = target->x - (sprite.x + sprite.origin->x);
        double dy = target->y - (sprite.y + sprite.origin->y);
        return result(std::atan2(dy, dx), asDegrees);
    }
    // From a screen position p (the object's getScreenXY) to a screen target.
    static double angleBetweenScreen(double px, double py, int32_t screenX, int32_t screenY, bool asDegrees = false) {
        return result(std::atan2(screenY - py, screenX - px), asDegrees);
    }

    // From the object's screen position on the main camera to the mouse or a
    // touch (screen coordinates); 0 for a missing object.
    template <class O, class M = GxMouse> static double angleBetweenMouse(const Ref<O>& object, bool asDegrees = false) {
        if (!object) return 0;
        std::shared_ptr<M> mouse = GxG::mouse;
        Ref<GxPoint> p = object->getScreenXY(nullptr, GxG::camera);
        double r = std::atan2(mouse->screenY - p->y, mouse->screenX - p->x);
        p->put();
        return result(r, asDegrees);
    }
    template <class O, class T>
    static double angleBetweenTouch(const Ref<O>& object, const T& touch, bool asDegrees = false) {
        if (!object) return 0;
        Ref<GxPoint> p = object->getScreenXY(nullptr, GxG::camera);
        double r = std::atan2(touch.screenY - p->y, touch.screenX - p->x);
        p->put();
        return result(r, asDegrees);
    }

    static Ref<GxPoint> getCartesianCoords(double radius, double angle, Ref<GxPoint> point = nullptr);
    static Ref<GxPoint> getPolarCoords(double x, double y, Ref<GxPoint> point = nullptr);

    static double result(double radians, bool asDegrees) { return asDegrees ? radians * (180 / PI) : radians; }
};

} // namespace gx
