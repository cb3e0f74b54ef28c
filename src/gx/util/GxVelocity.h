#pragma once
#include <cstdint>

#include "gx/GxRef.h"

namespace gx {

class GxPoint;
class GxSprite;
class GxTouch;

// The engine's one velocity rule and helpers that aim an object's velocity
// or acceleration at a goal. Speeds in pixels per second, times in ms.
class GxVelocity {
public:
    static void moveTowardsObject(GxSprite& Source, GxSprite& Dest, double Speed = 60, int32_t MaxTime = 0);
    static void accelerateTowardsObject(GxSprite& Source, GxSprite& Dest, double Acceleration, double MaxXSpeed,
                                        double MaxYSpeed);
    static void moveTowardsPoint(GxSprite& Source, const Ref<GxPoint>& Target, double Speed = 60,
                                 int32_t MaxTime = 0);
    static void accelerateTowardsPoint(GxSprite& Source, const Ref<GxPoint>& Target, double Acceleration,
                                       double MaxXSpeed, double MaxYSpeed);
    // Towards a screen position (the mouse's or a touch's screenX/screenY).
    static void moveTowardsScreen(GxSprite& Source, int32_t ScreenX, int32_t ScreenY, double Speed = 60,
                                  int32_t MaxTime = 0);
    static void accelerateTowardsScreen(GxSprite& Source, int32_t ScreenX, int32_t ScreenY, double Acceleration,
                                        double MaxXSpeed, double MaxYSpeed);
    static void moveTowardsMouse(GxSprite& Source, double Speed = 60, int32_t MaxTime = 0);
    static void moveTowardsTouch(GxSprite& Source, const GxTouch& Touch, double Speed = 60, int32_t MaxTime = 0);
    static void accelerateTowardsMouse(GxSprite& Source, double Acceleration, double MaxXSpeed, double MaxYSpeed);
    static void accelerateTowardsTouch(GxSprite& Source, const GxTouch& Touch, double Acceleration,
                                       double MaxXSpeed, double MaxYSpeed);
    static Ref<GxPoint> velocityFromAngle(double Angle, double Speed);
    static Ref<GxPoint> velocityFromFacing(GxSprite& Parent, double Speed);
    static double computeVelocity(double Velocity, double Acceleration, double Drag, double Max);
    // The same rule with an explicit step time.
    static double computeVelocity(double Velocity, double Acceleration, double Drag, double Max, double Elapsed) {
        double v;
        if (Acceleration != 0) {
            v = Velocity + Acceleration * Elapsed;
        } else if (Drag != 0) {
            double d = Drag * Elapsed;
            if (Velocity - d > 0) v = Velocity - d;
            else if (Velocity + d < 0) v = Velocity + d;
            else return 0;  // drag stops the motion, never reverses it
        } else {
            v = Velocity;
        }
        if (v != 0 && Max != 0) {
            if (v > Max) v = Max;
            else if (v < -Max) v = -Max;
        }
        return v;
    }
};

} // namespace gx
