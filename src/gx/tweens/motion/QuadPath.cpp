/*
 * Chains quadratic curves from a flat list of points. Point 0 starts the chain and each later pair
 * is a control point and an end point, so 2n + 1 points make n curves. updatePath measures each
 * curve and stores cumulative progress marks. setMotion times the whole chain from its total
 * length and starts the tween. Each update finds the current curve from the scale and evaluates
 * it. Adding a point marks the measures stale, so updatePath only redoes them then.
 */
#include "gx/tweens/motion/QuadPath.h"

#include <algorithm>

#include "gx/GxError.h"
#include "gx/tweens/motion/PathWalk.h"
#include "gx/tweens/motion/QuadMotion.h"
#include "gx/util/GxPoint.h"

namespace gx {

Ref<QuadPath> QuadPath::addPoint(double px, double py) {
    _updateCurve = true;
    _points.push_back(GxPoint::get(px, py));
    return std::static_pointer_cast<QuadPath>(shared_from_this());
}

Ref<GxPoint> QuadPath::getPoint(int index) {
    return pathwalk::pointAt(_points, index);
}

double QuadPath::getCurveLength(const GxPoint& start, const GxPoint& control, const GxPoint& finish) {
    return QuadMotion::curveLength(start.x, start.y, control.x, control.y, finish.x, finish.y);
}

void QuadPath::updatePath() {
    // The point-count check runs on every call, even when nothing has changed.
    if (_points.size() < 3 || _points.size() % 2 == 0)
        throw Error("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _updateCurve = false;
    _distance = 0;
    // For example, 5 points give 2 curves, which share point 2.
    _numSegs = static_cast<int>((_points.size() - 1) / 2);
    _curveD.assign(_numSegs, 0);
    for (int k = 0; k < _numSegs; ++k) {
        _curveD[k] = getCurveLength(*_points[2 * k], *_points[2 * k + 1], *_points[2 * k + 2]);
        _distance += _curveD[k];
    }
    // _curveT gets one mark per curve boundary. Curve lengths of 30 and 10 give the marks 0, 0.75
    // and 1.
    _curveT.assign(1, 0);
    double sum = 0;
    for (int k = 0; k < _numSegs; ++k) {
        sum += _curveD[k];
        // Curves of total length 0 share the progress out evenly, so that no
        // progress is ever divided by a zero length.
        _curveT.push_back(_distance > 0 ? sum / _distance : static_cast<double>(k + 1) / _numSegs);
    }
    // Pinning the last mark to exactly 1 keeps rounding in the sums from leaving a progress of 1
    // past the final mark.
    _curveT.back() = 1;
}

Ref<QuadPath> QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    pathwalk::time(_distance, durationOrSpeed, useDuration, duration, _speed);
    start();
    return std::static_pointer_cast<QuadPath>(shared_from_this());
}

Ref<GxTween> QuadPath::start() {
    // A backward walk begins at the last curve, because find only moves the way of travel.
    _index = backward ? std::max(_numSegs - 1, 0) : 0;
    return GxTween::start();
}

void QuadPath::update() {
    Motion::update();
    // This bounds the walk by what both the marks and the point list can hold.
    const int segs = std::min(_numSegs, static_cast<int>(_curveT.size()) - 1);
    if (segs > 0 && static_cast<int>(_points.size()) >= 2 * segs + 1) {
        const auto step = pathwalk::find(_curveT, segs, _index, scale, backward);
        const int i = step.segment;
        const double t = step.t;
        // Walking backward swaps each curve's ends, so t runs from the curve's end point back to
        // its start.
        _a = _points[2 * i + (backward ? 2 : 0)];
        _b = _points[2 * i + 1];
        _c = _points[2 * i + (backward ? 0 : 2)];
        _index = i;
        const double u = 1 - t;
        x = u * u * _a->x + 2 * u * t * _b->x + t * t * _c->x;
        y = u * u * _a->y + 2 * u * t * _b->y + t * t * _c->y;
    }
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    // Each point goes back to its pool.
    for (auto& p : _points) p->put();
    // Pooled points are handed out again: the path keeps none of them.
    _points.clear();
    _a = nullptr;
    _b = nullptr;
    _c = nullptr;
}

Ref<QuadPath> GxTween::quadPath(const Ref<GxObject>& object, const std::vector<Ref<GxPoint>>& points,
                                double durationOrSpeed, bool useDuration, const TweenOptions& options) {
    auto t = std::make_shared<QuadPath>(&options);
    // Null entries in points are skipped. The object is bound before setMotion starts the tween.
    pathwalk::build(*t, object, points, durationOrSpeed, useDuration);
    addToManager(t);
    return t;
}

} // namespace gx
