/*
 * Stores up to three change callbacks and calls the matching one after a coordinate is written:
 * set_x and set_y report single changes, set reports both at once. destroy drops every callback,
 * so later writes stay silent.
 */
#include "gx/util/GxCallbackPoint.h"

namespace gx {

GxCallbackPoint::GxCallbackPoint(Callback setXCallback, Callback setYCallback, Callback setXYCallback)
    : GxPoint(0, 0) {
    _setXCallback = std::move(setXCallback);
    _setYCallback = std::move(setYCallback);
    _setXYCallback = std::move(setXYCallback);
    // Only a given x callback fills the gaps: a missing y or both-at-once callback borrows it,
    // while without one nothing is filled in.
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

GxPoint& GxCallbackPoint::set(double X, double Y) {
    GxPoint::set(X, Y);
    if (_setXYCallback) _setXYCallback(*this);
    return *this;
}

void GxCallbackPoint::destroy() {
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

double GxCallbackPoint::set_x(double v) {
    x = v;
    if (_setXCallback) _setXCallback(*this);
    return v;
}

double GxCallbackPoint::set_y(double v) {
    y = v;
    if (_setYCallback) _setYCallback(*this);
    return v;
}

} // namespace gx
