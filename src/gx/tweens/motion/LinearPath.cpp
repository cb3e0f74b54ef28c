#include "gx/tweens/motion/LinearPath.h"

#include <algorithm>
#include <cmath>

#include "gx/GxError.h"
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
    if (points.empty()) throw Error("No points have been added to the path yet.");
    if (index < 0) return nullptr;
    return points[static_cast<size_t>(index) % points.size()];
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
    if (useDuration) {
        duration = durationOrSpeed;
        _speed = distance / durationOrSpeed;
    } else {
        _speed = durationOrSpeed;
        duration = distance / durationOrSpeed;
    }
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
    const int last = count - 1;
    const double s = scale;
    int i = _index;
    double c = 0;
    auto T = [this](int k) { return _pointT[static_cast<size_t>(k)]; };
    if (!backward) {
        if (i < 0 || i > last - 1) i = std::clamp(i, 0, last - 1);
        while (i < last - 1 && s > T(i + 1)) ++i;
        const double span = T(i + 1) - T(i);
        c = span != 0 ? (s - T(i)) / span : 0;
        _prevPoint = points[i];
        _nextPoint = points[i + 1];
    } else {
        if (i < 1 || i > last) i = std::clamp(i, 1, last);
        while (i > 1 && T(i - 1) > s) --i;
        const double span = T(i - 1) - T(i);
        c = span != 0 ? (s - T(i)) / span : 0;
        _prevPoint = points[i];
        _nextPoint = points[i - 1];
    }
    _index = i;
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
    auto t = make<LinearPath>(&options);
    for (const auto& p : points)
        if (p) t->addPoint(p->x, p->y);
    t->setObject(object);
    t->setMotion(durationOrSpeed, useDuration);
    addToManager(t);
    return t;
}

} // namespace gx
