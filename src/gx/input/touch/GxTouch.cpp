/*
 * Tracks one touch point with per-step states 2 (just pressed), 1 (held), -1 (just released) and 0
 * (inactive), set by GxTouchManager between steps. updatePosition takes a stage position, converts
 * it into game sprite coordinates and refreshes the screen position and the world position stored
 * in the touch's own x and y. update() moves a transient state on after it has lasted a step,
 * records the press point and tick, and queues a GxSwipe when released. The three points come from
 * the GxPoint pool and go back to it in destroy.
 */
#include "gx/input/touch/GxTouch.h"

#include <cmath>

#include "gx/GxBasic.h"
#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxObject.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/input/GxSwipe.h"

namespace gx {

GxTouch::GxTouch(double X, double Y, int32_t PointID) : GxPoint(0, 0) {
    _point = GxPoint::get();
    _globalScreenPosition = GxPoint::get();
    _justPressedPosition = GxPoint::get();
    // Positions are set right away, so a new touch already has screen and world coordinates.
    updatePosition(X, Y);
    touchPointID = PointID;
}

void GxTouch::reset(double X, double Y, int32_t PointID) {
    updatePosition(X, Y);
    touchPointID = PointID;
    // Reused touches start inactive; the manager sets the state right after.
    _current = 0;
    _last = 0;
}

void GxTouch::updatePosition(double X, double Y) {
    _flashPoint = platform::Point(X, Y);
    // Stage coordinates stand when there is no game; otherwise globalToLocal overwrites them with
    // the game sprite's coordinates.
    if (GxG::game) GxG::game->globalToLocal(X, Y, _flashPoint.x, _flashPoint.y);
    if (_globalScreenPosition) _globalScreenPosition->set(_flashPoint.x, _flashPoint.y);
    updateCursor();
}

void GxTouch::updateCursor() {
    if (!_globalScreenPosition) return;
    const Ref<GxCamera>& cam = GxG::camera;
    double gx = _globalScreenPosition->x, gy = _globalScreenPosition->y;
    double sx = cam ? (gx - cam->x) / cam->zoom : gx;
    double sy = cam ? (gy - cam->y) / cam->zoom : gy;
    // Floored, where the mouse truncates: a screen x of -1.5 gives -2 here.
    screenX = static_cast<int32_t>(std::floor(sx));
    screenY = static_cast<int32_t>(std::floor(sy));
    // The world position uses the floored screen values plus the default camera's scroll.
    set_x(screenX + (cam ? cam->scroll->x : 0));
    set_y(screenY + (cam ? cam->scroll->y : 0));
}

Ref<GxPoint> GxTouch::getScreenPosition(const Ref<GxCamera>& camera, Ref<GxPoint> point) {
    const Ref<GxCamera>& cam = camera ? camera : GxG::camera;
    if (!point) point = GxPoint::get();
    if (!_globalScreenPosition) return point;
    double gx = _globalScreenPosition->x, gy = _globalScreenPosition->y;
    // Unlike screenX, this position is not floored.
    point->set_x(cam ? (gx - cam->x) / cam->zoom : gx);
    point->set_y(cam ? (gy - cam->y) / cam->zoom : gy);
    return point;
}

Ref<GxPoint> GxTouch::getWorldPosition(const Ref<GxCamera>& camera, Ref<GxPoint> point) {
    const Ref<GxCamera>& cam = camera ? camera : GxG::camera;
    if (!point) point = GxPoint::get();
    if (!_point) return point;
    // _point serves as scratch space for the screen position.
    getScreenPosition(cam, _point);
    point->set((cam ? cam->scroll->x : 0) + _point->x, (cam ? cam->scroll->y : 0) + _point->y);
    return point;
}

bool GxTouch::overlaps(const Ref<GxBasic>& objectOrGroup, const Ref<GxCamera>& camera) {
    if (!objectOrGroup) return false;
    // Groups are checked first and searched recursively, so any member overlapping counts.
    if (auto group = std::dynamic_pointer_cast<GxTypedGroup<GxBasic>>(objectOrGroup)) {
        // Nested groups are searched through their members in order.
        for (int i = 0; i < group->length && static_cast<size_t>(i) < group->members.size(); ++i) {
            auto member = group->members[static_cast<size_t>(i)];
            // Members that do not exist are skipped.
            if (member && member->exists() && overlaps(member, camera)) return true;
        }
        return false;
    }
    if (auto object = std::dynamic_pointer_cast<GxObject>(objectOrGroup)) {
        // The touch itself is the point tested, so its world x and y are what count.
        return object->overlapsPoint(std::static_pointer_cast<GxPoint>(shared_from_this()), true, camera);
    }
    return false;
}

void GxTouch::update() {
    // A just-released or just-pressed state that the last update already reported becomes inactive
    // or held.
    if (_last == -1 && _current == -1) _current = 0;
    else if (_last == 2 && _current == 2) _current = 1;
    _last = _current;
    if (_current == 2) {
        // The press point is taken from screenX and screenY as last set by updatePosition.
        if (_justPressedPosition) _justPressedPosition->set(screenX, screenY);
        _justPressedTimeInTicks = GxG::game ? GxG::game->ticks : 0;
    } else if (_current == -1) {
        GxG::swipes.push_back(
            std::make_shared<GxSwipe>(touchPointID, _justPressedPosition, getScreenPosition(), _justPressedTimeInTicks));
    }
}

void GxTouch::destroy() {
    // Each point is returned to the pool once and nulled, so a repeated destroy does nothing.
    for (auto* p : {&_point, &_globalScreenPosition, &_justPressedPosition}) {
        if (*p) (*p)->put();
        *p = nullptr;
    }
}

} // namespace gx
