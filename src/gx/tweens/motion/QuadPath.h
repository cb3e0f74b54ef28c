#pragma once
#include <vector>

#include "gx/tweens/motion/Motion.h"

namespace gx {

class GxPoint;

// Moves along chained quadratic curves (start, then control and end pairs);
// the progress is shared out between the curves by their lengths. The path
// owns its points (pooled).
class QuadPath : public Motion {
protected:
    GX_MADE_BY_MAKE;
    explicit QuadPath(const TweenOptions* options = nullptr) : Motion(options) {}

public:
    virtual Ref<QuadPath> setMotion(double durationOrSpeed, bool useDuration = true);
    virtual Ref<QuadPath> addPoint(double x = 0, double y = 0);
    virtual Ref<GxPoint> getPoint(int index = 0);
    virtual void updatePath();
    virtual double getCurveLength(const GxPoint& start, const GxPoint& control, const GxPoint& finish);
    Ref<GxTween> start() override;
    void update() override;
    void destroy() override;

    double distance() const { return _distance; }
    const std::vector<double>& curveT() const { return _curveT; }
    const std::vector<double>& curveD() const { return _curveD; }
    int numSegs() const { return _numSegs; }

protected:
    std::vector<Ref<GxPoint>> _points;
    double _distance = 0;
    double _speed = 0;
    int _index = 0;
    int _numSegs = 0;
    bool _updateCurve = true;
    std::vector<double> _curveT;
    std::vector<double> _curveD;
    Ref<GxPoint> _a;
    Ref<GxPoint> _b;
    Ref<GxPoint> _c;
};

} // namespace gx
