/*
 * A seeded pseudo-random source kept entirely in static state. generate advances _internalSeed and
 * float_ scales it into [0, 1]. The ranged, chance, weighted and color draws all build on these
 * two, so every call moves one shared sequence. The helper fields hold the last values drawn.
 * set_globalSeed restarts the sequence, and resetGlobalSeed seeds it from the system's random
 * device.
 */
#include "gx/util/GxRandom.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "gx/util/GxNumber.h"

namespace gx {

int32_t GxRandom::globalSeed = 1;
int32_t GxRandom::_internalSeed = 1;
int32_t GxRandom::_intHelper = 0;
int32_t GxRandom::_intHelper2 = 0;
int32_t GxRandom::_intHelper3 = 0;
double GxRandom::_floatHelper = 0;
int32_t GxRandom::_red = 0;
int32_t GxRandom::_green = 0;
int32_t GxRandom::_blue = 0;
int32_t GxRandom::_alpha = 0;

int32_t GxRandom::generate() {
    // The state 0 is a fixed point of the step (0 forever after); it is left
    // by stepping from 1 instead, which changes no other state's sequence.
    int32_t state = _internalSeed == 0 ? 1 : _internalSeed;
    // The product wraps in 32 bits. The remainder of a negative product is negative in C++, so the
    // mask keeps the stored state non-negative.
    int32_t product = mulWrap(state, MULTIPLIER);
    int32_t r = product % MODULUS;
    _internalSeed = r & 0x7fffffff;
    return _internalSeed;
}

// At most 1, since the state never exceeds 2147483647.
double GxRandom::float_() { return generate() / 2147483647.0; }

int32_t GxRandom::intRanged(int32_t min, int32_t max, const std::vector<int32_t>* excludes) {
    if (min == max) {
        _intHelper = min;
        return min;
    }
    if (min > max) std::swap(min, max);
    // Counted in double so the full int range cannot overflow; for 1 to 6 the count is 6, and f =
    // 0.5 gives floor(4.0) = 4.
    const double count = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    auto draw = [&] {
        double f = float_();
        double v = f * count;
        v = v + min;
        return toInt32(std::floor(v));
    };
    auto excluded = [&](int32_t x) {
        return excludes && std::find(excludes->begin(), excludes->end(), x) != excludes->end();
    };
    int32_t x = draw();
    _intHelper = x;
    if (!excludes || excludes->empty()) return x;
    // MAX_RETRIES counts the first draw too.
    for (int attempt = 1; excluded(x) && attempt < MAX_RETRIES; ++attempt) {
        x = draw();
        _intHelper = x;
    }
    if (!excluded(x)) return x;
    // Bounded: walk up from the last draw (wrapping in the range) to the next
    // value that is allowed; when every value is excluded the draw stands.
    int64_t span = static_cast<int64_t>(max) - min + 1;
    // Among excludes->size() + 1 consecutive values at least one is allowed, unless the range is
    // smaller. For range 1 to 6, draw 3 and excludes {3, 4}, 4 is skipped and 5 returned.
    int64_t limit = std::min<int64_t>(span, static_cast<int64_t>(excludes->size()) + 1);
    for (int64_t k = 1; k <= limit; ++k) {
        int32_t c = static_cast<int32_t>(min + ((static_cast<int64_t>(x) - min + k) % span));
        if (!excluded(c)) {
            _intHelper = c;
            return c;
        }
    }
    return x;
}

double GxRandom::floatRanged(double min, double max, const std::vector<double>* excludes) {
    if (min == max) {
        _floatHelper = min;
        return min;
    }
    if (min > max) {
        // Swaps through the sum: 5 and 2 give s = 7, max = 5, min = 2.
        double s = min + max;
        max = s - max;
        min = s - max;
    }
    const double range = max - min;
    auto excluded = [&](double x) {
        return excludes && std::find(excludes->begin(), excludes->end(), x) != excludes->end();
    };
    double x = min + float_() * range;
    _floatHelper = x;
    for (int attempt = 1; excluded(x) && attempt < MAX_RETRIES; ++attempt) {
        x = min + float_() * range;
        _floatHelper = x;
    }
    // Bounded: step to the neighbouring doubles until one is allowed.
    for (size_t k = 0; excluded(x) && excludes && k <= excludes->size(); ++k) {
        double up = std::nextafter(x, max);
        x = up < max ? up : std::nextafter(x, min);
        _floatHelper = x;
    }
    return x;
}

bool GxRandom::chanceRoll(double chance) {
    // chance is a percentage, so 25 succeeds when the draw is below 25.
    double r = floatRanged(0, 100);
    return r < chance;
}

int32_t GxRandom::sign(double chance) { return chanceRoll(chance) ? 1 : -1; }

// Subtracts each weight from the draw until one weight exceeds the remainder. Weights {1, 3} and a
// draw of 2.5 leave 1.5 after the first weight, and 3 > 1.5 picks index 1.
int32_t GxRandom::weightedPick(const std::vector<double>& weights) {
    _floatHelper = 0;
    for (double w : weights) _floatHelper += w;
    double r = floatRanged(0, _floatHelper);
    _floatHelper = r;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > _floatHelper) {
            _intHelper = static_cast<int32_t>(i);
            return _intHelper;
        }
        _floatHelper -= weights[i];
    }
    // No index found (empty, all weights 0 or below, or rounding): answer the
    // last index with a positive weight, else 0, so the result is always usable.
    for (size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0) return static_cast<int32_t>(i);
    }
    return 0;
}

namespace {
int32_t clampChannel(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// ARGB order: alpha in the top byte, then red, green and blue.
uint32_t pack(int32_t a, int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(a) << 24) | ((static_cast<uint32_t>(r) & 0xFF) << 16) |
           ((static_cast<uint32_t>(g) & 0xFF) << 8) | (static_cast<uint32_t>(b) & 0xFF);
}
} // namespace

uint32_t GxRandom::color(int32_t min, int32_t max, int32_t alpha, bool greyScale) {
    min = clampChannel(min);
    max = clampChannel(max);
    alpha = clampChannel(alpha);
    if (max < min) std::swap(min, max);
    _red = intRanged(min, max);
    if (greyScale) {
        _green = _red;
        _blue = _red;
    } else {
        _green = intRanged(min, max);
        _blue = intRanged(min, max);
    }
    // An alpha of 0 or 1 is read as a fraction, giving 0 or 255; larger values are used as they
    // are.
    int32_t a = alpha > 1 ? alpha : alpha * 255;
    return pack(a, _red, _green, _blue);
}

uint32_t GxRandom::colorExt(int32_t minR, int32_t maxR, int32_t minG, int32_t maxG, int32_t minB, int32_t maxB,
                            std::optional<int32_t> minA, std::optional<int32_t> maxA) {
    minR = clampChannel(minR);
    maxR = clampChannel(maxR);
    minG = clampChannel(minG);
    maxG = clampChannel(maxG);
    minB = clampChannel(minB);
    maxB = clampChannel(maxB);
    // An absent alpha bound defaults to fully opaque 255.
    const int32_t loA = clampChannel(minA.value_or(255));
    const int32_t hiA = clampChannel(maxA.value_or(255));
    _red = intRanged(minR, maxR);
    _green = intRanged(minG, maxG);
    _blue = intRanged(minB, maxB);
    _alpha = intRanged(loA, hiA);
    int32_t a = _alpha > 1 ? _alpha : _alpha * 255;
    return pack(a, _red, _green, _blue);
}

int32_t GxRandom::set_globalSeed(int32_t seed) {
    // Seeds below 1 become 1, and both the public and the internal seeds restart.
    if (seed < 1) seed = 1;
    globalSeed = seed;
    _internalSeed = seed;
    return seed;
}

int32_t GxRandom::resetGlobalSeed() {
    // The engine is seeded once from random_device. u times 2147483647 is truncated, and a result
    // of 0 becomes 1 through set_globalSeed.
    static std::mt19937_64 source{std::random_device{}()};
    double u = std::uniform_real_distribution<double>(0.0, 1.0)(source);
    int32_t seed = toInt32(u * 2147483647.0);
    return set_globalSeed(seed);
}

} // namespace gx
