#pragma once
#include <optional>

namespace gx {

// A range of numbers for the emitter's ranged properties.
class Bounds {
public:
    // Fills the fields itself: set() is virtual.
    explicit Bounds(double Min = 0, std::optional<double> Max = std::nullopt) : min(Min), max(Max ? *Max : Min) {}
    virtual ~Bounds() = default;

    double min = 0;
    double max = 0;

    virtual Bounds& set(double Min, std::optional<double> Max = std::nullopt) {
        min = Min;
        max = Max ? *Max : Min;
        return *this;
    }
    bool degenerate() const { return min == max; }
};

} // namespace gx
