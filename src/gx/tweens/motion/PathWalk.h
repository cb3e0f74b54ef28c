#pragma once
#include <algorithm>
#include <vector>

#include "gx/GxError.h"
#include "gx/tweens/motion/Motion.h"
#include "gx/util/GxPoint.h"

// What the linear and the quadratic path share: how they are built, timed and
// walked. Only their .cpp files include this.
namespace gx::pathwalk {

// Where a progress falls on a chain of segments.
struct Step {
    int segment;
    // The progress within the segment, from the end the walk enters it by.
    double t;
};

// Finds the segment of `segments` (at least 1) that holds `progress`, where
// segment k runs from marks[k] to marks[k + 1] and the marks rise from 0 to
// 1. The search starts at `from` (kept in range) and only moves the way of
// travel, so a walk costs no more than the segments it passes. A segment of
// no length is crossed at once.
inline Step find(const std::vector<double>& marks, int segments, int from, double progress, bool backward) {
    auto M = [&marks](int k) { return marks[static_cast<size_t>(k)]; };
    int i = std::clamp(from, 0, segments - 1);
    if (!backward) {
        while (i < segments - 1 && progress > M(i + 1)) ++i;
        const double span = M(i + 1) - M(i);
        return {i, span != 0 ? (progress - M(i)) / span : 0};
    }
    while (i > 0 && M(i) > progress) --i;
    const double span = M(i) - M(i + 1);
    return {i, span != 0 ? (progress - M(i + 1)) / span : 0};
}

// The duration and speed of a path of the given length: the argument is a
// duration, or with useDuration false a speed in pixels per second.
inline void time(double distance, double durationOrSpeed, bool useDuration, double& duration, double& speed) {
    if (useDuration) {
        duration = durationOrSpeed;
        speed = distance / durationOrSpeed;
    } else {
        speed = durationOrSpeed;
        duration = distance / durationOrSpeed;
    }
}

// The point at the index modulo the number of points; null for a negative
// index.
inline Ref<GxPoint> pointAt(const std::vector<Ref<GxPoint>>& points, int index) {
    if (points.empty()) throw Error("No points have been added to the path yet.");
    if (index < 0) return nullptr;
    return points[static_cast<size_t>(index) % points.size()];
}

// Gives the path the points (null ones are passed over), its object and its
// timing; the factory then hands it to the tween manager.
template <class Path>
void build(Path& path, const Ref<GxObject>& object, const std::vector<Ref<GxPoint>>& points, double durationOrSpeed,
           bool useDuration) {
    for (const auto& p : points)
        if (p) path.addPoint(p->x, p->y);
    path.setObject(object);
    path.setMotion(durationOrSpeed, useDuration);
}

} // namespace gx::pathwalk
