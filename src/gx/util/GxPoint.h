#pragma once
#include <memory>
#include <string>

#include "gx/interfaces/IGxPooled.h"
#include "gx/util/GxPool.h"
#include "platform/graphics/Point.h"

namespace gx {

class GxRect;

// A pooled 2D point. Writes go through the virtual set_x/set_y so that
// subclasses can react; x and y may be read directly.
class GxPoint : public IGxPooled, public std::enable_shared_from_this<GxPoint> {
    friend struct TestAccess;
public:
    explicit GxPoint(double X = 0, double Y = 0);
    ~GxPoint() override = default;

    double x = 0;
    double y = 0;

    static GxPool<GxPoint>& _pool();
    static Ref<GxPoint> get(double X = 0, double Y = 0);
    static Ref<GxPoint> weak(double X = 0, double Y = 0);

    void put() override;
    virtual void putWeak();
    virtual GxPoint& set(double X = 0, double Y = 0);
    virtual GxPoint& add(double X = 0, double Y = 0);
    virtual GxPoint& addPoint(const Ref<GxPoint>& point);
    virtual GxPoint& subtract(double X = 0, double Y = 0);
    virtual GxPoint& subtractPoint(const Ref<GxPoint>& point);
    virtual GxPoint& copyFrom(const GxPoint& point);
    virtual Ref<GxPoint> copyTo(Ref<GxPoint> point = nullptr);
    virtual GxPoint& copyFromFlash(const platform::Point& p);
    virtual platform::Point& copyToFlash(platform::Point& p);
    virtual bool inCoords(double RectX, double RectY, double RectWidth, double RectHeight);
    virtual bool inGxRect(const GxRect& rect);
    virtual double distanceTo(const Ref<GxPoint>& point);
    virtual GxPoint& floor();
    virtual GxPoint& ceil();
    void destroy() override {}
    virtual double set_x(double v);
    virtual double set_y(double v);
    virtual std::string toString() const;

    Ref<GxPoint> self() { return shared_from_this(); }

protected:
    // A weak point goes back to the pool once the first consuming operation read it.
    bool _weak = false;
};

} // namespace gx
