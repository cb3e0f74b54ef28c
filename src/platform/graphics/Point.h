/*
 * A point in two dimensions, at the origin unless given coordinates.
 */
#pragma once

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    Point() = default;
    Point(double X, double Y) : x(X), y(Y) {}
};

} // namespace platform
