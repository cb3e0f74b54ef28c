/*
 * Checks the easing curves looked up by name against a table of exact points and against the
 * shared rules. Every in-out curve is 0.5 at the midpoint, and every in and out curve starts at 0
 * and ends at 1, except expo and elastic. An unknown name returns an empty function. The elastic
 * curves read the mutable static period and amplitude on every call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/tweens/GxEase.h"

using gx::GxEase;

namespace {

// This is one expected sample: the curve's name, the input t and the exact output.
struct Point { const char* name; double t; double want; };

// The curves at points that pin each formula (ends, joins and the values
// where a wrong constant or a swapped branch would show).
const Point kPoints[] = {
    {"quadIn", 0.5, 0.25},          {"quadOut", 0.5, 0.75},         {"quadInOut", 0.25, 0.125},
    {"quadInOut", 0.75, 0.875},     {"cubeIn", 0.5, 0.125},         {"cubeOut", 0.5, 0.875},
    {"cubeInOut", 0.25, 0.0625},    {"cubeInOut", 0.75, 0.9375},    {"quartIn", 0.5, 0.0625},
    {"quartOut", 0.5, 0.9375},      {"quartInOut", 0.25, 0.03125},  {"quartInOut", 0.75, 0.96875},
    {"quintIn", 0.5, 0.03125},      {"quintOut", 0.5, 0.96875},     {"quintInOut", 0.25, 0.015625},
    {"quintInOut", 0.75, 0.984375}, {"sineIn", 1, 1},               {"sineOut", 0.5, std::sqrt(0.5)},
    {"sineInOut", 0.25, 0.5 - std::sqrt(0.5) / 2},                  {"bounceOut", 1, 1},
    {"bounceOut", 1.5 / 2.75, 0.75},{"bounceOut", 2.25 / 2.75, 0.9375},
    {"bounceOut", 2.625 / 2.75, 0.984375},                          {"bounceIn", 0, 0},
    {"bounceInOut", 0.25, (1 - GxEase::bounceOut(0.5)) / 2},        {"circIn", 1, 1},
    {"circOut", 0, 0},              {"circInOut", 0.25, (1 - std::sqrt(0.75)) / 2},
    {"expoIn", 0, 0.0009765625},    {"expoOut", 1, 0.9990234375},   {"expoInOut", 0.5, 0.5},
    {"backIn", 0.5, -0.0876975},    {"backOut", 0.5, 1.0876975},    {"backInOut", 0.5, 0.5},
    {"elasticOut", 0.25, 1.125},    {"elasticOut", 0, 0},           {"elasticIn", 0, -0.0009765625},
    {"elasticOut", 1, 1.0009765625},{"elasticInOut", 0.5, 0.5},
};

} // namespace

TEST(GxEase, CurvesAtTabledPoints) {
    for (const auto& p : kPoints) {
        auto fn = GxEase::byName(p.name);
        // An empty function means the name is unknown, so the loop stops there instead of calling
        // it.
        ASSERT_TRUE(fn) << p.name;
        EXPECT_NEAR(fn(p.t), p.want, 1e-9) << p.name << "(" << p.t << ")";
    }
}

TEST(GxEase, EveryInOutMeetsAtHalfAndEveryCurveEndsWhereItShould) {
    const char* families[] = {"quad", "cube", "quart", "quint", "sine", "bounce", "circ", "expo", "back", "elastic"};
    for (const char* f : families) {
        std::string base = f;
        EXPECT_NEAR(GxEase::byName(base + "InOut")(0.5), 0.5, 1e-9) << base;
        if (base == "expo" || base == "elastic") continue;  // their ends sit 2^-10 away by design
        EXPECT_NEAR(GxEase::byName(base + "In")(0), 0, 1e-9) << base;
        EXPECT_NEAR(GxEase::byName(base + "In")(1), 1, 1e-9) << base;
        EXPECT_NEAR(GxEase::byName(base + "Out")(0), 0, 1e-9) << base;
        EXPECT_NEAR(GxEase::byName(base + "Out")(1), 1, 1e-9) << base;
    }
    EXPECT_FALSE(GxEase::byName("noSuchEase"));
}

TEST(GxEase, ElasticConstantsAreReadAtEveryCall) {
    double in = GxEase::elasticIn(0.3), out = GxEase::elasticOut(0.3), inOut = GxEase::elasticInOut(0.3);
    GxEase::ELASTIC_PERIOD = 0.3;
    // The period changes all three elastic curves.
    EXPECT_NE(GxEase::elasticIn(0.3), in);
    EXPECT_NE(GxEase::elasticOut(0.3), out);
    EXPECT_NE(GxEase::elasticInOut(0.3), inOut);
    GxEase::ELASTIC_PERIOD = 0.4;
    GxEase::ELASTIC_AMPLITUDE = 2;
    EXPECT_NE(GxEase::elasticIn(0.3), in);
    EXPECT_NE(GxEase::elasticOut(0.3), out);
    // With the period back at 0.4, amplitude 2 changes in and out but leaves elasticInOut exactly
    // as it was, so the in-out curve does not read the amplitude.
    EXPECT_EQ(GxEase::elasticInOut(0.3), inOut);
    // The statics outlive this test, so the amplitude is put back at 1 for later tests.
    GxEase::ELASTIC_AMPLITUDE = 1;
}
