/*
 * Declares a rectangle of doubles that lives in a shared pool: callers take one with get and give
 * it back with put, and enable_shared_from_this lets put find the pointer that owns it. The edges
 * are computed from x, y, width and height, and the setters and copy helpers return the rectangle
 * for chaining.
 */
#pragma once
#include <memory>
#include <string>

#include "gx/interfaces/IGxPooled.h"
#include "gx/util/GxPool.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

class GxPoint;

// A pooled rectangle of doubles; fields are plain, the edge setters keep the far edge.
class GxRect : public IGxPooled, public std::enable_shared_from_this<GxRect> {
public:
    explicit GxRect(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    ~GxRect() override = default;

    double x = 0, y = 0, width = 0, height = 0;

    static GxPool<GxRect>& _pool();
    // Reuses a pooled instance instead of allocating, and sets every field from the arguments.
    static Ref<GxRect> get(double X = 0, double Y = 0, double Width = 0, double Height = 0);

    void put() override;
    virtual GxRect& setSize(double Width, double Height);
    virtual GxRect& set(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    virtual GxRect& copyFrom(const GxRect& rect);
    virtual GxRect& copyTo(GxRect& rect) const;
    virtual GxRect& copyFromFlash(const platform::Rectangle& r);
    virtual platform::Rectangle& copyToFlash(platform::Rectangle& r) const;
    virtual bool overlaps(const GxRect& rect) const;
    virtual bool containsGxPoint(const GxPoint& point) const;
    virtual GxRect& unionWith(const GxRect& rect);
    // Same as unionWith; it changes this rectangle in place.
    GxRect& union_(const GxRect& rect) { return unionWith(rect); }
    void destroy() override {}

    virtual double get_left() const { return x; }
    virtual double set_left(double v);
    virtual double get_right() const { return x + width; }
    virtual double set_right(double v);
    virtual double get_top() const { return y; }
    virtual double set_top(double v);
    virtual double get_bottom() const { return y + height; }
    virtual double set_bottom(double v);

    // Non-virtual shorthands that still dispatch through the virtual getters, so an override of
    // get_left also changes left().
    double left() const { return get_left(); }
    double right() const { return get_right(); }
    double top() const { return get_top(); }
    double bottom() const { return get_bottom(); }

    virtual std::string toString() const;
};

} // namespace gx
