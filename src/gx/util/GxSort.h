#pragma once
#include "gx/GxRef.h"

namespace gx {

// Compare functions for GxTypedGroup::sort.
class GxSort {
public:
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    // order when value1 < value2, -order when value1 > value2, 0 otherwise
    // (equal values, or a value that is not a number).
    static int byValues(int order, double value1, double value2) {
        if (value1 < value2) return order;
        if (value1 > value2) return -order;
        return 0;
    }

    template <class O>
    static int byY(int order, const Ref<O>& object1, const Ref<O>& object2) {
        return byValues(order, yOf(*object1), yOf(*object2));
    }

private:
    template <class O>
    static double yOf(const O& o) {
        if constexpr (requires { o.y(); }) return o.y();
        else return o.y;
    }
};

} // namespace gx
