#pragma once
#include <functional>

#include "gx/util/GxPoint.h"

namespace gx {

// A point that reports each change of its coordinates; it never enters the pool.
class GxCallbackPoint : public GxPoint {
public:
    using Callback = std::function<void(GxPoint&)>;

    // With one callback given, it also serves for y and for both.
    explicit GxCallbackPoint(Callback setXCallback, Callback setYCallback = nullptr,
                             Callback setXYCallback = nullptr);

    void put() override {}
    GxPoint& set(double X = 0, double Y = 0) override;
    void destroy() override;
    double set_x(double v) override;
    double set_y(double v) override;

private:
    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;
};

} // namespace gx
