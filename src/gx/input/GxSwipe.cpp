/*
 * Measures a finished swipe from its start and end points: the straight-line distance, a direction
 * in degrees, and a debug string. The end time is read from the game's tick count when the swipe
 * is constructed, or set to 0 when there is no game.
 */
#include "gx/input/GxSwipe.h"

#include <cmath>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/util/GxStringUtil.h"
#include "gx/util/LabelValuePair.h"
#include "gx/util/GxPoint.h"
#include <numbers>

namespace gx {

GxSwipe::GxSwipe(int32_t id, Ref<GxPoint> start, Ref<GxPoint> end, double startTime)
    : ID(id), startPosition(std::move(start)), endPosition(std::move(end)), _startTimeInTicks(startTime),
      _endTimeInTicks(GxG::game ? GxG::game->ticks : 0) {}

double GxSwipe::get_distance() const {
    if (!startPosition || !endPosition) return 0;
    double dx = startPosition->x - endPosition->x;
    double dy = startPosition->y - endPosition->y;
    return std::sqrt(dx * dx + dy * dy);
}

// Uses a piecewise approximation of atan2 that is exact at multiples of 45 degrees. The last step
// shifts the result so that negative dy gives 0, positive dx gives 90, positive dy gives 180 and
// negative dx gives -90. A zero-length swipe also returns 0.
double GxSwipe::get_angle() const {
    if (!startPosition || !endPosition) return 0;
    double dx = endPosition->x - startPosition->x;
    double dy = endPosition->y - startPosition->y;
    startPosition->putWeak();
    endPosition->putWeak();
    if (dx == 0 && dy == 0) return 0;
    const double c = std::numbers::pi / 4;
    double ady = std::abs(dy);
    // For dx 1 and dy 2, a is 60 degrees, where the exact angle is about 63.4 degrees.
    double a = dx >= 0 ? c - c * (dx - ady) / (dx + ady) : 3 * c - c * (dx + ady) / (ady - dx);
    if (dy < 0) a = -a;
    double d = a * 180 / std::numbers::pi;
    return d > 90 ? d - 270 : d + 90;
}

std::string GxSwipe::toString() const {
    auto text = [](const Ref<GxPoint>& p) { return p ? p->toString() : std::string("null"); };
    return GxStringUtil::getDebugString({LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", text(startPosition)),
                                         LabelValuePair::weak("end", text(endPosition)),
                                         LabelValuePair::weak("distance", get_distance()),
                                         LabelValuePair::weak("angle", get_angle()),
                                         LabelValuePair::weak("duration", get_duration() / 1000)});
}

} // namespace gx
