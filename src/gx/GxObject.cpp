/*
 * Gives a world object a rectangle, an angle and per-step motion, and tests it for overlap against
 * other objects, groups and tilemaps. After make() builds it, postConstruct() runs the virtual
 * setters and initVars(), which creates the object's points. Each update() first copies the
 * position into last, then integrates motion and moves this step's touching flags into
 * wasTouching. separateX and separateY compare each object's position with last to find this
 * step's movement, so they belong after update() has moved both objects. All separation calls
 * share two static scratch rectangles, and the screen-space tests reuse each object's _point.
 */
#include "gx/GxObject.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/group/GxGroup.h"
#include "gx/system/GxCollisionType.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "gx/util/GxStringUtil.h"
#include "gx/util/GxVelocity.h"

namespace gx {

// Slack, in world units, added to the largest overlap that separation will resolve. With movements
// of 3 and -2 the limit is 3 + 2 + 4 = 9; any deeper overlap is not treated as a crossing made
// this step.
double GxObject::SEPARATE_BIAS = 4;

// A function-local static shared by every separateX and separateY call, each of which overwrites
// it. Its contents only mean something inside a single call.
Ref<GxRect>& GxObject::_firstSeparateGxRect() {
    static Ref<GxRect> r = GxRect::get(0, 0, 0, 0);
    return r;
}

Ref<GxRect>& GxObject::_secondSeparateGxRect() {
    static Ref<GxRect> r = GxRect::get(0, 0, 0, 0);
    return r;
}

// Only stores the arguments; postConstruct() applies them through the virtual setters once the
// whole object exists.
GxObject::GxObject(double X, double Y, double Width, double Height)
    : _ctorX(X), _ctorY(Y), _ctorWidth(Width), _ctorHeight(Height) {}

// Position and size are set before initVars() because initVars() copies x and y into last.
void GxObject::postConstruct() {
    set_x(_ctorX);
    set_y(_ctorY);
    set_width(_ctorWidth);
    set_height(_ctorHeight);
    initVars();
}

void GxObject::initVars() {
    collisionType = GxCollisionType::OBJECT;
    // last starts at the current position, so the first separation sees no movement and does
    // nothing.
    last = GxPoint::get(x, y);
    scrollFactor = GxPoint::get(1, 1);
    _point = GxPoint::get(0, 0);
    initMotionVars();
}

void GxObject::initMotionVars() {
    velocity = GxPoint::get(0, 0);
    acceleration = GxPoint::get(0, 0);
    drag = GxPoint::get(0, 0);
    maxVelocity = GxPoint::get(10000, 10000);
}

void GxObject::destroy() {
    GxBasic::destroy();
    velocity = GxDestroyUtil::put(velocity);
    acceleration = GxDestroyUtil::put(acceleration);
    drag = GxDestroyUtil::put(drag);
    maxVelocity = GxDestroyUtil::put(maxVelocity);
    scrollFactor = GxDestroyUtil::put(scrollFactor);
    last = GxDestroyUtil::put(last);
    _point = GxDestroyUtil::put(_point);
    _cameras = nullptr;
}

// touching is cleared here and set again by the separation that follows, so wasTouching always
// holds the previous step's flags.
void GxObject::update() {
    if (!last) return;  // destroyed: harmless
    last->set_x(x);
    last->set_y(y);
    // last was written above before motion runs, so after this call it holds the position from
    // before the move.
    if (moves) updateMotion();
    wasTouching = touching;
    touching = NONE;
}

// v moves by the mean of its old and new speed times the step; the speed
// ends where computeVelocity put it.
double GxObject::motionAxis(GxPoint& v, double a, double d, double max, double e, bool isX) {
    // Adds half the velocity change before taking the position delta and the other half after it.
    // Example: cur 0, new velocity 10, e 0.1 gives dv 5, so v becomes 5, delta is 0.5 and v ends
    // at 10.
    double cur = isX ? v.x : v.y;
    double dv = 0.5 * (GxVelocity::computeVelocity(cur, a, d, max, e) - cur);
    if (isX) v.set_x(v.x + dv); else v.set_y(v.y + dv);
    double delta = (isX ? v.x : v.y) * e;
    if (isX) v.set_x(v.x + dv); else v.set_y(v.y + dv);
    return delta;
}

void GxObject::updateMotion() {
    // Does nothing when velocity is unset, as it is before initVars().
    if (!velocity) return;
    const double e = GxG::elapsed;
    // The angle uses the same half-step scheme as motionAxis: half the change, then the rotation,
    // then the other half.
    double dv = 0.5 * (GxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, e) -
                       angularVelocity);
    angularVelocity += dv;
    set_angle(angle + angularVelocity * e);
    angularVelocity += dv;

    // X is integrated before Y, and each axis has its own acceleration, drag and limit.
    double delta = motionAxis(*velocity, acceleration->x, drag->x, maxVelocity->x, e, true);
    set_x(x + delta);
    delta = motionAxis(*velocity, acceleration->y, drag->y, maxVelocity->y, e, false);
    set_y(y + delta);
}

// Falls back to GxG::camera, and to zero scroll if there is no camera either. Example: x 100,
// scroll 40, scrollFactor 0.5 gives screen x 80. A factor of 0 leaves the object where it is,
// whatever the scroll.
Ref<GxPoint> GxObject::getScreenXY(Ref<GxPoint> point, Ref<GxCamera> Camera) {
    if (!point) point = GxPoint::get();
    if (!Camera) Camera = GxG::camera;
    double sx = Camera ? Camera->scroll->x : 0, sy = Camera ? Camera->scroll->y : 0;
    point->set(x - sx * scrollFactor->x, y - sy * scrollFactor->y);
    return point;
}

Ref<GxPoint> GxObject::getMidpoint(Ref<GxPoint> point) {
    if (!point) point = GxPoint::get();
    // Goes through get_width and get_height, so subclass overrides decide the centre.
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

// Overwrites _point. An object whose edge only touches the camera edge counts as off screen
// because the comparisons are strict.
bool GxObject::isOnScreen(Ref<GxCamera> Camera) {
    if (!Camera) Camera = GxG::camera;
    if (!Camera) return false;
    getScreenXY(_point, Camera);
    return _point->x + width > 0 && _point->x < Camera->width && _point->y + height > 0 &&
           _point->y < Camera->height;
}

bool GxObject::inWorldBounds() {
    const Ref<GxRect>& b = GxG::worldBounds;
    // With no world bounds set, every object counts as inside.
    if (!b) return true;
    return x + width > b->x && x < b->x + b->width && y + height > b->y && y < b->y + b->height;
}

// Syncs last to the new position so the jump is not read as this step's movement by the next
// separation. Needs last and velocity, which initVars() creates.
void GxObject::reset(double X, double Y) {
    revive();
    touching = NONE;
    wasTouching = NONE;
    setPosition(X, Y);
    last->set(x, y);
    velocity->set(0, 0);
}

void GxObject::hurt(double Damage) {
    // Dies at zero or less: health 1 with damage 1 leaves 0 and calls kill().
    health = health - Damage;
    if (health <= 0) kill();
}

void GxObject::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void GxObject::setSize(double Width, double Height) {
    set_width(Width);
    set_height(Height);
}

double GxObject::set_x(double Value) { return x = Value; }
double GxObject::set_y(double Value) { return y = Value; }
double GxObject::set_width(double Value) { return width = Value; }
double GxObject::set_height(double Value) { return height = Value; }
double GxObject::get_width() { return width; }
double GxObject::get_height() { return height; }
// Solid means at least one direction allows collisions. set_solid overwrites all four bits at
// once.
bool GxObject::get_solid() { return (allowCollisions & ANY) != 0; }
bool GxObject::set_solid(bool Solid) {
    allowCollisions = Solid ? ANY : NONE;
    return Solid;
}
double GxObject::set_angle(double Value) { return angle = Value; }
bool GxObject::set_moves(bool Value) { return moves = Value; }
bool GxObject::set_immovable(bool Value) { return immovable = Value; }
bool GxObject::set_pixelPerfectRender(bool Value) { return pixelPerfectRender = Value; }

// Looks first at the object's own list, then at the default cameras, and gives null when both are
// empty or unset.
Ref<GxCamera> GxObject::get_camera() {
    if (_cameras && !_cameras->empty()) return (*_cameras)[0];
    GxCameraList* d = GxCamera::defaultCameras;
    if (d && !d->empty()) return (*d)[0];
    return nullptr;
}

Ref<GxCamera> GxObject::set_camera(const Ref<GxCamera>& Value) {
    // The own list is created on first use. Only entry 0 is replaced; any later cameras stay.
    if (!_cameras) _cameras = std::make_shared<GxCameraList>();
    if (_cameras->empty()) _cameras->push_back(Value);
    else (*_cameras)[0] = Value;
    return Value;
}

// The raw pointer is owned by _cameras or by GxCamera::defaultCameras.
GxCameraList* GxObject::get_cameras() { return _cameras ? _cameras.get() : GxCamera::defaultCameras; }

Ref<GxCameraList> GxObject::set_cameras(const Ref<GxCameraList>& Value) { return _cameras = Value; }

// True when any bit of Direction is set, so WALL matches contact on either side.
bool GxObject::isTouching(int32_t Direction) { return (touching & Direction) > 0; }

bool GxObject::justTouched(int32_t Direction) {
    // True only when none of the asked-for bits were set last step. Example: Direction WALL,
    // touching LEFT, wasTouching RIGHT gives false.
    return (touching & Direction) > 0 && (wasTouching & Direction) <= 0;
}

std::string GxObject::toString() const {
    return GxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                         LabelValuePair::weak("w", width), LabelValuePair::weak("h", height),
                                         LabelValuePair::weak("visible", _visible),
                                         LabelValuePair::weak("velocity", velocity ? velocity->toString() : "null")});
}

// ---- fields by name ----

namespace {
template <class T, class V>
void addProperty(GxPropertyTable& t, const std::string& name, V (*get)(T&), void (*set)(T&, V)) {
    // Turns a typed getter and setter into Dynamic-based ones, casting the GxFields reference down
    // to T. The name is passed on to fromDynamic.
    t.add(
        name, [get](GxFields& o) { return GxPropertyTable::toDynamic(get(static_cast<T&>(o))); },
        [set, name](GxFields& o, const Dynamic& v) { set(static_cast<T&>(o), GxPropertyTable::fromDynamic<V>(v, name)); });
}
} // namespace

// Captureless lambdas convert to the function pointers addProperty takes. The macro writes into a
// variable t that must be in scope.
#define GX_PROP(T, V, name, getExpr, setExpr)                                                               \
    addProperty<T, V>(t, name, [](T& o) -> V { return getExpr; }, [](T& o, V v) { setExpr; })

const GxPropertyTable& GxObject::staticTable() {
    // Built once, on first call, through static local initialization.
    static const GxPropertyTable table = [] {
        GxPropertyTable t;
        GX_PROP(GxObject, bool, "active", o.active(), o.set_active(v));
        GX_PROP(GxObject, bool, "visible", o.visible(), o.set_visible(v));
        GX_PROP(GxObject, bool, "alive", o.alive(), o.set_alive(v));
        GX_PROP(GxObject, bool, "exists", o.exists(), o.set_exists(v));
        GX_PROP(GxObject, int32_t, "ID", o.ID, o.ID = v);
        GX_PROP(GxObject, double, "x", o.x, o.set_x(v));
        GX_PROP(GxObject, double, "y", o.y, o.set_y(v));
        GX_PROP(GxObject, double, "width", o.get_width(), o.set_width(v));
        GX_PROP(GxObject, double, "height", o.get_height(), o.set_height(v));
        GX_PROP(GxObject, double, "angle", o.angle, o.set_angle(v));
        GX_PROP(GxObject, bool, "moves", o.moves, o.set_moves(v));
        GX_PROP(GxObject, bool, "immovable", o.immovable, o.set_immovable(v));
        GX_PROP(GxObject, bool, "pixelPerfectRender", o.pixelPerfectRender, o.set_pixelPerfectRender(v));
        GX_PROP(GxObject, bool, "solid", o.get_solid(), o.set_solid(v));
        // These entries read and write the fields directly, without going through setters.
        t.member(&GxObject::mass, "mass")
            .member(&GxObject::elasticity, "elasticity")
            .member(&GxObject::angularVelocity, "angularVelocity")
            .member(&GxObject::angularAcceleration, "angularAcceleration")
            .member(&GxObject::angularDrag, "angularDrag")
            .member(&GxObject::maxAngular, "maxAngular")
            .member(&GxObject::health, "health")
            .member(&GxObject::touching, "touching")
            .member(&GxObject::wasTouching, "wasTouching")
            .member(&GxObject::allowCollisions, "allowCollisions")
            .member(&GxObject::collisonXDrag, "collisonXDrag");
        return t;
    }();
    return table;
}

// ---- overlap tests ----

bool GxObject::testMembers(const Ref<GxBasic>& ObjectOrGroup, bool& isGroup, const MemberTest& test) {
    // If a sprite group offers no slots, isGroup stays false and the caller goes on to test the
    // argument as a single object. Null slots are skipped, and the loop stops at the first hit.
    isGroup = false;
    if (ObjectOrGroup->collisionType == GxCollisionType::SPRITEGROUP) {
        auto slots = dynamic_cast<IGxMemberSlots*>(ObjectOrGroup.get());
        if (!slots || !slots->hasMemberSlots()) return false;
        isGroup = true;
        const int32_t n = slots->memberSlotCount();
        for (int32_t i = 0; i < n; ++i) {
            Ref<GxBasic> m = slots->memberSlot(i);
            if (m && test(m)) return true;
        }
        return false;
    }
    // Other groups go through GxGroup::overlaps. The extra arguments it passes are ignored, so
    // only the member is tested.
    if (auto group = GxGroup::resolveGroup(ObjectOrGroup.get())) {
        isGroup = true;
        return GxGroup::overlaps([&](const Ref<GxBasic>& m, double, double, bool, const Ref<GxCamera>&) { return test(m); },
                                 group, 0, 0, false, nullptr);
    }
    return false;
}

bool GxObject::overlaps(const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace, Ref<GxCamera> Camera) {
    bool isGroup;
    bool hit = testMembers(ObjectOrGroup, isGroup, [&](const Ref<GxBasic>& m) {
        return overlapsCallback(m, 0, 0, InScreenSpace, Camera);
    });
    // A group result is final, even when it is false.
    if (isGroup) return hit;
    if (ObjectOrGroup->collisionType == GxCollisionType::TILEMAP) {
        // The tilemap always does the testing.
        auto tilemap = std::static_pointer_cast<GxObject>(ObjectOrGroup);
        return tilemap->overlaps(shared_from_this(), InScreenSpace, Camera);
    }
    auto o = std::dynamic_pointer_cast<GxObject>(ObjectOrGroup);
    if (!o) return false;
    // Strict comparisons, so shared edges do not count: this at x 0 with width 10 against another
    // at x 10 gives false.
    if (!InScreenSpace) {
        return o->x + o->get_width() > x && o->x < x + get_width() && o->y + o->get_height() > y &&
               o->y < y + get_height();
    }
    if (!Camera) Camera = GxG::camera;
    if (!Camera) return false;  // no camera, no screen
    // s is a fresh point from GxPoint::get() and is handed back with put() after the comparison.
    // _point is overwritten.
    Ref<GxPoint> s = o->getScreenXY(nullptr, Camera);
    getScreenXY(_point, Camera);
    bool result = s->x + o->get_width() > _point->x && s->x < _point->x + get_width() &&
                  s->y + o->get_height() > _point->y && s->y < _point->y + get_height();
    s->put();
    return result;
}

bool GxObject::overlapsCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                Ref<GxCamera> Camera) {
    // X and Y are ignored; the callback signature only matches the one overlapsAt uses.
    return overlaps(ObjectOrGroup, InScreenSpace, Camera);
}

// Tests as if this object stood at X, Y without moving it.
bool GxObject::overlapsAt(double X, double Y, const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace,
                          Ref<GxCamera> Camera) {
    bool isGroup;
    bool hit = testMembers(ObjectOrGroup, isGroup, [&](const Ref<GxBasic>& m) {
        return overlapsAtCallback(m, X, Y, InScreenSpace, Camera);
    });
    if (isGroup) return hit;
    if (ObjectOrGroup->collisionType == GxCollisionType::TILEMAP) {
        auto tilemap = std::static_pointer_cast<GxObject>(ObjectOrGroup);
        // Moves the tilemap by the opposite of this object's offset so their relative placement
        // matches. Example: this at x 50 tested at X 60 tests the tilemap 10 units to the left.
        return tilemap->overlapsAt(tilemap->x - (X - x), tilemap->y - (Y - y), shared_from_this(), InScreenSpace,
                                   Camera);
    }
    auto o = std::dynamic_pointer_cast<GxObject>(ObjectOrGroup);
    if (!o) return false;
    if (!InScreenSpace) {
        return o->x + o->get_width() > X && o->x < X + get_width() && o->y + o->get_height() > Y &&
               o->y < Y + get_height();
    }
    if (!Camera) Camera = GxG::camera;
    if (!Camera) return false;  // no camera, no screen
    Ref<GxPoint> s = o->getScreenXY(nullptr, Camera);
    // The screen position of the hypothetical X, Y is computed inline, with this object's
    // scrollFactor.
    _point->set_x(X - Camera->scroll->x * scrollFactor->x);
    _point->set_y(Y - Camera->scroll->y * scrollFactor->y);
    bool result = s->x + o->get_width() > _point->x && s->x < _point->x + get_width() &&
                  s->y + o->get_height() > _point->y && s->y < _point->y + get_height();
    s->put();
    return result;
}

bool GxObject::overlapsAtCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                  Ref<GxCamera> Camera) {
    return overlapsAt(X, Y, ObjectOrGroup, InScreenSpace, Camera);
}

bool GxObject::overlapsPoint(const Ref<GxPoint>& point, bool InScreenSpace, Ref<GxCamera> Camera) {
    // point->putWeak() runs on every path before returning. Edges are exclusive.
    if (!InScreenSpace) {
        double px = point->x, py = point->y;
        point->putWeak();
        return px > x && px < x + get_width() && py > y && py < y + get_height();
    }
    if (!Camera) Camera = GxG::camera;
    if (!Camera) {
        point->putWeak();
        return false;
    }
    // Read the point first: it may be this object's own _point.
    double px = point->x - Camera->scroll->x;
    double py = point->y - Camera->scroll->y;
    point->putWeak();
    getScreenXY(_point, Camera);
    return px > _point->x && px < _point->x + get_width() && py > _point->y && py < _point->y + get_height();
}

// ---- separation ----

bool GxObject::separate(const Ref<GxObject>& Object1, const Ref<GxObject>& Object2) {
    // Both axes always run, X first, so the Y hull sees any x change that separateX made.
    bool sx = separateX(Object1, Object2);
    bool sy = separateY(Object1, Object2);
    return sx || sy;
}

namespace {
// Strict comparisons: hulls that only share an edge do not overlap.
bool hullsOverlap(const GxRect& a, const GxRect& b) {
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}
} // namespace

bool GxObject::separateX(const Ref<GxObject>& Object1, const Ref<GxObject>& Object2) {
    // Two immovable objects are never separated, and no touching flags are set.
    if (Object1->immovable && Object2->immovable) return false;
    if (Object1->collisionType == GxCollisionType::TILEMAP)
        return Object1->overlapsWithCallback(Object2, &GxObject::separateX, false, nullptr);
    if (Object2->collisionType == GxCollisionType::TILEMAP)
        return Object2->overlapsWithCallback(Object1, &GxObject::separateX, true, nullptr);

    // Movement this step, measured against last, which update() set before moving.
    double d1 = Object1->x - Object1->last->x;
    double d2 = Object2->x - Object2->last->x;
    // Equal movement means no relative motion, so even overlapping objects are left as they are.
    if (d1 == d2) return false;
    double a1 = d1 > 0 ? d1 : -d1;
    double a2 = d2 > 0 ? d2 : -d2;
    GxRect& h1 = *_firstSeparateGxRect();
    GxRect& h2 = *_secondSeparateGxRect();
    // The hull spans the old and new x: x 20 after moving 5 with width 10 gives a hull from 15 to
    // 30. It uses last->y, so this step's vertical motion is ignored.
    h1.set(Object1->x - (d1 > 0 ? d1 : 0), Object1->last->y, Object1->get_width() + a1, Object1->get_height());
    h2.set(Object2->x - (d2 > 0 ? d2 : 0), Object2->last->y, Object2->get_width() + a2, Object2->get_height());
    if (!hullsOverlap(h1, h2)) return false;

    double maxOverlap = a1 + a2 + SEPARATE_BIAS;
    double overlap;
    // Object1 moved right relative to Object2, so overlap is its right edge minus Object2's left
    // edge: x 8 with width 10 against x 15 gives 3.
    if (d1 > d2) {
        overlap = Object1->x + Object1->get_width() - Object2->x;
        if (overlap > maxOverlap || !(Object1->allowCollisions & RIGHT) || !(Object2->allowCollisions & LEFT))
            return false;
        Object1->touching |= RIGHT;
        Object2->touching |= LEFT;
    } else {
        // Negative when Object1's left edge is inside Object2's right edge. Its magnitude is
        // checked against maxOverlap.
        overlap = Object1->x - Object2->get_width() - Object2->x;
        if (-overlap > maxOverlap || !(Object1->allowCollisions & LEFT) || !(Object2->allowCollisions & RIGHT))
            return false;
        Object1->touching |= LEFT;
        Object2->touching |= RIGHT;
    }
    // Touching flags are already set for an exact edge contact, but nothing moves and false is
    // returned.
    if (overlap == 0) return false;

    double vel1 = Object1->velocity->x;
    double vel2 = Object2->velocity->x;
    if (!Object1->immovable && !Object2->immovable) {
        // Each object takes half the push.
        overlap *= 0.5;
        Object1->set_x(Object1->x - overlap);
        Object2->set_x(Object2->x + overlap);
        // Each object takes the other's speed scaled by the mass ratio and signed like the other's
        // velocity; a zero velocity gives a negative zero. Example: equal masses, vel1 100, vel2
        // -50, elasticity 0 gives nv1 -50, nv2 100 and both 25.
        double nv1 = std::sqrt(vel2 * vel2 * Object2->mass / Object1->mass);
        if (!(vel2 > 0)) nv1 = -nv1;
        double nv2 = std::sqrt(vel1 * vel1 * Object1->mass / Object2->mass);
        if (!(vel1 > 0)) nv2 = -nv2;
        double average = (nv1 + nv2) * 0.5;
        Object1->velocity->set_x(average + (nv1 - average) * Object1->elasticity);
        Object2->velocity->set_x(average + (nv2 - average) * Object2->elasticity);
    } else if (!Object1->immovable) {
        // Only Object1 moves, by the full overlap. Against a still wall with elasticity 0 its
        // velocity becomes 0.
        Object1->set_x(Object1->x - overlap);
        Object1->velocity->set_x(vel2 - vel1 * Object1->elasticity);
    } else {
        Object2->set_x(Object2->x + overlap);
        Object2->velocity->set_x(vel1 - vel2 * Object2->elasticity);
    }
    return true;
}

bool GxObject::separateY(const Ref<GxObject>& Object1, const Ref<GxObject>& Object2) {
    if (Object1->immovable && Object2->immovable) return false;
    if (Object1->collisionType == GxCollisionType::TILEMAP)
        return Object1->overlapsWithCallback(Object2, &GxObject::separateY, false, nullptr);
    if (Object2->collisionType == GxCollisionType::TILEMAP)
        return Object2->overlapsWithCallback(Object1, &GxObject::separateY, true, nullptr);

    double d1 = Object1->y - Object1->last->y;
    double d2 = Object2->y - Object2->last->y;
    if (d1 == d2) return false;
    double a1 = d1 > 0 ? d1 : -d1;
    double a2 = d2 > 0 ? d2 : -d2;
    GxRect& h1 = *_firstSeparateGxRect();
    GxRect& h2 = *_secondSeparateGxRect();
    // Uses the current x, which separateX may already have changed.
    h1.set(Object1->x, Object1->y - (d1 > 0 ? d1 : 0), Object1->get_width(), Object1->get_height() + a1);
    h2.set(Object2->x, Object2->y - (d2 > 0 ? d2 : 0), Object2->get_width(), Object2->get_height() + a2);
    if (!hullsOverlap(h1, h2)) return false;

    double maxOverlap = a1 + a2 + SEPARATE_BIAS;
    double overlap;
    if (d1 > d2) {
        overlap = Object1->y + Object1->get_height() - Object2->y;
        if (overlap > maxOverlap || !(Object1->allowCollisions & DOWN) || !(Object2->allowCollisions & UP))
            return false;
        Object1->touching |= DOWN;
        Object2->touching |= UP;
    } else {
        // Negative when Object1's top is inside Object2's bottom.
        overlap = Object1->y - Object2->get_height() - Object2->y;
        if (-overlap > maxOverlap || !(Object1->allowCollisions & UP) || !(Object2->allowCollisions & DOWN))
            return false;
        Object1->touching |= UP;
        Object2->touching |= DOWN;
    }
    if (overlap == 0) return false;

    double vel1 = Object1->velocity->y;
    double vel2 = Object2->velocity->y;
    if (!Object1->immovable && !Object2->immovable) {
        overlap *= 0.5;
        Object1->set_y(Object1->y - overlap);
        Object2->set_y(Object2->y + overlap);
        double nv1 = std::sqrt(vel2 * vel2 * Object2->mass / Object1->mass);
        if (!(vel2 > 0)) nv1 = -nv1;
        double nv2 = std::sqrt(vel1 * vel1 * Object1->mass / Object2->mass);
        if (!(vel1 > 0)) nv2 = -nv2;
        double average = (nv1 + nv2) * 0.5;
        Object1->velocity->set_y(average + (nv1 - average) * Object1->elasticity);
        Object2->velocity->set_y(average + (nv2 - average) * Object2->elasticity);
    } else if (!Object1->immovable) {
        Object1->set_y(Object1->y - overlap);
        Object1->velocity->set_y(vel2 - vel1 * Object1->elasticity);
        // Carried along by the platform it stands on.
        if (Object1->collisonXDrag && Object2->active() && Object2->moves && d1 > d2)
            Object1->set_x(Object1->x + (Object2->x - Object2->last->x));
    } else {
        Object2->set_y(Object2->y + overlap);
        Object2->velocity->set_y(vel1 - vel2 * Object2->elasticity);
        // Mirrors the carry above for the case where Object2 is the movable one.
        if (Object2->collisonXDrag && Object1->active() && Object1->moves && d1 < d2)
            Object2->set_x(Object2->x + (Object1->x - Object1->last->x));
    }
    return true;
}

// A plain object has no tiles, so this version ignores its arguments and always answers false.
bool GxObject::overlapsWithCallback(const Ref<GxObject>&, SeparateFn, bool, const Ref<GxPoint>&) { return false; }

} // namespace gx
