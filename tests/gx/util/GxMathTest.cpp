/*
 * Checks GxMath's rounding, bounding, wrapping and distance helpers and GxAngle's angle functions
 * against worked values, including half-way rounding, an empty range and zero-size tables.
 */
#include <gtest/gtest.h>
#include "gx/GxG.h"
#include "gx/GxSprite.h"

#include "gx/util/GxAngle.h"
#include "gx/util/GxMath.h"

using namespace gx;

TEST(GxMath, RoundingBoundsAndIntegers) {
    // 1.005 is stored just below 1.005, so rounding to two places gives 1. Half-way values round
    // upwards, so -2.5 gives -2.
    EXPECT_EQ(GxMath::roundDecimal(1.005, 2), 1);
    EXPECT_EQ(GxMath::roundDecimal(2.5, 0), 3);
    EXPECT_EQ(GxMath::roundDecimal(-2.5, 0), -2);
    EXPECT_EQ(GxMath::roundDecimal(1.23456, 3), 1.235);
    EXPECT_EQ(GxMath::bound(5, 10, 0), 0);
    EXPECT_FALSE(GxMath::inBounds(5, 5, 10));
    EXPECT_EQ(GxMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(GxMath::maxAdd(-3, 1, 10), 0);
    EXPECT_EQ(GxMath::wrapValue(-1, 0, 10), 1);
    EXPECT_EQ(GxMath::wrapValue(7, 5, 10), 2);
    EXPECT_EQ(GxMath::wrapValue(7, 5, 0), 0); // no range: no division by zero
    EXPECT_TRUE(GxMath::isOdd(-3));
    EXPECT_FALSE(GxMath::isOdd(2.9));
    // Zero counts as positive.
    EXPECT_EQ(GxMath::signOf(0), 1);
    // A difference of 0.000009 counts as equal, but 0.00002 does not.
    EXPECT_TRUE(GxMath::equal(1.0, 1.000009));
    EXPECT_FALSE(GxMath::equal(1.0, 1.00002));
    struct { double v; int d; } decimals[] = {{1.25, 2}, {100, 0}, {0.1, 1}, {1e-20, 0}};
    for (auto c : decimals) EXPECT_EQ(GxMath::getDecimals(c.v), c.d) << c.v;
}

TEST(GxMath, DistancesOfSpritesAndPoints) {
    GxG::staticSetup();
    auto sa = make<GxSprite>(0, 0), sb = make<GxSprite>(6, 8);
    GxSprite &a = *sa, &b = *sb;
    a.origin->set(1, 1);
    b.origin->set(1, 1);
    EXPECT_EQ(GxMath::distanceBetween(a, b), 10);
    // With an origin of (1, 1) on both sprites the offset stays 6 by 8, so they are 10 apart.
    EXPECT_FALSE(GxMath::isDistanceWithin(a, b, 10));
    EXPECT_TRUE(GxMath::isDistanceWithin(a, b, 10, true));
    GxPoint::_pool().clear();
    EXPECT_EQ(GxMath::distanceToPoint(a, GxPoint::weak(4, 5)), 5);
    // The weak point went back to the pool after use, so the pool holds one point.
    EXPECT_EQ(GxPoint::_pool().length(), 1);
    EXPECT_EQ(GxMath::getDistance(GxPoint::weak(0, 0), GxPoint::weak(3, 4)), 5);
    EXPECT_NEAR(GxAngle::angleBetween(a, b, true), 53.13010235415598, 1e-9);
}

TEST(GxAngle, ApproximateAngleAndWrapping) {
    // Angles are measured clockwise from straight up: (5, 0) is 90 and (-5, 0) is -90. The point
    // (30, -10) gives 67.5 rather than the exact 71.57 because the angle is approximated.
    struct { double x, y, deg; } cases[] = {{0, -5, 0}, {5, 0, 90}, {0, 5, 180}, {-5, 0, -90}, {0, 0, 0}, {30, -10, 67.5}};
    for (auto c : cases)
        EXPECT_NEAR(GxAngle::getAngle(GxPoint::weak(0, 0), GxPoint::weak(c.x, c.y)), c.deg, 1e-9) << c.x << "," << c.y;
    EXPECT_EQ(GxAngle::wrapAngle(181), -180);
    EXPECT_EQ(GxAngle::wrapAngle(190), -180);
    EXPECT_EQ(GxAngle::angleLimit(30, 40, 50), 40);
    // The tables take their size from the argument, and 0 leaves them empty.
    GxAngle::sinCosGenerator(4);
    EXPECT_EQ(GxAngle::sinTable.size(), 4u);
    GxAngle::sinCosGenerator(0);
    EXPECT_TRUE(GxAngle::cosTable.empty());
    // The point (0, 2) comes back as length 2 at 90 degrees.
    auto polar = GxAngle::getPolarCoords(0, 2);
    EXPECT_EQ(polar->x, 2);
    EXPECT_EQ(polar->y, 90);
}
