#pragma once
#include <vector>

#include "gx/tweens/motion/Motion.h"

namespace gx {

class GxPoint;

// Moves along straight segments between consecutive points, at constant
// speed along the whole chain. The path owns its points (pooled).
class LinearPath : public Motion {
protected:
    GX_MADE_BY_MAKE;
    explicit LinearPath(const TweenOptions* options = nullptr) : Motion(options) {}

public:
    // Total length of the chain.
    double distance = 0;
    std::vector<Ref<GxPoint>> points;

    virtual Ref<LinearPath> setMotion(double durationOrSpeed, bool useDuration = true);
    virtual Ref<LinearPath> addPoint(double x = 0, double y = 0);
    // The point at the index modulo the number of points; null for a
    // negative index.
    virtual Ref<GxPoint> getPoint(int index = 0);
    virtual void updatePath();
    Ref<GxTween> start() override;
    void update() override;
    void destroy() override;

    const std::vector<double>& pointD() const { return _pointD; }
    const std::vector<double>& pointT() const { return _pointT; }
    double speed() const { return _speed; }

protected:
    std::vector<double> _pointD{0};
    std::vector<double> _pointT{0};
    double _speed = 0;
    int _index = 0;
    Ref<GxPoint> _last;
    Ref<GxPoint> _prevPoint;
    Ref<GxPoint> _nextPoint;
};

} // namespace gx
