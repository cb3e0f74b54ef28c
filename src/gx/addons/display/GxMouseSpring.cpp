/*
 * Advances the spring one step at a time. The gap from the sprite's spring point to the mouse,
 * times tension, is added to the velocity, and gravity is added to its vertical part. Both parts
 * are then damped by friction, and the sprite moves by the result. With tension 0.1, a gap of 50
 * adds 5.
 */
#include "gx/addons/display/GxMouseSpring.h"

#include "gx/GxG.h"
#include "gx/addons/display/GxExtendedSprite.h"
#include "gx/input/mouse/GxMouse.h"

namespace gx {

GxMouseSpring::GxMouseSpring(GxExtendedSprite* Sprite, bool RetainVelocity, double Tension, double Friction,
                             double Gravity)
    : sprite(Sprite), tension(Tension), friction(Friction), gravity(Gravity), _retainVelocity(RetainVelocity) {}

void GxMouseSpring::update() {
    if (!sprite || !GxG::mouse) return;
    _dx = GxG::mouse->x - sprite->get_springX();
    _dy = GxG::mouse->y - sprite->get_springY();
    _ax = _dx * tension;
    _ay = _dy * tension;
    _vx += _ax;
    _vy += _ay;
    _vy += gravity;
    _vx *= friction;
    _vy *= friction;
    sprite->set_x(sprite->x + _vx);
    sprite->set_y(sprite->y + _vy);
}

void GxMouseSpring::reset() {
    _vx = _vy = 0;
    _dx = _dy = 0;
    _ax = _ay = 0;
}

} // namespace gx
