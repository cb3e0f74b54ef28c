/*
 * Wraps a GxTypedGroup in a sprite so that a set of sprites can be moved, faded and configured as
 * one. postConstruct builds the group and points _sprites at its member vector. Each setter then
 * passes the new value to every existing member through transformChildren before storing it, so
 * members are adjusted while the group still holds its old value. Position and angle reach members
 * as differences, alpha as a ratio, and the other properties as the new value itself. Adding,
 * finding, counting and iterating are forwarded to the group, and the graphics calls load nothing.
 */
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "gx/GxSprite.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/system/GxCollisionType.h"
#include "gx/util/GxCallbackPoint.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxPoint.h"

namespace gx {

// A sprite that draws nothing itself and owns a group of sprites: changes of
// its position and angle reach the existing members as differences, of its
// alpha as a factor, and its other properties as values. Its width and
// height are the box around its members.
template <class T = GxSprite>
class GxTypedSpriteGroup : public GxSprite, public IGxMemberSlots {
public:
    using Member = Ref<T>;
    // A function that applies one value of type V to one member, the unit that transformChildren
    // runs over the members.
    template <class V> using Transform = std::function<void(T&, const V&)>;

protected:
    GX_MADE_BY_MAKE;
    // Objects are built through make, as clone does. MaxSize is only kept here until postConstruct
    // creates the group with it.
    explicit GxTypedSpriteGroup(double X = 0, double Y = 0, int32_t MaxSize = 0)
        : GxSprite(X, Y), _initialMaxSize(MaxSize) {}

public:
    // Until this runs, group and _sprites are null, so any setter called earlier passes nothing on
    // to members.
    void postConstruct() {
        _skipTransformChildren = false;
        GxSprite::postConstruct();
        group = make<GxTypedGroup<T>>(_initialMaxSize);
        // _sprites points into the group's own member vector and is valid only while group lives;
        // destroy clears both together.
        _sprites = &group->members;
    }

    Ref<GxTypedGroup<T>> group;

    std::vector<Member>& members() { return group->members; }
    // Without a group, the length and the size limit read as 0 and setting the limit does nothing.
    int32_t length() const { return group ? group->length : 0; }
    int32_t maxSize() const { return group ? group->maxSize() : 0; }
    int32_t set_maxSize(int32_t Size) { return group ? group->set_maxSize(Size) : 0; }

    // ---- IGxMemberSlots ----
    bool hasMemberSlots() const override { return group != nullptr; }
    // The count comes from the group's length, but memberSlot checks the index against the
    // vector's size. An index outside that size, or a missing _sprites, gives nullptr.
    int32_t memberSlotCount() const override { return group ? group->length : 0; }
    Ref<GxBasic> memberSlot(int32_t index) const override {
        if (!_sprites || index < 0 || static_cast<size_t>(index) >= _sprites->size()) return nullptr;
        return (*_sprites)[static_cast<size_t>(index)];
    }

    void initVars() override {
        collisionType = GxCollisionType::SPRITEGROUP;
        // Each of these points calls back on a change and copies the new x and y into the same
        // point of every existing member, so they pass values, not differences.
        offset = std::make_shared<GxCallbackPoint>([this](GxPoint& p) { transformChildren(pointSetter(&T::offset), p); });
        origin = std::make_shared<GxCallbackPoint>([this](GxPoint& p) { transformChildren(pointSetter(&T::origin), p); });
        scale = std::make_shared<GxCallbackPoint>([this](GxPoint& p) { transformChildren(pointSetter(&T::scale), p); });
        scrollFactor = std::make_shared<GxCallbackPoint>(
            [this](GxPoint& p) { transformChildren(pointSetter(&T::scrollFactor), p); });
        scale->set(1, 1);
        scrollFactor->set(1, 1);
        velocity = GxPoint::get(0, 0);
        acceleration = GxPoint::get(0, 0);
        drag = GxPoint::get(0, 0);
        maxVelocity = GxPoint::get(10000, 10000);
        // Work points of the object's own tests, so a group can stand in them.
        last = GxPoint::get(x, y);
        // _point is set to the origin here, next to last, which starts at the group's current
        // position.
        _point = GxPoint::get(0, 0);
    }

    // ---- passing changes on ----

    template <class V> void transformChildren(const Transform<V>& fn, const V& value) {
        // The size is read again on each pass, so a callback that shrinks the vector cannot index
        // past its end.
        if (!group || !_sprites) return;
        for (size_t i = 0; i < _sprites->size(); ++i) {
            Member m = (*_sprites)[i];
            if (m && m->exists()) fn(*m, value);
        }
    }

    void multiTransformChildren(const std::vector<Transform<double>>& fns, const std::vector<double>& values) {
        // Each function k is paired with values[k], and all of them run on one member before the
        // next. If there are fewer values than functions, nothing is done.
        if (!group || !_sprites || fns.size() > values.size()) return;
        for (size_t i = 0; i < _sprites->size(); ++i) {
            Member m = (*_sprites)[i];
            if (!m || !m->exists()) continue;
            for (size_t k = 0; k < fns.size(); ++k) fns[k](*m, values[k]);
        }
    }

    // Members are moved by the difference, not set to Value. With the group at x 10 and a member
    // at 15, set_x(30) passes 20 and the member ends at 35. setPosition raises
    // _skipTransformChildren so that members are not moved a second time.
    double set_x(double Value) override {
        if (!_skipTransformChildren && exists() && Value != x)
            transformChildren<double>([](T& m, const double& d) { m.set_x(m.x + d); }, Value - x);
        return x = Value;
    }
    double set_y(double Value) override {
        if (!_skipTransformChildren && exists() && Value != y)
            transformChildren<double>([](T& m, const double& d) { m.set_y(m.y + d); }, Value - y);
        return y = Value;
    }
    // Each member's own angle is changed by the same difference; their positions are not rotated
    // around the group.
    double set_angle(double Value) override {
        if (exists() && Value != angle)
            transformChildren<double>([](T& m, const double& d) { m.set_angle(m.angle + d); }, Value - angle);
        return angle = Value;
    }
    double set_alpha(double Value) override {
        // Alpha is clamped to 0..1 before the ratio is taken. With the group at 0.5 and a member
        // at 0.4, set_alpha(1) gives a factor of 2 and the member ends at 0.8.
        if (Value > 1) Value = 1;
        else if (Value < 0) Value = 0;
        if (exists() && Value != alpha) {
            // From alpha 0 there is no factor to scale by: the members take
            // the new alpha itself, so a faded-out group can be shown again.
            if (alpha > 0) {
                transformChildren<double>([](T& m, const double& f) { m.set_alpha(m.alpha * f); }, Value / alpha);
            } else {
                transformChildren<double>([](T& m, const double& a) { m.set_alpha(a); }, Value);
            }
        }
        // storeAlpha records the group's own alpha only after the members have been scaled,
        // because the factor above divides by the old value.
        this->storeAlpha(Value);
        return Value;
    }
    int32_t set_facing(int32_t Value) override {
        // The facing, flip, colour, blend and motion flags below are copied to members as plain
        // values, and only when they differ from the group's own.
        if (exists() && Value != facing) transformChildren<int32_t>([](T& m, const int32_t& v) { m.set_facing(v); }, Value);
        return facing = Value;
    }
    bool set_flipX(bool Value) override {
        if (exists() && Value != flipX) transformChildren<bool>([](T& m, const bool& v) { m.set_flipX(v); }, Value);
        return flipX = Value;
    }
    bool set_flipY(bool Value) override {
        if (exists() && Value != flipY) transformChildren<bool>([](T& m, const bool& v) { m.set_flipY(v); }, Value);
        return flipY = Value;
    }
    uint32_t set_color(uint32_t Value) override {
        if (exists() && Value != color) transformChildren<uint32_t>([](T& m, const uint32_t& v) { m.set_color(v); }, Value);
        this->storeColor(Value);
        return Value;
    }
    std::optional<platform::BlendMode> set_blend(std::optional<platform::BlendMode> Value) override {
        if (exists() && Value != blend)
            transformChildren<std::optional<platform::BlendMode>>(
                [](T& m, const std::optional<platform::BlendMode>& v) { m.set_blend(v); }, Value);
        return blend = Value;
    }
    bool set_moves(bool Value) override {
        if (exists() && Value != moves) transformChildren<bool>([](T& m, const bool& v) { m.set_moves(v); }, Value);
        return moves = Value;
    }
    bool set_immovable(bool Value) override {
        if (exists() && Value != immovable)
            transformChildren<bool>([](T& m, const bool& v) { m.set_immovable(v); }, Value);
        return immovable = Value;
    }
    bool set_pixelPerfectRender(bool Value) override {
        if (exists() && Value != pixelPerfectRender)
            transformChildren<bool>([](T& m, const bool& v) { m.set_pixelPerfectRender(v); }, Value);
        return GxSprite::set_pixelPerfectRender(Value);
    }
    bool set_visible(bool Value) override {
        if (exists() && Value != visible()) transformChildren<bool>([](T& m, const bool& v) { m.set_visible(v); }, Value);
        return GxSprite::set_visible(Value);
    }
    bool set_active(bool Value) override {
        if (exists() && Value != active()) transformChildren<bool>([](T& m, const bool& v) { m.set_active(v); }, Value);
        return GxSprite::set_active(Value);
    }
    bool set_alive(bool Value) override {
        if (exists() && Value != alive()) transformChildren<bool>([](T& m, const bool& v) { m.set_alive(v); }, Value);
        return GxSprite::set_alive(Value);
    }
    // There is no exists() check here because this setter changes that very flag. Members follow
    // on any change, including when the group is brought back to life.
    bool set_exists(bool Value) override {
        if (Value != exists()) transformChildren<bool>([](T& m, const bool& v) { m.set_exists(v); }, Value);
        return GxSprite::set_exists(Value);
    }
    bool set_solid(bool Value) override {
        if (exists() && Value != get_solid()) transformChildren<bool>([](T& m, const bool& v) { m.set_solid(v); }, Value);
        return GxSprite::set_solid(Value);
    }
    Ref<GxCameraList> set_cameras(const Ref<GxCameraList>& Value) override {
        // Cameras are compared by pointer and passed on even while the group does not exist.
        if (Value.get() != get_cameras())
            transformChildren<Ref<GxCameraList>>([](T& m, const Ref<GxCameraList>& v) { m.set_cameras(v); }, Value);
        return GxSprite::set_cameras(Value);
    }
    // Width and height cannot be set; they are always measured from the members by get_width and
    // get_height.
    double set_width(double Value) override { return Value; }
    double set_height(double Value) override { return Value; }

    double get_width() override { return extent(true); }
    double get_height() override { return extent(false); }

    // ---- members ----

    Member add(const Member& Sprite) {
        if (!Sprite || !group) return nullptr;
        // A sprite's coordinates are taken as relative to the group. With the group at (100, 50),
        // a sprite at (5, 5) is placed at (105, 55). Its alpha is multiplied by the group's alpha,
        // and its scroll factor and cameras are copied from the group.
        Sprite->set_x(Sprite->x + x);
        Sprite->set_y(Sprite->y + y);
        Sprite->set_alpha(Sprite->alpha * alpha);
        Sprite->scrollFactor->set_x(scrollFactor->x);
        Sprite->scrollFactor->set_y(scrollFactor->y);
        Sprite->set_cameras(_cameras);
        return group->add(Sprite);
    }
    Member recycle(bool Force = false) { return group ? group->recycle(Force) : nullptr; }
    Member recycle(const GxClass<T>& Cls, bool Force = false) { return group ? group->recycle(Cls, Force) : nullptr; }
    Member remove(const Member& Sprite, bool Splice = false) { return group ? group->remove(Sprite, Splice) : nullptr; }
    Member replace(const Member& Old, const Member& New) { return group ? group->replace(Old, New) : nullptr; }
    void sort(const typename GxTypedGroup<T>::Compare& compare, int order = GxSort::ASCENDING) {
        if (group) group->sort(compare, order);
    }
    int getFirstNull() { return group ? group->getFirstNull() : -1; }
    Member getFirstExisting() { return group ? group->getFirstExisting() : nullptr; }
    Member getFirstAlive() { return group ? group->getFirstAlive() : nullptr; }
    Member getFirstDead() { return group ? group->getFirstDead() : nullptr; }
    Member getFirstAvailable(bool Force = false) { return group ? group->getFirstAvailable(Force) : nullptr; }
    // Without a group the counts return -1 and getFirstNull returns -1, not 0, so the result can
    // be told apart from an empty group.
    int countLiving() { return group ? group->countLiving() : -1; }
    int countDead() { return group ? group->countDead() : -1; }
    Member getRandom(int Start = 0, int End = 0) { return group ? group->getRandom(Start, End) : nullptr; }
    void forEach(const std::function<void(const Member&)>& fn) { if (group) group->forEach(fn); }
    void forEachAlive(const std::function<void(const Member&)>& fn) { if (group) group->forEachAlive(fn); }
    void forEachDead(const std::function<void(const Member&)>& fn) { if (group) group->forEachDead(fn); }
    void forEachExists(const std::function<void(const Member&)>& fn) { if (group) group->forEachExists(fn); }
    void clear() { if (group) group->clear(); }
    void setAll(const std::string& Name, const Dynamic& Value, bool Recurse = true) {
        if (group) group->setAll(Name, Value, Recurse);
    }
    void callAll(const std::string& Name, const std::vector<Dynamic>& Args = {}, bool Recurse = true) {
        if (group) group->callAll(Name, Args, Recurse);
    }

    void setPosition(double X = 0, double Y = 0) override {
        // The differences are taken before x and y change. Both axes are applied to each member in
        // a single pass, whether or not the group itself exists.
        const double dx = X - x, dy = Y - y;
        multiTransformChildren({[](T& m, const double& d) { m.set_x(m.x + d); },
                                [](T& m, const double& d) { m.set_y(m.y + d); }},
                               {dx, dy});
        // The flag stops set_x and set_y from moving the members again, which would double the
        // move. It is cleared afterwards so that later direct set_x and set_y calls pass changes
        // on again.
        _skipTransformChildren = true;
        set_x(X);
        set_y(Y);
        _skipTransformChildren = false;
    }

    void update() override {
        // Members update before the group's own motion, so a move of the group's position in
        // updateMotion reaches members through set_x and set_y in the same frame.
        if (group) group->update();
        if (moves) updateMotion();
    }
    void draw() override {
        if (group) group->draw();
    }
    void kill() override {
        // Kill and revive run GxBasic's version and then apply the same to every member through
        // the group.
        GxBasic::kill();
        if (group) group->kill();
    }
    void revive() override {
        GxBasic::revive();
        if (group) group->revive();
    }
    void reset(double X, double Y) override {
        revive();
        // setPosition first moves the members by the difference. Each non-null member is then
        // reset to (X, Y) itself, existing or not, so all of them end up at the same point.
        setPosition(X, Y);
        if (!_sprites) return;
        for (size_t i = 0; i < _sprites->size(); ++i) {
            Member m = (*_sprites)[i];
            if (m) m->reset(X, Y);
        }
    }

    bool isOnScreen(Ref<GxCamera> Camera = nullptr) override {
        // True as soon as one existing, visible member passes the test. With no such member, the
        // result is false.
        return anyMember([&](T& m) { return m.isOnScreen(Camera); });
    }
    bool overlapsPoint(const Ref<GxPoint>& point, bool InScreenSpace = false, Ref<GxCamera> Camera = nullptr) override {
        return anyMember([&](T& m) { return m.overlapsPoint(point, InScreenSpace, Camera); });
    }
    bool pixelsOverlapPoint(const Ref<GxPoint>& point, int32_t Mask = 0xFF, Ref<GxCamera> Camera = nullptr) override {
        return anyMember([&](T& m) { return m.pixelsOverlapPoint(point, Mask, Camera); });
    }
    std::optional<std::vector<Ref<GxPoint>>> replaceColor(uint32_t Color, uint32_t NewColor,
                                                          bool FetchPositions = false) override {
        // The result is empty unless FetchPositions is set. If it is set, the positions found in
        // all members are joined in member order.
        std::optional<std::vector<Ref<GxPoint>>> out;
        if (FetchPositions) out.emplace();
        if (!_sprites) return out;
        for (size_t i = 0; i < _sprites->size(); ++i) {
            Member m = (*_sprites)[i];
            if (!m) continue;
            auto found = m->replaceColor(Color, NewColor, FetchPositions);
            if (out && found) out->insert(out->end(), found->begin(), found->end());
        }
        return out;
    }

    Ref<GxSprite> clone(Ref<GxSprite> NewSprite = nullptr) override {
        // A NewSprite of another type is ignored and a fresh group is made. Only the size limit
        // and clones of the members are copied.
        auto result = std::dynamic_pointer_cast<GxTypedSpriteGroup<T>>(NewSprite);
        if (!result) result = make<GxTypedSpriteGroup<T>>(0, 0, maxSize());
        result->set_maxSize(maxSize());
        if (_sprites) {
            for (size_t i = 0; i < _sprites->size(); ++i) {
                Member m = (*_sprites)[i];
                if (!m) continue;
                auto copy = std::dynamic_pointer_cast<T>(m->clone());
                // Each copy goes through add, so it is shifted by the clone's position and scaled
                // by the clone's alpha.
                if (copy) result->add(copy);
            }
        }
        return result;
    }

    void destroy() override {
        // The callback points are destroyed before the group, so that no callback can reach
        // members that are already gone.
        offset = GxDestroyUtil::destroy(offset);
        origin = GxDestroyUtil::destroy(origin);
        scale = GxDestroyUtil::destroy(scale);
        scrollFactor = GxDestroyUtil::destroy(scrollFactor);
        group = GxDestroyUtil::destroy(group);
        // _sprites pointed into the destroyed group's vector. Clearing it makes transformChildren,
        // anyMember and extent do nothing from here on.
        _sprites = nullptr;
        GxSprite::destroy();
    }

    // A sprite group has no graphic of its own.
    GxSprite* loadGraphicFromSprite(GxSprite&) override { return this; }
    // Every graphic loader returns the group unchanged, so chained calls still work without
    // loading anything.
    GxSprite* loadGraphic(const GraphicSource&, bool = false, int32_t = 0, int32_t = 0, bool = false,
                          const BitmapFrontEnd::Key& = std::nullopt) override {
        return this;
    }
    GxSprite* loadRotatedGraphic(const GraphicSource&, int32_t = 16, int32_t = -1, bool = false, bool = false,
                                 const BitmapFrontEnd::Key& = std::nullopt) override {
        return this;
    }
    GxSprite* loadGraphicFromTexture(const TextureSource&, bool = false,
                                     const std::optional<std::string>& = std::nullopt) override {
        return this;
    }
    GxSprite* loadRotatedGraphicFromTexture(const TextureSource&, const std::string&, int32_t = 16, bool = false,
                                            bool = false) override {
        return this;
    }
    GxSprite* makeGraphic(int32_t, int32_t, uint32_t = 0xffffffff, bool = false,
                          const BitmapFrontEnd::Key& = std::nullopt) override {
        return this;
    }
    void stamp(GxSprite&, int32_t = 0, int32_t = 0) override {}
    void calcFrame(bool = false) override {}
    void resetHelpers() override {}
    void updateColorTransform() override {}
    void updateFrameData() override {}
    // There is no bitmap or frame; set_pixels and set_frame only hand their argument back.
    Bitmap get_pixels() override { return nullptr; }
    Bitmap set_pixels(const Bitmap& Pixels) override { return Pixels; }
    Ref<GxFrame> set_frame(const Ref<GxFrame>& Value) override { return Value; }

private:
    int32_t _initialMaxSize;

    // Takes a pointer to a point member of T, so one helper serves offset, origin, scale and
    // scrollFactor. A member whose point is null is skipped.
    static Transform<GxPoint> pointSetter(Ref<GxPoint> T::*field) {
        return [field](T& m, const GxPoint& p) {
            Ref<GxPoint>& target = m.*field;
            if (!target) return;
            target->set_x(p.x);
            target->set_y(p.y);
        };
    }

    template <class F> bool anyMember(F&& test) {
        if (!_sprites) return false;
        for (size_t i = 0; i < _sprites->size(); ++i) {
            Member m = (*_sprites)[i];
            // Only members that exist and are visible are tested.
            if (m && m->exists() && m->visible() && test(*m)) return true;
        }
        return false;
    }

    // Empty slots are skipped.
    double extent(bool horizontal) {
        // An empty group, or one without members, measures 0.
        if (!group || group->length == 0 || !_sprites) return 0;
        double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < _sprites->size(); ++i) {
            Member m = (*_sprites)[i];
            if (!m) continue;
            double p = horizontal ? m->x : m->y;
            double s = horizontal ? m->get_width() : m->get_height();
            lo = std::min(lo, p);
            // The box runs from the smallest position to the largest position plus size. Members
            // at x 0 with width 10 and at x 20 with width 5 give 25. Members that do not exist are
            // counted too.
            hi = std::max(hi, p + s);
        }
        // If every slot is null, lo stays infinite and hi negative infinite, so this returns 0.
        return hi > lo ? hi - lo : 0;
    }

protected:
    // Raised only inside setPosition, while its own set_x and set_y calls run.
    bool _skipTransformChildren = false;
    std::vector<Member>* _sprites = nullptr;
};

// The sprite group over GxSprite.
class GxSpriteGroup : public GxTypedSpriteGroup<GxSprite> {
protected:
    GX_MADE_BY_MAKE;
    // The base group is built with a size limit of 0; the requested MaxSize is applied in
    // postConstruct, once the group exists.
    explicit GxSpriteGroup(double X = 0, double Y = 0, int32_t MaxSize = 0) : GxTypedSpriteGroup<GxSprite>(X, Y, 0) {
        _maxSizeAfter = MaxSize;
    }

public:
    void postConstruct() {
        GxTypedSpriteGroup<GxSprite>::postConstruct();
        set_maxSize(_maxSizeAfter);
    }

private:
    int32_t _maxSizeAfter = 0;
};

} // namespace gx
