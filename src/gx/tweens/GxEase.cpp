/*
 * Maps a run's linear progress t to an eased value with fixed formulas. Every curve is a static
 * function of t alone, except that the sine, bounce and elastic curves read the mutable constants
 * in GxEase at each call. Scripts and options reach the curves through byName, which looks a name
 * up in a fixed table and wraps the function pointer in a std::function.
 */
#include "gx/tweens/GxEase.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace gx {

namespace {
constexpr double PI = std::numbers::pi;
double sq(double v) { return v * v; }
double cube(double v) { return v * v * v; }
} // namespace

double GxEase::quadIn(double t) { return t * t; }
// Equal to 1 - (1 - t)^2. Worked example: t = 0.5 gives 0.75.
double GxEase::quadOut(double t) { return -t * (t - 2); }
// Both halves give 0.5 at t = 0.5, so the curve joins without a jump.
double GxEase::quadInOut(double t) { return t <= 0.5 ? t * t * 2 : 1 - sq(t - 1) * 2; }
double GxEase::cubeIn(double t) { return t * t * t; }
double GxEase::cubeOut(double t) { return 1 + cube(t - 1); }
// Worked example: t = 0.5 gives 0.125 * 4 = 0.5 on the first branch.
double GxEase::cubeInOut(double t) { return t <= 0.5 ? t * t * t * 4 : 1 + cube(t - 1) * 4; }
double GxEase::quartIn(double t) { return t * t * t * t; }
double GxEase::quartOut(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double GxEase::quartInOut(double t) {
    if (t <= 0.5) return t * t * t * t * 8;
    double u = 2 * t - 2;
    return 1 - u * u * u * u / 2;
}
double GxEase::quintIn(double t) { return t * t * t * t * t; }
double GxEase::quintOut(double t) {
    const double u = t - 1;
    return u * u * u * u * u + 1;
}
double GxEase::quintInOut(double t) {
    double u = t * 2;
    if (u < 1) return u * u * u * u * u / 2;
    u -= 2;
    return (u * u * u * u * u + 2) / 2;
}
// The argument runs from 0 to PI2 as t goes from 0 to 1, so changing PI2 changes these two curves.
double GxEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double GxEase::sineOut(double t) { return std::sin(PI2 * t); }
double GxEase::sineInOut(double t) { return 0.5 - std::cos(PI * t) / 2; }

// Four parabolas that each rise to a lower peak, split at B1, B2 and B4. Worked example: t = 1
// falls in the last piece, where 1 - B6 = 0.125/2.75, so 7.5625 * (0.125/2.75)^2 = 0.015625, and
// adding 0.984375 gives exactly 1.
double GxEase::bounceOut(double t) {
    if (t < B1) return 7.5625 * t * t;
    if (t < B2) return 7.5625 * sq(t - B3) + 0.75;
    if (t < B4) return 7.5625 * sq(t - B5) + 0.9375;
    return 7.5625 * sq(t - B6) + 0.984375;
}
// Mirrored in time and value, so the bounces come at the start.
double GxEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double GxEase::bounceInOut(double t) {
    // Each half squeezes a full bounce into half the time and half the height.
    if (t < 0.5) return (1 - bounceOut(1 - 2 * t)) / 2;
    return bounceOut(2 * t - 1) / 2 + 0.5;
}
double GxEase::circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double GxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double GxEase::circInOut(double t) {
    if (t <= 0.5) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    double u = 2 * t - 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}
// These never reach 0 or 1 exactly: expoIn(0) is 2^-10, and expoOut(1) is 1 - 2^-10.
double GxEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double GxEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double GxEase::expoInOut(double t) {
    if (t < 0.5) return std::pow(2, 10 * (t * 2 - 1)) / 2;
    return (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}
// Worked example: t = 1 gives 2.70158 - 1.70158 = 1. t = 0.5 gives about -0.088, so the value
// first dips below 0.
double GxEase::backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
double GxEase::backOut(double t) {
    double u = t - 1;
    return u * u * (2.70158 * u + 1.70158) + 1;
}
double GxEase::backInOut(double t) {
    double u = t * 2;
    if (u < 1) return u * u * (2.70158 * u - 1.70158) / 2;
    double w = u - 2;
    return 1 + w * w * (2.70158 * w + 1.70158) / 2;
}
double GxEase::elasticIn(double t) {
    double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
    // With amplitude 1 and period 0.4, s = 0.4 / (2π) * asin(1) = 0.1. This makes elasticIn(1) =
    // -sin(-π/2) = 1.
    double s = p / (2 * PI) * std::asin(1 / a);
    return -(a * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * PI) / p));
}
double GxEase::elasticOut(double t) {
    double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
    double s = p / (2 * PI) * std::asin(1 / a);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * (2 * PI) / p) + 1;
}
double GxEase::elasticInOut(double t) {
    // Unlike the other elastic curves, this one ignores ELASTIC_AMPLITUDE.
    double p = ELASTIC_PERIOD;
    double e = t - 0.5;
    double q = (e - p / 4) * (2 * PI) / p;
    if (t < 0.5) return -0.5 * (std::pow(2, 10 * e) * std::sin(q));
    return std::pow(2, -10 * e) * std::sin(q) * 0.5 + 1;
}

EaseFunction GxEase::byName(const std::string& name) {
    static const std::unordered_map<std::string, double (*)(double)> table = {
        {"quadIn", quadIn},       {"quadOut", quadOut},       {"quadInOut", quadInOut},
        {"cubeIn", cubeIn},       {"cubeOut", cubeOut},       {"cubeInOut", cubeInOut},
        {"quartIn", quartIn},     {"quartOut", quartOut},     {"quartInOut", quartInOut},
        {"quintIn", quintIn},     {"quintOut", quintOut},     {"quintInOut", quintInOut},
        {"sineIn", sineIn},       {"sineOut", sineOut},       {"sineInOut", sineInOut},
        {"bounceIn", bounceIn},   {"bounceOut", bounceOut},   {"bounceInOut", bounceInOut},
        {"circIn", circIn},       {"circOut", circOut},       {"circInOut", circInOut},
        {"expoIn", expoIn},       {"expoOut", expoOut},       {"expoInOut", expoInOut},
        {"backIn", backIn},       {"backOut", backOut},       {"backInOut", backInOut},
        {"elasticIn", elasticIn}, {"elasticOut", elasticOut}, {"elasticInOut", elasticInOut},
    };
    auto it = table.find(name);
    // An unknown name gives an empty function. Calling it without checking throws
    // std::bad_function_call.
    if (it == table.end()) return {};
    return it->second;
}

} // namespace gx
