#pragma once
#include <cstdint>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/GxPoint.h"
#include "platform/graphics/Point.h"

namespace gx {

class GxBasic;
class GxCamera;

// One touch point: a per-step state like a mouse button's, its position in
// the game sprite, on the default camera's screen and (its own x and y) in
// the world, and the press from which its release makes a swipe.
class GxTouch : public GxPoint {
    friend class GxTouchManager;
public:
    explicit GxTouch(double X = 0, double Y = 0, int32_t PointID = 0);

    int32_t screenX = 0;
    int32_t screenY = 0;
    int32_t touchPointID = 0;

    Ref<GxPoint> getWorldPosition(const Ref<GxCamera>& camera = nullptr, Ref<GxPoint> point = nullptr);
    Ref<GxPoint> getScreenPosition(const Ref<GxCamera>& camera = nullptr, Ref<GxPoint> point = nullptr);
    // Whether the touch lies on the object, or on any member of a group.
    bool overlaps(const Ref<GxBasic>& objectOrGroup, const Ref<GxCamera>& camera = nullptr);
    void reset(double X, double Y, int32_t PointID);
    void deactivate() {
        _current = 0;
        _last = 0;
    }
    void update();
    void updateCursor();
    // Takes a stage position.
    void updatePosition(double X, double Y);
    void destroy() override;

    bool get_pressed() const { return _current > 0; }
    bool get_justPressed() const { return _current == 2; }
    bool get_justReleased() const { return _current == -1; }
    bool get_isActive() const { return _current != 0; }
    // 2 just pressed, 1 held, -1 just released, 0 inactive.
    int32_t state() const { return _current; }

private:
    int32_t _current = 0;
    int32_t _last = 0;
    Ref<GxPoint> _point;
    Ref<GxPoint> _globalScreenPosition;
    platform::Point _flashPoint;
    Ref<GxPoint> _justPressedPosition;
    double _justPressedTimeInTicks = 0;
};

} // namespace gx
