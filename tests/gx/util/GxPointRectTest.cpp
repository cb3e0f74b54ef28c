/*
 * Exercises the pooled geometry types: a generic object pool, points that can be returned to a
 * shared pool or handed out as weak temporaries, points that fire callbacks on change, and
 * rectangles. The tests share the static pools of GxPoint and GxRect, so they clear a pool before
 * counting it, and the asserted lengths depend on the order of the calls in each test. Returning
 * an object twice is checked to store it once, and a weak point passed to another point's method
 * is checked to end up in the pool.
 */
#include <gtest/gtest.h>

#include "gx/util/GxCallbackPoint.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {
// Counts destroy() calls so the pool test can see that two puts of one object run destroy only
// once.
struct Counted : IGxDestroyable {
    int destroyed = 0;
    void destroy() override { ++destroyed; }
};
} // namespace

TEST(GxPool, GetPutSearchPreAllocateAndClear) {
    GxPool<Counted> pool;
    auto a = pool.get();
    pool.put(a);
    pool.put(a); // searched: stays once
    EXPECT_EQ(pool.length(), 1);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(pool.get(), a);
    // The get just above emptied the pool, so preAllocate(5) is seen to leave exactly five
    // objects, and clear() hands back all five.
    pool.preAllocate(5);
    EXPECT_EQ(pool.length(), 5);
    EXPECT_EQ(pool.clear().size(), 5u);
    EXPECT_EQ(pool.length(), 0);
}

TEST(GxPoint, PooledObjectIsReusedOnceAndNeverTwice) {
    GxPoint::_pool().clear();
    auto p = GxPoint::get();
    EXPECT_EQ(p->x, 0);
    p->put();
    // The second put finds p already pooled, so the length stays 1 and the next get returns p
    // itself with the new coordinates.
    p->put();
    EXPECT_EQ(GxPoint::_pool().length(), 1);
    auto q = GxPoint::get(3, 4);
    EXPECT_EQ(q, p);
    EXPECT_EQ(q->x, 3);
    EXPECT_EQ(q->y, 4);
    // An object handed out by get is no longer marked as pooled, which is what lets the final put
    // store it again.
    EXPECT_FALSE(gx::TestAccess::inPool(*q));
    q->put();
}

TEST(GxPoint, WeakPointsGoBackWhenConsumed) {
    GxPoint::_pool().clear();
    auto owned = GxPoint::get(1, 1);
    owned->putWeak();
    EXPECT_EQ(GxPoint::_pool().length(), 0);

    auto a = GxPoint::get(10, 10);
    // addPoint uses up the weak argument: a goes from (10,10) to (11,12), and the weak point lands
    // in the pool, raising its length to 1.
    a->addPoint(GxPoint::weak(1, 2));
    EXPECT_EQ(a->x, 11);
    EXPECT_EQ(a->y, 12);
    EXPECT_EQ(GxPoint::_pool().length(), 1);
    EXPECT_FALSE(gx::TestAccess::inPool(*a));
    EXPECT_FALSE(gx::TestAccess::weak(*GxPoint::get())); // pooled weak point comes back strong

    // The get above emptied the pool; distanceTo uses up both weak points, so the pool ends with
    // two, and the 3-4 legs give 5.
    EXPECT_EQ(GxPoint::weak(0, 0)->distanceTo(GxPoint::weak(3, 4)), 5);
    EXPECT_EQ(GxPoint::_pool().length(), 2);
}

TEST(GxPoint, FloorCeilAndEdgeInclusiveTests) {
    auto p = GxPoint::get(-0.5, 2.7);
    p->floor();
    EXPECT_EQ(p->x, -1);
    EXPECT_EQ(p->y, 2);
    p->set(-0.5, 2.2).ceil();
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 3);
    GxRect r(0, 0, 10, 10);
    // Corners and far edges (x or y equal to 10) all count as inside for the three containment
    // checks, while 10.0001 does not.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {10.0, 5.0}, {5.0, 0.0}}) {
        p->set(x, y);
        EXPECT_TRUE(p->inCoords(0, 0, 10, 10));
        EXPECT_TRUE(p->inGxRect(r));
        EXPECT_TRUE(r.containsGxPoint(*p));
    }
    p->set(10.0001, 5);
    EXPECT_FALSE(p->inGxRect(r));
    // toString rounds to three decimals, 1.23456 giving 1.235, and prints whole values without a
    // fraction.
    EXPECT_EQ(p->set(1.23456, 2).toString(), "(x: 1.235 | y: 2)");
}

TEST(GxCallbackPoint, CallbacksRunPerCoordinateAndOnceForBoth) {
    std::string log;
    GxCallbackPoint one([&](GxPoint&) { log += "*"; });
    // With a single callback, set fires it for x, for y and once more for the pair, three times in
    // all, while add fires it twice.
    one.set(1, 2);
    EXPECT_EQ(log, "***");
    log.clear();
    one.add(1, 1);
    EXPECT_EQ(log, "**");

    log.clear();
    auto three = gx::make<GxCallbackPoint>([&](GxPoint&) { log += "x"; }, [&](GxPoint&) { log += "y"; },
                                           [&](GxPoint&) { log += "b"; });
    // With three callbacks, set_y fires only the y one; set then fires x, y and the pair callback,
    // giving the log yxyb.
    three->set_y(5);
    three->set(1, 2);
    EXPECT_EQ(log, "yxyb");
    GxPoint::_pool().clear();
    // Putting a callback point leaves the cleared GxPoint pool empty.
    three->put();
    EXPECT_EQ(GxPoint::_pool().length(), 0);
}

TEST(GxRect, EdgesOverlapAndUnion) {
    GxRect r(10, 0, 20, 5);
    // set_left keeps the right edge at 30, so x 15 leaves width 15; set_right(40) then gives 40 -
    // 15 = 25. set_top works the same way on y and height.
    r.set_left(15);
    EXPECT_EQ(r.x, 15);
    EXPECT_EQ(r.width, 15);
    r.set_right(40);
    EXPECT_EQ(r.width, 25);
    r.set(0, 10, 5, 20);
    r.set_top(15);
    EXPECT_EQ(r.y, 15);
    EXPECT_EQ(r.height, 15);

    GxRect a(0, 0, 10, 10);
    EXPECT_FALSE(a.overlaps(GxRect(10, 0, 5, 5)));  // shares an edge only
    EXPECT_FALSE(a.overlaps(GxRect(0, -5, 5, 5)));
    EXPECT_TRUE(a.overlaps(GxRect(9.5, 9.5, 5, 5)));
    // The union spans x 0..15 and y -5..10, hence width and height 15.
    a.unionWith(GxRect(5, -5, 10, 10));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, -5);
    EXPECT_EQ(a.width, 15);
    EXPECT_EQ(a.height, 15);
    EXPECT_EQ(a.toString(), "(x: 0 | y: -5 | w: 15 | h: 15)");

    GxRect::_pool().clear();
    auto p = GxRect::get(1, 2, 3, 4);
    p->put();
    p->put();
    EXPECT_EQ(GxRect::_pool().length(), 1);
    EXPECT_EQ(GxRect::get(5, 6, 7, 8), p);
    EXPECT_EQ(p->width, 7);
}
