/*
 * Checks that a swipe's angle is in degrees clockwise from straight up, with screen y growing
 * downward, so up is 0, right 90, down 180, left -90 and a zero-length swipe 0, and checks its
 * length and duration.
 */
#include <gtest/gtest.h>

#include "gx/input/GxSwipe.h"
#include "gx/util/GxPoint.h"
#include "support/TestAccess.h"

using namespace gx;

TEST(GxSwipe, AngleDistanceAndDuration) {
    struct Case {
        double dx, dy, angle;
    };
    const Case cases[] = {
        {0, -5, 0},    {5, 0, 90},  {0, 5, 180},   {-5, 0, -90},    {3, -3, 45},
        {3, 3, 135},   {-3, 3, -135}, {-3, -3, -45}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        GxSwipe s(-1, GxPoint::get(10, 10), GxPoint::get(10 + c.dx, 10 + c.dy), 100);
        EXPECT_NEAR(s.get_angle(), c.angle, 1e-9) << c.dx << "," << c.dy;
    }
    // Between the diagonals the approximation is a few degrees off.
    GxSwipe off(-1, GxPoint::get(0, 0), GxPoint::get(3, 4), 100);
    // For (3,4) the exact bearing is about 143.13 degrees, so this pins the approximation's own
    // value.
    EXPECT_NEAR(off.get_angle(), 141.43, 0.01);
    EXPECT_EQ(off.get_distance(), 5);
    EXPECT_EQ(gx::TestAccess::swipeTicks(off), off.get_duration());
}
