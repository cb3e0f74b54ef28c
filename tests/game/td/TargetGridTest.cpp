#include "game/td/entity/TargetGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using game::TargetGrid;

namespace {

// The scan the grid stands in for: first usable body in index order within
// range + its radius, by the same integer test.
int32_t firstByScan(const std::vector<TargetGrid::Body>& bodies, const std::vector<bool>& usable, int32_t x,
                    int32_t y, int32_t range) {
    for (const auto& b : bodies) {
        if (!usable[static_cast<size_t>(b.index)]) continue;
        const int64_t dx = int64_t(b.x) - x, dy = int64_t(b.y) - y;
        const int64_t reach = int64_t(range) + b.collision;
        if (dx * dx + dy * dy <= reach * reach) return b.index;
    }
    return -1;
}

} // namespace

TEST(TargetGrid, ChoosesWhatAScanInIndexOrderChooses) {
    std::mt19937 rng(20261224);
    struct Layout { int bodies, spread, x0, y0; int32_t rangeLo, rangeHi; };
    const Layout layouts[] = {
        {0, 100, 0, 0, 10, 100},          // nothing to find
        {1, 1, 50, 50, 0, 5},             // one body: the boundary itself
        {60, 640, 0, 0, 20, 200},         // a field's worth
        {400, 1280, -64, -400, 30, 120},  // a doubled stage, spawns above the field
        {50, 64, 300, 300, 0, 40},        // crowded in one cell
        {30, 2000000, -1000000, 0, 50, 5000},  // far apart: the grid caps its size
        {40, 600, 0, 0, -60, 10},         // negative ranges: reach counts by magnitude
    };
    for (const auto& l : layouts) {
        std::vector<TargetGrid::Body> bodies;
        std::vector<bool> usable;
        std::uniform_int_distribution<int32_t> pos(0, l.spread - 1), coll(0, 24), pick(0, 5);
        for (int i = 0; i < l.bodies; ++i) {
            bodies.push_back({i, l.x0 + pos(rng), l.y0 + pos(rng), coll(rng)});
            usable.push_back(pick(rng) != 0);  // some died after the grid was built
        }
        TargetGrid grid;
        grid.build(bodies);
        std::uniform_int_distribution<int32_t> range(l.rangeLo, l.rangeHi);
        int found = 0;
        for (int q = 0; q < 3000; ++q) {
            int32_t x = l.x0 + pos(rng), y = l.y0 + pos(rng);
            if (q % 3 == 0 && !bodies.empty()) {
                // Exactly on a reach boundary of some body.
                const auto& b = bodies[static_cast<size_t>(q) % bodies.size()];
                const int32_t r = range(rng);
                x = b.x + (r + b.collision);
                y = b.y;
            }
            const int32_t r = range(rng);
            const int32_t want = firstByScan(bodies, usable, x, y, r);
            const int32_t got = grid.first(x, y, r, [&](int32_t k) { return bool(usable[static_cast<size_t>(k)]); });
            ASSERT_EQ(got, want) << "layout of " << l.bodies << " query " << q << " at " << x << "," << y << " r " << r;
            found += want >= 0;
        }
        if (l.bodies > 1) EXPECT_GT(found, 0) << l.bodies;
    }
}
