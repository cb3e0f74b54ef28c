#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace gx {

// The engine's one pseudo-random generator: a Lehmer step (multiplier 48271,
// modulus 2^31 - 1) whose product wraps to 32 bits first. Every random value
// of the engine comes from this one state, so a seed gives one sequence.
class GxRandom {
    friend struct TestAccess;
public:
    static constexpr int32_t MULTIPLIER = 48271;
    static constexpr int32_t MODULUS = 2147483647;
    // Attempts an excluded-values retry makes before it searches instead.
    static constexpr int MAX_RETRIES = 1000;

    static int32_t globalSeed;

    static int32_t generate();
    static int32_t int_() { return generate(); }
    static double float_();
    static int32_t intRanged(int32_t min = 0, int32_t max = 2147483647, const std::vector<int32_t>* excludes = nullptr);
    static double floatRanged(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    static bool chanceRoll(double chance = 50);
    static int32_t sign(double chance = 50);
    static int32_t weightedPick(const std::vector<double>& weights);
    static uint32_t color(int32_t min = 0, int32_t max = 255, int32_t alpha = 255, bool greyScale = false);
    static uint32_t colorExt(int32_t minR = 0, int32_t maxR = 255, int32_t minG = 0, int32_t maxG = 255,
                             int32_t minB = 0, int32_t maxB = 255, std::optional<int32_t> minA = {},
                             std::optional<int32_t> maxA = {});

    // One element drawn from positions start..end (end clamped to the last);
    // a default value (null for references) for an empty list.
    template <class T> static T getObject(const std::vector<T>& list, int32_t start = 0, int32_t end = 0) {
        if (list.empty()) return T{};
        const int32_t count = static_cast<int32_t>(list.size());
        if (start < 0) start = 0;
        if (end < start) { int32_t t = end; end = start; start = t; }
        if (end <= 0 || end >= count) end = count - 1;
        int32_t pos = intRanged(start, end);
        if (pos < 0 || pos >= count) return T{};
        return list[static_cast<size_t>(pos)];
    }

    // Exchanges drawn pairs in place; an empty list is left alone.
    template <class T> static std::vector<T>& shuffleArray(std::vector<T>& list, int32_t exchanges) {
        if (exchanges < 0) exchanges = 0;
        const int32_t last = static_cast<int32_t>(list.size()) - 1;
        for (int32_t i = 0; i < exchanges; ++i) {
            _intHelper2 = intRanged(0, last);
            _intHelper3 = intRanged(0, last);
            if (_intHelper2 < 0 || _intHelper3 < 0 || _intHelper2 > last || _intHelper3 > last) continue;
            std::swap(list[static_cast<size_t>(_intHelper2)], list[static_cast<size_t>(_intHelper3)]);
        }
        return list;
    }

    static int32_t set_globalSeed(int32_t seed);
    static int32_t resetGlobalSeed();

private:
    static int32_t _internalSeed;
    static int32_t _intHelper, _intHelper2, _intHelper3;
    static double _floatHelper;
    static int32_t _red, _green, _blue, _alpha;
};

} // namespace gx
