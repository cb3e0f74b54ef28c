#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

// A filter a text field is drawn through: it works on the field's drawn
// picture and may reach past its box by margin() pixels.
struct BitmapFilter {
    virtual ~BitmapFilter() = default;
    virtual int margin() const { return 0; }
    // Replaces the premultiplied ARGB32 picture px (w x h) with the filtered one.
    virtual void apply(uint32_t* px, int w, int h) const {}
};

// A soft shadow of the picture's shape: offset by distance along angle
// (degrees, 0 to the right, 90 down), blurred, in one colour.
struct DropShadowFilter : BitmapFilter {
    DropShadowFilter(double distance = 4, double angle = 45, uint32_t color = 0, double alpha = 1, double blurX = 4,
                     double blurY = 4, double strength = 1, int quality = 1, bool inner = false,
                     bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}
    double distance, angle;
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
    int margin() const override;
    void apply(uint32_t* px, int w, int h) const override;
};

// A soft halo of one colour around (or, inner, inside) the picture's shape.
struct GlowFilter : BitmapFilter {
    GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6, double strength = 2,
               int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality), inner(inner),
          knockout(knockout) {}
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout;
    int margin() const override;
    void apply(uint32_t* px, int w, int h) const override;
};

// Draws paint (a picture inside the box 0, 0, w, h) onto cr through the
// filters, in order, each working on the result of the one before.
void drawFiltered(cairo_t* cr, double w, double h, const std::vector<std::shared_ptr<BitmapFilter>>& filters,
                  const std::function<void(cairo_t*)>& paint);

} // namespace platform
