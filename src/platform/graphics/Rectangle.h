/*
 * An axis-aligned rectangle kept as its top-left corner and size, from which its edges and overlap
 * are derived.
 */
#pragma once
#include <algorithm>

namespace platform {

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    Rectangle() = default;
    Rectangle(double X, double Y, double W, double H) : x(X), y(Y), width(W), height(H) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Zero or negative width or height counts as empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }

    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only touch or miss give the empty one: (0,0,2,2) and (2,0,1,1) give l =
        // r = 2.
        if (r <= l || b <= t) return Rectangle();
        return Rectangle(l, t, r - l, b - t);
    }
    bool operator==(const Rectangle&) const = default;
};

} // namespace platform
