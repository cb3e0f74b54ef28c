#include "gx/tweens/motion/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "gx/GxError.h"
#include "gx/tweens/motion/PathWalk.h"
#include "gx/util/GxPoint.h"

namespace gx {

Ref<LinearPath> LinearPath::addPoint(double px, double py) {
    if (_last) {
        const double dx = px - _last->x, dy = py - _last->y;
        distance += std::sqrt(dx * dx + dy * dy);
        if (_pointD.size() <= points.size()) _pointD.resize(points.size() + 1);
        _pointD[points.size()] = distance;
    }
    _last = GxPoint::get(px, py);
    points.push_back(_last);
    return std::static_pointer_cast<LinearPath>(shared_from_this());
}

Ref<GxPoint> LinearPath::getPoint(int index) {
    return pathwalk::pointAt(points, index);
}

void LinearPath::updatePath() {
    if (points.size() < 2) throw Error("A LinearPath must have at least 2 points to operate.");
    if (_pointT.size() == _pointD.size()) return;
    _pointT.resize(_pointD.size());
    const size_t last = _pointD.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        // A chain of length 0 shares the progress out evenly, so that no
        // progress is ever divided by a zero length.
        _pointT[i] = distance > 0 ? _pointD[i] / distance : static_cast<double>(i) / last;
    }
}

Ref<LinearPath> LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    pathwalk::time(distance, durationOrSpeed, useDuration, duration, _speed);
    start();
    return std::static_pointer_cast<LinearPath>(shared_from_this());
}

Ref<GxTween> LinearPath::start() {
    _index = backward && !points.empty() ? static_cast<int>(points.size()) - 1 : 0;
    return GxTween::start();
}

void LinearPath::update() {
    Motion::update();
    // A path destroyed or never measured stands still.
    const int count = static_cast<int>(std::min(points.size(), _pointT.size()));
    if (count < 2) return;
    // The walk keeps the point it stands at: a segment's start going
    // forward, its end going backward.
    const int segments = count - 1;
    const auto step = pathwalk::find(_pointT, segments, backward ? _index - 1 : _index, scale, backward);
    const double c = step.t;
    _prevPoint = points[step.segment + (backward ? 1 : 0)];
    _nextPoint = points[step.segment + (backward ? 0 : 1)];
    _index = backward ? step.segment + 1 : step.segment;
    x = _prevPoint->x + c * (_nextPoint->x - _prevPoint->x);
    y = _prevPoint->y + c * (_nextPoint->y - _prevPoint->y);
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    for (auto& p : points) p->put();
    // Pooled points are handed out again: the path keeps none of them.
    points.clear();
    _last = nullptr;
    _prevPoint = nullptr;
    _nextPoint = nullptr;
}

Ref<LinearPath> GxTween::linearPath(const Ref<GxObject>& object, const std::vector<Ref<GxPoint>>& points,
                                    double durationOrSpeed, bool useDuration, const TweenOptions& options) {
    auto t = std::make_shared<LinearPath>(&options);
    pathwalk::build(*t, object, points, durationOrSpeed, useDuration);
    addToManager(t);
    return t;
}

} // namespace gx
