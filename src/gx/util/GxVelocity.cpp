/*
 * Points a sprite's velocity or acceleration at a goal: another sprite, a world point, a screen
 * position, the mouse or a touch. It also turns an angle or a facing into a velocity vector. Each
 * goal first becomes an angle in radians through GxAngle. setVelocity or setAcceleration then
 * writes that angle as cos and sin components, and the mouse and touch forms pass their screen
 * coordinates on to the screen forms. A positive MaxTime replaces Speed with the speed that covers
 * the distance in that many milliseconds.
 */
#include "gx/util/GxVelocity.h"

#include <cmath>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/touch/GxTouch.h"
#include "gx/util/GxAngle.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include <numbers>

namespace gx {

namespace {
constexpr double PI = std::numbers::pi;

// With MaxTime above 0, Speed is ignored and the result is dist per second of MaxTime, truncated
// by toInt32; dist 300 and MaxTime 2000 give 300 / 2.0 = 150.
double speedFor(double Speed, int32_t MaxTime, int32_t dist) {
    if (MaxTime <= 0) return Speed;
    return toInt32(dist / (MaxTime / 1000.0));
}

// a is in radians, and the two components together have magnitude speed.
void setVelocity(GxSprite& s, double a, double speed) {
    s.velocity->set_x(std::cos(a) * speed);
    s.velocity->set_y(std::sin(a) * speed);
}

// Velocity is zeroed so the sprite starts from rest and builds speed along the angle, capped per
// axis by maxX and maxY.
void setAcceleration(GxSprite& s, double a, double acc, double maxX, double maxY) {
    s.velocity->set_x(0);
    s.velocity->set_y(0);
    s.acceleration->set_x(std::cos(a) * acc);
    s.acceleration->set_y(std::sin(a) * acc);
    s.maxVelocity->set_x(maxX);
    s.maxVelocity->set_y(maxY);
}
} // namespace

double GxVelocity::computeVelocity(double Velocity, double Acceleration, double Drag, double Max) {
    return computeVelocity(Velocity, Acceleration, Drag, Max, GxG::elapsed);
}

void GxVelocity::moveTowardsObject(GxSprite& Source, GxSprite& Dest, double Speed, int32_t MaxTime) {
    double a = GxAngle::angleBetween(Source, Dest);
    // The distance is measured only when MaxTime is positive, because speedFor ignores it
    // otherwise.
    setVelocity(Source, a, speedFor(Speed, MaxTime, MaxTime > 0 ? GxMath::distanceBetween(Source, Dest) : 0));
}

void GxVelocity::accelerateTowardsObject(GxSprite& Source, GxSprite& Dest, double Acceleration, double MaxXSpeed,
                                         double MaxYSpeed) {
    setAcceleration(Source, GxAngle::angleBetween(Source, Dest), Acceleration, MaxXSpeed, MaxYSpeed);
}

void GxVelocity::moveTowardsPoint(GxSprite& Source, const Ref<GxPoint>& Target, double Speed, int32_t MaxTime) {
    double a = GxAngle::angleBetweenPoint(Source, Target);
    int32_t dist = 0;
    if (MaxTime > 0) {
        dist = GxMath::intDistance(GxMath::worldX(Source) - Target->x, GxMath::worldY(Source) - Target->y);
    }
    setVelocity(Source, a, speedFor(Speed, MaxTime, dist));
    // Target is read for the last time above and is then handed to putWeak.
    Target->putWeak();
}

void GxVelocity::accelerateTowardsPoint(GxSprite& Source, const Ref<GxPoint>& Target, double Acceleration,
                                        double MaxXSpeed, double MaxYSpeed) {
    setAcceleration(Source, GxAngle::angleBetweenPoint(Source, Target), Acceleration, MaxXSpeed, MaxYSpeed);
    Target->putWeak();
}

void GxVelocity::moveTowardsScreen(GxSprite& Source, int32_t ScreenX, int32_t ScreenY, double Speed,
                                   int32_t MaxTime) {
    // The screen position comes back as a point that is handed back with put as soon as its
    // coordinates are read.
    Ref<GxPoint> p = Source.getScreenXY(nullptr, GxG::camera);
    double a = GxAngle::angleBetweenScreen(p->x, p->y, ScreenX, ScreenY);
    p->put();
    int32_t dist = MaxTime > 0 ? GxMath::distanceToScreen(Source, ScreenX, ScreenY) : 0;
    setVelocity(Source, a, speedFor(Speed, MaxTime, dist));
}

void GxVelocity::accelerateTowardsScreen(GxSprite& Source, int32_t ScreenX, int32_t ScreenY, double Acceleration,
                                         double MaxXSpeed, double MaxYSpeed) {
    Ref<GxPoint> p = Source.getScreenXY(nullptr, GxG::camera);
    double a = GxAngle::angleBetweenScreen(p->x, p->y, ScreenX, ScreenY);
    p->put();
    setAcceleration(Source, a, Acceleration, MaxXSpeed, MaxYSpeed);
}

void GxVelocity::moveTowardsMouse(GxSprite& Source, double Speed, int32_t MaxTime) {
    // With no mouse the sprite's motion is left unchanged.
    if (!GxG::mouse) return;
    moveTowardsScreen(Source, GxG::mouse->screenX, GxG::mouse->screenY, Speed, MaxTime);
}

void GxVelocity::moveTowardsTouch(GxSprite& Source, const GxTouch& Touch, double Speed, int32_t MaxTime) {
    moveTowardsScreen(Source, Touch.screenX, Touch.screenY, Speed, MaxTime);
}

void GxVelocity::accelerateTowardsMouse(GxSprite& Source, double Acceleration, double MaxXSpeed, double MaxYSpeed) {
    if (!GxG::mouse) return;
    accelerateTowardsScreen(Source, GxG::mouse->screenX, GxG::mouse->screenY, Acceleration, MaxXSpeed, MaxYSpeed);
}

void GxVelocity::accelerateTowardsTouch(GxSprite& Source, const GxTouch& Touch, double Acceleration,
                                        double MaxXSpeed, double MaxYSpeed) {
    accelerateTowardsScreen(Source, Touch.screenX, Touch.screenY, Acceleration, MaxXSpeed, MaxYSpeed);
}

Ref<GxPoint> GxVelocity::velocityFromAngle(double Angle, double Speed) {
    // Degrees to radians; Angle 90 with Speed 10 gives x near 0 and y equal to 10.
    double a = (PI / 180) * Angle;
    Ref<GxPoint> p = GxPoint::get(0, 0);
    p->set_x(std::cos(a) * Speed);
    p->set_y(std::sin(a) * Speed);
    return p;
}

Ref<GxPoint> GxVelocity::velocityFromFacing(GxSprite& Parent, double Speed) {
    double deg = 0;
    // UP maps to -90 degrees and so gives a negative y; any facing not listed falls back to 0
    // degrees, the same as RIGHT.
    switch (Parent.facing) {
        case GxObject::LEFT: deg = 180; break;
        case GxObject::RIGHT: deg = 0; break;
        case GxObject::UP: deg = -90; break;
        case GxObject::DOWN: deg = 90; break;
        default: break;
    }
    return velocityFromAngle(deg, Speed);
}

} // namespace gx
