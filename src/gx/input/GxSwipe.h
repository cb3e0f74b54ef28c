#pragma once
#include <cstdint>
#include <string>

#include "gx/GxRef.h"

namespace gx {

class GxPoint;

// One finished gesture: a press and release of a mouse button or a touch
// point, visible in GxG.swipes during the step that reported the release.
class GxSwipe {
    friend struct TestAccess;
public:
    // The start point is the device's own press point (not a copy); the end
    // time is the game's clock now.
    GxSwipe(int32_t ID, Ref<GxPoint> StartPosition, Ref<GxPoint> EndPosition, double StartTimeInTicks);

    int32_t ID;
    Ref<GxPoint> startPosition;
    Ref<GxPoint> endPosition;

    std::string toString() const;
    double get_distance() const;
    // Degrees: 0 up, 90 right, 180 down, -90 left; a fast approximation that
    // is exact at every multiple of 45 degrees.
    double get_angle() const;
    // Milliseconds between the frames of the press and release steps.
    double get_duration() const { return _endTimeInTicks - _startTimeInTicks; }

private:
    double _startTimeInTicks;
    double _endTimeInTicks;
};

} // namespace gx
