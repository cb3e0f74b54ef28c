/*
 * Checks motion tweens against hand-worked positions, curve lengths and durations, driving each
 * tween through the fixture's steps(), which advances the tween manager by GxG::elapsed per call
 * (0.016 s unless a test sets it, so 63 steps reach 1.008 s). The linear and circular motions
 * tested here keep their own x, y and hand them to the object one update late, while linear and
 * quadratic paths move the object in the same update. Several tests run a shape backward and
 * expect the mirrored positions. The last tests check that degenerate paths stay finite and end on
 * their last point, and that destroyed paths return their points to the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/motion/CircularMotion.h"
#include "gx/tweens/motion/CubicMotion.h"
#include "gx/tweens/motion/LinearMotion.h"
#include "gx/tweens/motion/LinearPath.h"
#include "gx/tweens/motion/QuadMotion.h"
#include "gx/tweens/motion/QuadPath.h"
#include "gx/util/GxPoint.h"
#include "support/TweenFixture.h"

using namespace gx;

namespace {

class MotionTweenTest : public testsupport::TweenFixture {
protected:
    // Builds pooled points through GxPoint::get in the given order, so a test can write a path as
    // coordinate pairs.
    static std::vector<Ref<GxPoint>> pts(std::initializer_list<std::pair<double, double>> xy) {
        std::vector<Ref<GxPoint>> out;
        for (const auto& p : xy) out.push_back(GxPoint::get(p.first, p.second));
        return out;
    }
    // Runs f and returns the message of the gx Error it throws, or an empty string when it throws
    // none; other exception types are not caught and fail the test.
    static std::string errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }
};

struct XY {
    double x, y;
};

} // namespace

TEST_F(MotionTweenTest, LinearMotionTrailsByOneUpdateAndLandsOnTheEnd) {
    auto o = make<GxObject>();
    auto m = GxTween::linearMotion(o, 0, 0, 100, 0, 1);
    EXPECT_TRUE(o->immovable);
    // Each update advances the motion by 0.016 of its one-second run, 1.6 px of the 100 px line,
    // while the object still shows the previous update's value.
    steps(1);
    EXPECT_NEAR(m->x, 1.6, 1e-12);
    EXPECT_EQ(o->x, 0);
    steps(1);
    EXPECT_NEAR(m->x, 3.2, 1e-12);
    EXPECT_NEAR(o->x, 1.6, 1e-12);
    steps(61);  // 1.008 s: the update that finishes
    EXPECT_EQ(m->x, 100);
    EXPECT_EQ(o->x, 100);
    EXPECT_TRUE(GxTween::manager->tweens().empty());

    // With the flag false the sixth argument is a speed: the 30-40 line is 50 long, so speed 50
    // gives a one-second duration.
    auto bySpeed = GxTween::linearMotion(o, 0, 0, 30, 40, 50, false);
    EXPECT_EQ(bySpeed->get_distance(), 50);
    EXPECT_EQ(bySpeed->duration, 1);
}

TEST_F(MotionTweenTest, MotionsAtSampleProgress) {
    // Four updates of a quarter second over one second: progress 0.25 .. 1.
    struct Case {
        const char* name;
        std::function<Ref<Motion>(const Ref<GxObject>&, const TweenOptions&)> make;
        XY at[4];
    };
    // The offset of each coordinate at 45 degrees on a radius-10 circle, 10 times sqrt(0.5), about
    // 7.071.
    const double r = std::sqrt(0.5) * 10;
    // Expected points follow the curve formulas at t = 0.25, 0.5, 0.75 and 1; for the quadratic at
    // 0.25, x = 2·0.25·0.75·50 + 0.0625·100 = 25 and y = 2·0.25·0.75·100 = 37.5. Circles turn a
    // quarter per quarter of progress, in opposite senses, and return at 1 to where they began.
    const Case cases[] = {
        {"line", [](auto& o, auto& op) { return GxTween::linearMotion(o, 10, 20, 50, -20, 1, true, op); },
         {{20, 10}, {30, 0}, {40, -10}, {50, -20}}},
        {"quad", [](auto& o, auto& op) { return GxTween::quadMotion(o, 0, 0, 50, 100, 100, 0, 1, true, op); },
         {{25, 37.5}, {50, 50}, {75, 37.5}, {100, 0}}},
        {"cubic",
         [](auto& o, auto& op) { return GxTween::cubicMotion(o, 0, 0, 0, 100, 100, 100, 100, 0, 1, op); },
         {{15.625, 56.25}, {50, 75}, {84.375, 56.25}, {100, 0}}},
        {"clockwise", [](auto& o, auto& op) { return GxTween::circularMotion(o, 0, 0, 10, 90, true, 1, true, op); },
         {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}},
        {"counter", [](auto& o, auto& op) { return GxTween::circularMotion(o, 0, 0, 10, 90, false, 1, true, op); },
         {{-10, 0}, {0, 10}, {10, 0}, {0, -10}}},
        {"from 45", [](auto& o, auto& op) { return GxTween::circularMotion(o, 5, 5, 10, 45, true, 1, true, op); },
         {{5 + r, 5 + r}, {5 - r, 5 + r}, {5 - r, 5 - r}, {5 + r, 5 - r}}},
    };
    // Each step now advances a quarter second, a quarter of the one-second duration.
    GxG::elapsed = 0.25;
    for (const auto& c : cases) {
        auto o = make<GxObject>();
        auto m = c.make(o, {});
        for (int k = 0; k < 4; ++k) {
            steps(1);
            EXPECT_NEAR(m->x, c.at[k].x, 1e-9) << c.name << " " << k;
            EXPECT_NEAR(m->y, c.at[k].y, 1e-9) << c.name << " " << k;
        }
        // The last update leaves the object itself on the end point.
        EXPECT_NEAR(o->x, c.at[3].x, 1e-9) << c.name;
        EXPECT_NEAR(o->y, c.at[3].y, 1e-9) << c.name;

        // Backward, the same shape from its end to its start.
        TweenOptions back;
        back.type = GxTween::ONESHOT | GxTween::BACKWARD;
        auto b = c.make(make<GxObject>(), back);
        // Backward progress goes from 1 to 0.25 in three quarter steps, which is where the forward
        // run stood after its first step.
        steps(3);
        EXPECT_NEAR(b->x, c.at[0].x, 1e-9) << c.name << " backward";
        EXPECT_NEAR(b->y, c.at[0].y, 1e-9) << c.name << " backward";
    }
}

TEST_F(MotionTweenTest, ACircleStartsWhereTheObjectWasUntilItsSecondUpdate) {
    auto o = make<GxObject>();
    o->setPosition(70, 80);
    // The object at (70, 80) is first moved to the motion's own x, y, still 0, 0, and reaches the
    // circle only on the second update; over 10 s that second update is still almost at the start
    // point.
    auto m = GxTween::circularMotion(o, 0, 0, 10, 90, true, 10);
    steps(1);
    EXPECT_EQ(o->x, 0);  // the motion's own x, y before its first update
    EXPECT_EQ(o->y, 0);
    steps(1);
    EXPECT_NEAR(o->y, -10, 1e-3);  // on the circle, near the top
    // 2π·10 is about 62.83, so a speed of 62.83 makes one lap last about one second.
    EXPECT_NEAR(m->get_circumference(), 62.83, 0.01);
    auto bySpeed = GxTween::circularMotion(o, 0, 0, 10, 0, true, 62.83, false);
    EXPECT_NEAR(bySpeed->duration, 1, 1e-4);
}

TEST_F(MotionTweenTest, QuadraticCurveLengths) {
    struct Case {
        double x0, y0, x1, y1, x2, y2, length;
    };
    const Case cases[] = {
        {0, 0, 50, 100, 100, 0, 147.894},
        {0, 0, 0, 100, 100, 100, 162.3225},
        {0, 0, 50, 0, 100, 0, 100},    // control midway: a straight line
        {0, 0, 150, 0, 100, 0, 125},   // control beyond the end: out to 112.5 and back
        {0, 0, -50, 0, 100, 0, 125},   // control before the start: back to -12.5 first
        {0, 0, 0, 0, 30, 40, 50},      // control on the start
        {7, 7, 7, 7, 7, 7, 0},         // a point
    };
    // The straight and point cases have exact lengths, so they check that collinear controls and
    // coincident points are measured, not only the general shape.
    for (const auto& c : cases)
        EXPECT_NEAR(QuadMotion::curveLength(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), c.length, 1e-3)
            << c.x1 << "," << c.y1;

    // Asked half-way, the length runs from the current position to the end.
    GxG::elapsed = 0.5;
    auto q = GxTween::quadMotion(make<GxObject>(), 0, 0, 50, 100, 100, 0, 1);
    // Before any update the distance is the whole curve.
    EXPECT_NEAR(q->get_distance(), 147.894, 1e-3);
    steps(1);
    // After one half-second step the object is at (50, 50); the remaining distance is a new curve
    // from there with the original control (50, 100) and end (100, 0).
    EXPECT_NEAR(q->get_distance(), QuadMotion::curveLength(50, 50, 50, 100, 100, 0), 1e-12);
    // Speed 50 along a straight curve 100 long gives a two-second duration.
    auto bySpeed = GxTween::quadMotion(make<GxObject>(), 0, 0, 50, 0, 100, 0, 50, false);
    EXPECT_EQ(bySpeed->duration, 2);
}

TEST_F(MotionTweenTest, ZeroLengthMotionsEndAtTheirFirstUpdate) {
    auto o = make<GxObject>();
    auto m = GxTween::linearMotion(o, 30, 40, 30, 40, 100, false);  // 0 / 100
    auto q = GxTween::quadMotion(make<GxObject>(), 5, 5, 5, 5, 5, 5, 0, false);  // 0 / 0
    EXPECT_EQ(m->duration, 0);
    // One step finishes both tweens, leaving each on its end point and the manager empty.
    steps(1);
    EXPECT_EQ(o->x, 30);
    EXPECT_EQ(o->y, 40);
    EXPECT_EQ(q->x, 5);
    EXPECT_TRUE(GxTween::manager->tweens().empty());
}

TEST_F(MotionTweenTest, LinearPathMeasuresAndFollowsItsChain) {
    auto o = make<GxObject>();
    // Segments of 100 and 50 make 150; pointD holds the running distance at each point and pointT
    // its share of the whole, so the second point sits at 100/150 = 2/3, and speed 100 gives 1.5
    // s.
    auto p = GxTween::linearPath(o, pts({{0, 0}, {100, 0}, {100, 50}}), 100, false);
    EXPECT_EQ(p->distance, 150);
    EXPECT_EQ(p->pointD(), (std::vector<double>{0, 100, 150}));
    EXPECT_EQ(p->pointT().size(), 3u);
    EXPECT_DOUBLE_EQ(p->pointT()[1], 2.0 / 3);
    EXPECT_EQ(p->pointT()[2], 1);
    EXPECT_EQ(p->duration, 1.5);

    const XY forward[] = {{25, 0}, {50, 0}, {75, 0}, {100, 0}, {100, 25}, {100, 50}};
    // A quarter second is 1/6 of 1.5 s, so each step moves 25 along the chain: four steps along
    // the first segment, then two down the second.
    GxG::elapsed = 0.25;
    for (const auto& at : forward) {
        steps(1);
        EXPECT_NEAR(o->x, at.x, 1e-9);  // a path hands the object its new position at once
        EXPECT_NEAR(o->y, at.y, 1e-9);
    }

    TweenOptions back;
    back.type = GxTween::BACKWARD;
    auto b = make<GxObject>();
    // Backward over 1.5 s visits the forward positions in reverse from forward[4], then reaches
    // (0, 0) on the sixth step.
    auto bp = GxTween::linearPath(b, pts({{0, 0}, {100, 0}, {100, 50}}), 1.5, true, back);
    for (int k = 4; k >= 0; --k) {
        steps(1);
        EXPECT_NEAR(b->x, forward[k].x, 1e-9) << k;
        EXPECT_NEAR(b->y, forward[k].y, 1e-9) << k;
    }
    steps(1);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 0);
}

TEST_F(MotionTweenTest, PathPointsErrorsAndReMeasuring) {
    auto p = std::make_shared<LinearPath>();
    EXPECT_EQ(errorOf([&] { p->getPoint(); }), "No points have been added to the path yet.");
    p->addPoint(1, 2);
    EXPECT_EQ(errorOf([&] { p->setMotion(1); }), "A LinearPath must have at least 2 points to operate.");
    p->addPoint(3, 4)->addPoint(5, 6);
    // With three points, index 4 gives the point at (3, 4) and a negative index gives null.
    EXPECT_EQ(p->getPoint(4)->x, 3);
    EXPECT_EQ(p->getPoint(-1), nullptr);
    p->setMotion(1);
    EXPECT_EQ(p->pointT().size(), 3u);
    // A point added after setMotion counts only once setMotion runs again: the chain is then
    // sqrt(8), sqrt(8) and 4 long, and pointT gains a fourth entry ending at 1.
    p->addPoint(5, 10);
    p->setMotion(1);
    EXPECT_EQ(p->pointT().size(), 4u);
    EXPECT_EQ(p->distance, std::sqrt(8.0) * 2 + 4);
    EXPECT_EQ(p->pointT()[3], 1);

    auto q = std::make_shared<QuadPath>();
    EXPECT_EQ(errorOf([&] { q->getPoint(); }), "No points have been added to the path yet.");
    const std::string quadError =
        "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
    // A QuadPath needs an odd count of at least three points, so 1, 2 and 4 all fail.
    for (int n : {1, 2, 4}) {
        auto e = std::make_shared<QuadPath>();
        for (int i = 0; i < n; ++i) e->addPoint(i, i * i);
        EXPECT_EQ(errorOf([&] { e->setMotion(1); }), quadError) << n;
    }
    // The factory functions fail the same way on an empty list and leave no tween in the manager.
    EXPECT_EQ(errorOf([&] { GxTween::linearPath(make<GxObject>(), {}); }),
              "A LinearPath must have at least 2 points to operate.");
    EXPECT_EQ(errorOf([&] { GxTween::quadPath(make<GxObject>(), {}); }), quadError);
    EXPECT_TRUE(GxTween::manager->tweens().empty());
}

TEST_F(MotionTweenTest, QuadPathSharesProgressByCurveLength) {
    auto o = make<GxObject>();
    auto one = GxTween::quadPath(o, pts({{0, 0}, {50, 100}, {100, 0}}), 1);
    // One curve has boundaries 0 and 1, so half progress stands at its middle, (50, 50).
    EXPECT_EQ(one->curveT(), (std::vector<double>{0, 1}));
    EXPECT_NEAR(one->distance(), 147.894, 1e-3);
    GxG::elapsed = 0.5;
    steps(1);
    EXPECT_NEAR(o->x, 50, 1e-9);
    EXPECT_NEAR(o->y, 50, 1e-9);

    auto two = GxTween::quadPath(make<GxObject>(), pts({{0, 0}, {50, 100}, {100, 0}, {150, 0}, {200, 0}}), 1);
    const double l0 = QuadMotion::curveLength(0, 0, 50, 100, 100, 0);
    // curveD holds each curve's own length, not a running sum as pointD does; the straight second
    // curve is 100 long, so the boundary between curves sits at l0 / (l0 + 100).
    EXPECT_EQ(two->curveD(), (std::vector<double>{l0, 100}));
    ASSERT_EQ(two->curveT().size(), 3u);
    EXPECT_DOUBLE_EQ(two->curveT()[1], l0 / (l0 + 100));
    EXPECT_EQ(two->curveT()[2], 1);
    // Backward it starts at the end of the last curve.
    TweenOptions back;
    back.type = GxTween::BACKWARD;
    // A 0.001-second step over 1 s covers about 0.001 of the roughly 248-long path, about 0.25, so
    // x stays within 0.5 of 200.
    GxG::elapsed = 0.001;
    auto b = make<GxObject>();
    GxTween::quadPath(b, pts({{0, 0}, {50, 100}, {100, 0}, {150, 0}, {200, 0}}), 1, true, back);
    steps(1);
    EXPECT_NEAR(b->x, 200, 0.5);
    EXPECT_NEAR(b->y, 0, 1e-9);
}

TEST_F(MotionTweenTest, DegeneratePathsNeverProduceNotANumber) {
    // Repeated points, chains of length 0 and straight curves: every
    // position stays a number and the object ends on the last point.
    struct Case {
        const char* name;
        bool quad;
        std::vector<std::pair<double, double>> points;
    };
    const Case cases[] = {
        {"repeated start", false, {{0, 0}, {0, 0}, {10, 0}}},
        {"repeated middle", false, {{0, 0}, {10, 0}, {10, 0}, {10, 10}}},
        {"one place", false, {{4, 4}, {4, 4}, {4, 4}}},
        {"straight curve", true, {{0, 0}, {50, 0}, {100, 0}}},
        {"curve of a point", true, {{0, 0}, {10, 10}, {20, 20}, {20, 20}, {20, 20}}},
        {"all one place", true, {{3, 3}, {3, 3}, {3, 3}}},
    };
    for (const auto& c : cases) {
        for (bool useDuration : {true, false}) {
            // Clearing each round makes the emptiness check below reflect only this round's path.
            GxTween::manager->clear();
            auto o = make<GxObject>();
            std::vector<Ref<GxPoint>> list;
            for (const auto& p : c.points) list.push_back(GxPoint::get(p.first, p.second));
            // The same number means 1 s in duration mode or speed 100 in speed mode; with
            // 0.1-second steps every case here ends within the 12 steps allowed.
            Ref<Motion> m = c.quad ? Ref<Motion>(GxTween::quadPath(o, list, useDuration ? 1 : 100, useDuration))
                                   : Ref<Motion>(GxTween::linearPath(o, list, useDuration ? 1 : 100, useDuration));
            GxG::elapsed = 0.1;
            for (int k = 0; k < 12 && !GxTween::manager->tweens().empty(); ++k) {
                steps(1);
                ASSERT_FALSE(std::isnan(o->x) || std::isnan(o->y)) << c.name << " step " << k;
            }
            EXPECT_TRUE(GxTween::manager->tweens().empty()) << c.name;
            EXPECT_EQ(o->x, c.points.back().first) << c.name;
            EXPECT_EQ(o->y, c.points.back().second) << c.name;
        }
    }
}

TEST_F(MotionTweenTest, DestroyedPathsGiveTheirPointsBack) {
    auto o = make<GxObject>();
    auto p = GxTween::linearPath(o, pts({{0, 0}, {10, 0}}), 1);
    // Keeps the last point so the pool's next handout can be compared with it.
    Ref<GxPoint> last = p->points[1];
    GxTween::manager->clear();
    EXPECT_TRUE(p->points.empty());
    EXPECT_EQ(p->object(), nullptr);
    EXPECT_EQ(GxPoint::get(), last);  // reused from the pool
    p->update();                        // harmless after destroy
}
