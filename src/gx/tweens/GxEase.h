#pragma once
#include <functional>
#include <string>

namespace gx {

using EaseFunction = std::function<double(double)>;

// Easing curves over a run's linear progress t (0 to 1; other values are
// computed by the same formulas). The constants are variables read at every
// call, so changing one changes every later curve that uses it.
class GxEase {
public:
    GxEase() = delete;

    static inline double PI2 = 1.5707963267948966;
    static inline double B1 = 1 / 2.75;
    static inline double B2 = 2 / 2.75;
    static inline double B3 = 1.5 / 2.75;
    static inline double B4 = 2.5 / 2.75;
    static inline double B5 = 2.25 / 2.75;
    static inline double B6 = 2.625 / 2.75;
    static inline double ELASTIC_AMPLITUDE = 1;
    static inline double ELASTIC_PERIOD = 0.4;

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);

    // The function of that name as a value (scripts and options name eases);
    // an empty function for an unknown name.
    static EaseFunction byName(const std::string& name);
};

} // namespace gx
