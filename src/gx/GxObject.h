#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/GxRef.h"
#include "gx/util/GxFields.h"

namespace gx {

class GxCamera;
class GxPoint;
class GxRect;

using GxCameraList = std::vector<Ref<GxCamera>>;

// The member slots of a sprite group, as the overlap tests walk them.
class IGxMemberSlots {
public:
    virtual ~IGxMemberSlots() = default;
    virtual bool hasMemberSlots() const = 0;
    virtual int32_t memberSlotCount() const = 0;
    virtual Ref<GxBasic> memberSlot(int32_t index) const = 0;
};

// A GxBasic with a place in the world: a rectangle, an angle and simple
// physics (velocity, acceleration, drag and limits on both axes and the
// angle) applied once per step, plus what overlap and separation need.
//
// Made through gx::make: the constructor stores the arguments and
// postConstruct() runs the virtual setters and initVars(), so subclass
// overrides take part in construction.
class GxObject : public GxBasic, public GxFields {
    friend struct TestAccess;
public:
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

    static double SEPARATE_BIAS;

protected:
    GX_MADE_BY_MAKE;
    explicit GxObject(double X = 0, double Y = 0, double Width = 0, double Height = 0);

public:
    ~GxObject() override = default;
    void postConstruct();

    // Position and size; write through the setters.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool pixelPerfectRender = true;
    double angle = 0;
    bool moves = true;
    bool immovable = false;

    Ref<GxPoint> scrollFactor;
    Ref<GxPoint> velocity;
    Ref<GxPoint> acceleration;
    Ref<GxPoint> drag;
    Ref<GxPoint> maxVelocity;
    Ref<GxPoint> last;

    double mass = 1;
    double elasticity = 0;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    double health = 1;
    int32_t touching = NONE;
    int32_t wasTouching = NONE;
    int32_t allowCollisions = ANY;
    bool collisonXDrag = true;

    virtual void initVars();
    virtual void initMotionVars();
    virtual void updateMotion();

    virtual bool overlaps(const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace = false, Ref<GxCamera> Camera = nullptr);
    virtual bool overlapsCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                  Ref<GxCamera> Camera);
    virtual bool overlapsAt(double X, double Y, const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace = false,
                            Ref<GxCamera> Camera = nullptr);
    virtual bool overlapsAtCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                    Ref<GxCamera> Camera);
    virtual bool overlapsPoint(const Ref<GxPoint>& point, bool InScreenSpace = false, Ref<GxCamera> Camera = nullptr);
    virtual bool inWorldBounds();
    virtual Ref<GxPoint> getScreenXY(Ref<GxPoint> point = nullptr, Ref<GxCamera> Camera = nullptr);
    virtual Ref<GxPoint> getMidpoint(Ref<GxPoint> point = nullptr);
    virtual void reset(double X, double Y);
    virtual bool isOnScreen(Ref<GxCamera> Camera = nullptr);
    virtual bool isTouching(int32_t Direction);
    virtual bool justTouched(int32_t Direction);
    virtual void hurt(double Damage);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void setSize(double Width, double Height);
    virtual double set_x(double Value);
    virtual double set_y(double Value);
    virtual double set_width(double Value);
    virtual double set_height(double Value);
    virtual double get_width();
    virtual double get_height();
    virtual bool get_solid();
    virtual bool set_solid(bool Solid);
    virtual double set_angle(double Value);
    virtual bool set_moves(bool Value);
    virtual bool set_immovable(bool Value);
    virtual Ref<GxCamera> get_camera();
    virtual Ref<GxCamera> set_camera(const Ref<GxCamera>& Value);
    // The object's own list, else the default cameras (may be none).
    virtual GxCameraList* get_cameras();
    virtual Ref<GxCameraList> set_cameras(const Ref<GxCameraList>& Value);
    virtual bool set_pixelPerfectRender(bool Value);

    void destroy() override;
    void update() override;
    std::string toString() const override;

    // Fields by name (tweens, group helpers): writes go through the setters.
    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }

    static bool separate(const Ref<GxObject>& Object1, const Ref<GxObject>& Object2);
    static bool separateX(const Ref<GxObject>& Object1, const Ref<GxObject>& Object2);
    static bool separateY(const Ref<GxObject>& Object1, const Ref<GxObject>& Object2);

    // Tile-wise test of a tilemap against an object; the tilemap overrides it
    // (a plain object has no tiles and answers false).
    using SeparateFn = std::function<bool(const Ref<GxObject>&, const Ref<GxObject>&)>;
    virtual bool overlapsWithCallback(const Ref<GxObject>& Object, SeparateFn Callback, bool FlipCallbackParams,
                                      const Ref<GxPoint>& Position);

    static Ref<GxRect>& _firstSeparateGxRect();
    static Ref<GxRect>& _secondSeparateGxRect();

protected:
    using MemberTest = std::function<bool(const Ref<GxBasic>&)>;
    // Runs the test over the members of a group or sprite group argument
    // (slot count read once); false when the argument is neither.
    static bool testMembers(const Ref<GxBasic>& ObjectOrGroup, bool& isGroup, const MemberTest& test);

    // One axis of the half-step integration: returns the position delta.
    double motionAxis(GxPoint& v, double a, double d, double max, double e, bool isX);

private:
    double _ctorX, _ctorY, _ctorWidth, _ctorHeight;

protected:
    Ref<GxPoint> _point;
    Ref<GxCameraList> _cameras;
};

} // namespace gx
