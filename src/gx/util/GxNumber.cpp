#include "gx/util/GxNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace gx {

int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    // Reduce modulo 2^32 so out-of-range values wrap instead of being undefined.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(m));
}

double roundHalfUp(double v) { return std::floor(v + 0.5); }

std::string numberToString(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[64];
    // std::to_chars is locale-independent; %.15g semantics via general format.
    auto res = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    // to_chars writes exponents as e+20 / e-07; keep the C form (two digits minimum).
    return s;
}

std::string intToString(int64_t v) { return std::to_string(v); }

} // namespace gx
