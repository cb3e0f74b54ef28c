/*
 * Drives one object through a list of nodes by rewriting its velocity each step. create, start and
 * restart set the object, nodes, speed and mode, register the path with the shared manager once,
 * and pick the first node and direction. update measures the distance from the object's center to
 * the current node. When that node is within one step's travel, update calls advancePath, then
 * aims the velocity at the resulting node. advancePath snaps the object onto the reached node,
 * steps the index by mode and runs onComplete at an end. cancel stops the object and unregisters
 * the path. Many methods call shared_from_this, so the path must already be held by a shared
 * pointer.
 */
#include "gx/util/GxPath.h"

#include <cmath>
#include <numbers>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/plugin/PathManager.h"
#include "gx/util/GxPoint.h"

namespace gx {

namespace {
constexpr double PI = std::numbers::pi;
}

// Built with make_shared so that start() can call shared_from_this; with no object the path comes
// back idle and unregistered.
Ref<GxPath> GxPath::create(const Ref<GxObject>& obj, const Ref<GxPointList>& list, double spd, int32_t m, bool rot) {
    auto path = std::make_shared<GxPath>();
    if (obj) path->start(obj, list, spd, m, rot);
    return path;
}

Ref<GxPath> GxPath::reset() {
    autoCenter = true;
    return shared_from_this();
}

Ref<GxPath> GxPath::start(const Ref<GxObject>& obj, const Ref<GxPointList>& list, double spd, int32_t m, bool rot) {
    object = obj;
    // A null list becomes an empty one, so the node editors can push without checking.
    nodes = list ? list : std::make_shared<GxPointList>();
    _autoRotate = rot;
    _mode = m;
    // The sign of the speed is dropped; direction always comes from the node positions.
    speed = std::fabs(spd);
    return restart();
}

Ref<GxPath> GxPath::restart() {
    Ref<GxPath> self = shared_from_this();
    // _inManager keeps repeated restarts from adding the path to the manager twice.
    if (manager && !_inManager) {
        manager->add(self);
        _inManager = true;
    }
    finished = false;
    active = true;
    if (nodeCount() == 0) active = false;
    // Backward modes start at the last node and step by -1, so four nodes give index 3; with no
    // nodes the index is -1 and nodeAt answers null.
    if ((_mode & BACKWARD) > 0 || (_mode & LOOP_BACKWARD) > 0) {
        _inc = -1;
        _nodeIndex = nodeCount() - 1;
    } else {
        _nodeIndex = 0;
        _inc = 1;
    }
    if (object) object->set_immovable(true);
    return self;
}

// Clamps into the list, then advancePath snaps the object onto that node and moves the index on,
// so the object heads for the node after it.
void GxPath::setNode(int32_t index) {
    if (index < 0) index = 0;
    else if (index > nodeCount() - 1) index = nodeCount() - 1;
    _nodeIndex = index;
    advancePath(true);
}

Ref<GxPoint> GxPath::nodeAt(int32_t index) const {
    if (!nodes || index < 0 || index >= nodeCount()) return nullptr;
    return (*nodes)[static_cast<size_t>(index)];
}

// The object's position, moved by half its size when autoCenter is set; x 10 with width 20 gives
// 20. Needs a non-null object.
void GxPath::computeCenter(double& cx, double& cy) const {
    cx = object->x;
    cy = object->y;
    if (autoCenter) {
        cx += object->get_width() * 0.5;
        cy += object->get_height() * 0.5;
    }
}

// A parabola through 0 and plus or minus pi, sharpened by blending s with s times |s|; for r =
// pi/2, s = 2.0 - 1.0 = 1 and the result is 1.
double GxPath::fastSine(double r) {
    double s = r < 0 ? 1.27323954 * r + 0.405284735 * r * r : 1.27323954 * r - 0.405284735 * r * r;
    double sAbs = s < 0 ? -(s * s) : s * s;
    return s + 0.225 * (sAbs - s);
}

// Approximates the angle with a rational term per half-plane, converts it to degrees and rotates
// it so 0 points to negative y. (1, 0) gives 0, then 90; (0, -1) gives -90, then 0.
double GxPath::bearing(double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    double c1 = PI * 0.25;
    double c2 = 3 * c1;
    double ay = std::fabs(dy);
    double a = dx >= 0 ? c1 - c1 * ((dx - ay) / (dx + ay)) : c2 - c1 * ((dx + ay) / (ay - dx));
    a = (dy < 0 ? -a : a) * (180 / PI);
    return a > 90 ? a - 270 : a + 90;
}

void GxPath::update() {
    // Keep the path alive through a callback that drops the last reference.
    Ref<GxPath> self = shared_from_this();
    Ref<GxObject> obj = object;
    if (!obj) return;
    double cx, cy;
    computeCenter(cx, cy);
    Ref<GxPoint> node = nodeAt(_nodeIndex);
    if (!node) return;
    double dx = node->x - cx;
    double dy = node->y - cy;
    double distance;
    if ((_mode & HORIZONTAL_ONLY) > 0) distance = std::fabs(dx);
    else if ((_mode & VERTICAL_ONLY) > 0) distance = std::fabs(dy);
    else distance = std::sqrt(dx * dx + dy * dy);

    // The node counts as reached when it is closer than one step's travel; speed 100 and elapsed
    // 0.02 give a threshold of 2. advancePath may run onComplete here.
    if (distance < speed * GxG::elapsed) node = advancePath(true);
    // A zero speed still advances nodes but never sets a velocity.
    if (speed == 0) return;
    if (!node || !object) {
        // The callback emptied or released the path: nothing left to steer for.
        if (finished) cancel();
        return;
    }
    // Read again, because the snap moved the object and the callback may have swapped it.
    obj = object;
    computeCenter(cx, cy);
    Ref<GxPoint>& velocity = obj->velocity;

    // Axis cases set one component outright; an axis-only mode leaves the other component alone,
    // while a merely aligned node zeroes it.
    if ((_mode & HORIZONTAL_ONLY) > 0 || node->y == cy) {
        velocity->x = node->x > cx ? speed : -speed;
        angle = velocity->x < 0 ? -90 : 90;
        if ((_mode & HORIZONTAL_ONLY) == 0) velocity->y = 0;
    } else if ((_mode & VERTICAL_ONLY) > 0 || node->x == cx) {
        velocity->y = node->y > cy ? speed : -speed;
        angle = velocity->y < 0 ? 0 : 180;
        if ((_mode & VERTICAL_ONLY) == 0) velocity->x = 0;
    } else {
        angle = bearing(node->x - cx, node->y - cy);
        // The negated bearing in radians, wrapped into [-pi, pi], the only range fastSine handles;
        // the cosine is the sine a quarter turn on, wrapped again.
        double r = -(angle * (PI / 180));
        while (r < -PI) r += PI * 2;
        while (r > PI) r -= PI * 2;
        double sin = fastSine(r);
        r += PI / 2;
        if (r > PI) r -= PI * 2;
        double cos = fastSine(r);
        // Bearing 90 gives r = -pi/2, sin -1 and cos 0, so the velocity is (speed, 0); bearing 0
        // gives (0, -speed).
        velocity->x = -speed * sin;
        velocity->y = -speed * cos;
    }

    // Angular motion is cleared so it cannot turn the object away from the angle set here.
    if (_autoRotate) {
        obj->angularVelocity = 0;
        obj->angularAcceleration = 0;
        obj->set_angle(angle);
    }
    // On a finished one-way path, cancel zeroes the velocity just set and unregisters the path if
    // it is registered.
    if (finished) cancel();
}

// With snap, the object is placed on the node it reached, centered when autoCenter is set and only
// on the axes its mode allows, before the index moves.
Ref<GxPoint> GxPath::advancePath(bool snap) {
    if (snap) {
        Ref<GxPoint> oldNode = nodeAt(_nodeIndex);
        if (oldNode && object) {
            if ((_mode & VERTICAL_ONLY) == 0) {
                object->set_x(oldNode->x);
                if (autoCenter) object->set_x(object->x - object->get_width() * 0.5);
            }
            if ((_mode & HORIZONTAL_ONLY) == 0) {
                object->set_y(oldNode->y);
                if (autoCenter) object->set_y(object->y - object->get_height() * 0.5);
            }
        }
    }

    bool callComplete = false;
    _nodeIndex += _inc;
    int32_t count = nodeCount();

    // The checks run in this order, so when several mode bits are set the first match wins, and
    // FORWARD is the fallback.
    if ((_mode & BACKWARD) > 0) {
        if (_nodeIndex < 0) {
            _nodeIndex = 0;
            callComplete = true;
            finished = true;
        }
    } else if ((_mode & LOOP_FORWARD) > 0) {
        // Looping modes wrap and call onComplete but never set finished.
        if (_nodeIndex >= count) {
            callComplete = true;
            _nodeIndex = 0;
        }
    } else if ((_mode & LOOP_BACKWARD) > 0) {
        if (_nodeIndex < 0) {
            _nodeIndex = count - 1;
            callComplete = true;
            if (_nodeIndex < 0) _nodeIndex = 0;
        }
    } else if ((_mode & YOYO) > 0) {
        // YOYO bounces off the end nodes: with three nodes the index runs 0, 1, 2, 1, 0, 1, and a
        // single node stays at 0.
        if (_inc > 0) {
            if (_nodeIndex >= count) {
                _nodeIndex = count - 2;
                callComplete = true;
                if (_nodeIndex < 0) _nodeIndex = 0;
                _inc = -_inc;
            }
        } else if (_nodeIndex < 0) {
            _nodeIndex = 1;
            callComplete = true;
            if (_nodeIndex >= count) _nodeIndex = count - 1;
            if (_nodeIndex < 0) _nodeIndex = 0;
            _inc = -_inc;
        }
    } else {
        // FORWARD stops on the last node and marks the path finished.
        if (_nodeIndex >= count) {
            _nodeIndex = count - 1;
            callComplete = true;
            finished = true;
        }
    }

    if (callComplete && onComplete) {
        // The callback may destroy or replace the stored one while it runs.
        PathCallback callback = onComplete;
        callback(shared_from_this());
    }
    // The new target, or null when the list is empty.
    return nodeAt(_nodeIndex);
}

void GxPath::cancel() {
    finished = true;
    if (object) object->velocity->set(0, 0);
    if (manager && _inManager) {
        manager->remove(shared_from_this());
        _inManager = false;
    }
}

// Every non-null node is handed back to the point pool before the path drops its nodes, object and
// callback.
void GxPath::destroy() {
    if (nodes) {
        for (auto& node : *nodes) {
            if (node) node->put();
        }
    }
    nodes = nullptr;
    object = nullptr;
    onComplete = nullptr;
}

// Needs nodes, which start() always sets and destroy() clears.
Ref<GxPath> GxPath::add(double x, double y) {
    nodes->push_back(GxPoint::get(x, y));
    return shared_from_this();
}

// An index past the end appends; callers filter out negative indexes.
void GxPath::insertAt(const Ref<GxPoint>& node, int32_t index) {
    if (index > nodeCount()) nodes->push_back(node);
    else nodes->insert(nodes->begin() + index, node);
}

Ref<GxPath> GxPath::addAt(double x, double y, int32_t index) {
    if (index >= 0) insertAt(GxPoint::get(x, y), index);
    return shared_from_this();
}

// Without asReference a pooled copy is stored, so later changes to the caller's point do not move
// the node.
Ref<GxPath> GxPath::addPoint(const Ref<GxPoint>& node, bool asReference) {
    nodes->push_back(asReference ? node : GxPoint::get(node->x, node->y));
    return shared_from_this();
}

Ref<GxPath> GxPath::addPointAt(const Ref<GxPoint>& node, int32_t index, bool asReference) {
    if (index >= 0) insertAt(asReference ? node : GxPoint::get(node->x, node->y), index);
    return shared_from_this();
}

// Matches by pointer identity and removes only the first match; the point is returned, not pooled.
Ref<GxPoint> GxPath::remove(const Ref<GxPoint>& node) {
    for (size_t i = 0; i < nodes->size(); ++i) {
        if ((*nodes)[i] == node) {
            Ref<GxPoint> out = (*nodes)[i];
            nodes->erase(nodes->begin() + static_cast<long>(i));
            return out;
        }
    }
    return nullptr;
}

// Negative indexes count from the end and out-of-range ones clamp: with five nodes, -1 gives 4, -7
// gives 0 and 9 gives 4.
Ref<GxPoint> GxPath::removeAt(int32_t index) {
    int32_t count = nodeCount();
    if (count == 0) return nullptr;
    if (index >= count) index = count - 1;
    if (index < 0) index = count + index;
    if (index < 0) index = 0;
    Ref<GxPoint> out = (*nodes)[static_cast<size_t>(index)];
    nodes->erase(nodes->begin() + index);
    return out;
}

Ref<GxPoint> GxPath::head() { return nodeCount() > 0 ? nodes->front() : nullptr; }
Ref<GxPoint> GxPath::tail() { return nodeCount() > 0 ? nodes->back() : nullptr; }

} // namespace gx
