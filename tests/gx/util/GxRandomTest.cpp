/*
 * Checks the global random generator against a reference step written out here: each state is
 * multiplied by 48271 in 32-bit unsigned arithmetic, reduced modulo 2^31 - 1 and masked to a
 * non-negative value. The tests read and overwrite the hidden state through TestAccess, so they
 * can show which calls advance it and which leave it alone. They also pin down the edge rules:
 * seeds below 1 become 1, a zero state is left at once, retries for excluded values are bounded,
 * and fixed ranges and all-zero weights draw nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "gx/util/GxRandom.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {
// The specified step: the product wraps to 32 bits before the remainder.
int32_t referenceStep(int32_t s) {
    // The unsigned multiply wraps instead of overflowing a signed int; read back as signed, the
    // product may be negative.
    int32_t product = static_cast<int32_t>(static_cast<uint32_t>(s) * 48271u);
    // A negative product gives a negative remainder in C++, and keeping the low 31 bits turns it
    // into a non-negative state.
    return (product % 2147483647) & 0x7fffffff;
}
} // namespace

TEST(GxRandom, SequenceFromAFixedSeed) {
    GxRandom::set_globalSeed(1);
    // From seed 1 the first step is 1 * 48271.
    EXPECT_EQ(GxRandom::generate(), 48271);
    // One less than the textbook value, because the product wraps.
    EXPECT_EQ(GxRandom::generate(), 182605793);
    GxRandom::set_globalSeed(12345);
    int32_t s = 12345;
    for (int i = 0; i < 1000; ++i) {
        s = referenceStep(s);
        ASSERT_EQ(GxRandom::generate(), s) << "step " << i;
    }
    GxRandom::set_globalSeed(7);
    double f = GxRandom::float_();
    // float_ is one fresh step divided by 2^31 - 1, matching the reference from seed 7.
    EXPECT_DOUBLE_EQ(f, referenceStep(7) / 2147483647.0);
}

TEST(GxRandom, SeedsAreClampedAndRestartTheSequence) {
    for (int32_t seed : {0, -5}) {
        // Both 0 and -5 are stored as 1 and restart the sequence, so the first draw is 48271
        // again.
        EXPECT_EQ(GxRandom::set_globalSeed(seed), 1);
        EXPECT_EQ(GxRandom::globalSeed, 1);
        EXPECT_EQ(GxRandom::generate(), 48271);
    }
    // resetGlobalSeed returns the seed it chose; the test asks only that it be at least 1 and
    // equal to the live state.
    int32_t seed = GxRandom::resetGlobalSeed();
    EXPECT_GE(seed, 1);
    EXPECT_EQ(gx::TestAccess::randomState(), seed);
}

TEST(GxRandom, ZeroStateIsNeverAFixedPoint) {
    // 1622613393 * 48271 wraps to a multiple of 2^31 - 1: the next state is 0.
    ASSERT_EQ(referenceStep(1622613393), 0);
    ASSERT_EQ(referenceStep(0), 0);
    GxRandom::set_globalSeed(1622613393);
    EXPECT_EQ(GxRandom::generate(), 0);  // the sequence itself is kept
    std::set<int32_t> seen;
    // After the 0, later draws move off it: ten of them hold no 0 and more than five distinct
    // values.
    for (int i = 0; i < 10; ++i) seen.insert(GxRandom::generate());
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_GT(seen.size(), 5u);
    EXPECT_GT(GxRandom::float_(), 0.0);

    // A state written to 0 behaves the same, and an excluded minimum cannot hang.
    gx::TestAccess::randomState() = 0;
    std::vector<int32_t> excl{3};
    for (int i = 0; i < 20; ++i) EXPECT_NE(GxRandom::intRanged(3, 9, &excl), 3);
}

TEST(GxRandom, ExclusionRetriesAreBounded) {
    GxRandom::set_globalSeed(99);
    std::vector<int32_t> allButSix{0, 1, 2, 3, 4, 5, 7, 8, 9};
    // With nine of the ten values excluded, every draw in 0..9 yields the one value left, 6.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GxRandom::intRanged(0, 9, &allButSix), 6);
    std::vector<int32_t> everything{1, 2};
    int32_t v = GxRandom::intRanged(1, 2, &everything);  // nothing drawable: returns, does not hang
    EXPECT_TRUE(v == 1 || v == 2);
    std::vector<double> fex{0.5};
    // Exclusion applies to floatRanged too: 0.5 is never returned.
    for (int i = 0; i < 50; ++i) EXPECT_NE(GxRandom::floatRanged(0, 1, &fex), 0.5);
}

TEST(GxRandom, RangesAndSteps) {
    GxRandom::set_globalSeed(5);
    int32_t before = gx::TestAccess::randomState();
    // A range of a single value returns it without advancing the state.
    EXPECT_EQ(GxRandom::intRanged(5, 5), 5);
    EXPECT_EQ(gx::TestAccess::randomState(), before);  // no step

    GxRandom::set_globalSeed(42);
    std::vector<int32_t> a;
    // Bounds given high-first are swapped: from the same seed, intRanged(9, 3) gives the same
    // twenty values as intRanged(3, 9), each within 3..9.
    for (int i = 0; i < 20; ++i) a.push_back(GxRandom::intRanged(9, 3));
    GxRandom::set_globalSeed(42);
    for (int i = 0; i < 20; ++i) {
        int32_t v = GxRandom::intRanged(3, 9);
        EXPECT_EQ(v, a[i]);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 9);
    }
    for (int i = 0; i < 200; ++i) EXPECT_GE(GxRandom::intRanged(), 0);

    for (int i = 0; i < 50; ++i) {
        int32_t s = gx::TestAccess::randomState();
        // chanceRoll(0) is false and chanceRoll(100) true in every round, yet each round still
        // advances the state.
        EXPECT_FALSE(GxRandom::chanceRoll(0));
        EXPECT_TRUE(GxRandom::chanceRoll(100));
        EXPECT_NE(gx::TestAccess::randomState(), s);
    }
}

TEST(GxRandom, WeightedPicksColoursAndElements) {
    GxRandom::set_globalSeed(3);
    // A zero weight at index 1 is never picked in 200 draws.
    for (int i = 0; i < 200; ++i) EXPECT_NE(GxRandom::weightedPick({1, 0, 3}), 1);
    int32_t s = gx::TestAccess::randomState();
    GxRandom::weightedPick({0, 0});
    EXPECT_EQ(gx::TestAccess::randomState(), s);

    // Equal bounds give a fixed colour, 10 being 0x0A in each channel, with full alpha and no
    // step.
    EXPECT_EQ(GxRandom::color(10, 10), 0xFF0A0A0Au);
    EXPECT_EQ(gx::TestAccess::randomState(), s);
    EXPECT_EQ(GxRandom::color(10, 10, 1) >> 24, 255u);
    EXPECT_EQ(GxRandom::color(10, 10, 0) >> 24, 0u);
    for (int i = 0; i < 100; ++i) {
        // With an alpha range of 0..1, alpha comes out as 0 or 255 and nothing between.
        uint32_t a = GxRandom::colorExt(0, 255, 0, 255, 0, 255, 0, 1) >> 24;
        EXPECT_TRUE(a == 0 || a == 255) << a;
    }
    EXPECT_EQ(GxRandom::colorExt(1, 1, 2, 2, 3, 3) >> 24, 255u);

    std::vector<int> three{7, 8, 9};
    for (int i = 0; i < 100; ++i) {
        int v = GxRandom::getObject(three, 0, 3);
        EXPECT_TRUE(v >= 7 && v <= 9);
    }
    std::vector<int> none;
    // An empty list gives 0, the default int.
    EXPECT_EQ(GxRandom::getObject(none), 0);
    GxRandom::shuffleArray(none, 5);  // empty list: positions -1 and 0 never touch memory
    EXPECT_TRUE(none.empty());
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    GxRandom::shuffleArray(list, 20);
    // Shuffling only reorders: the same six values remain.
    EXPECT_EQ(std::multiset<int>(list.begin(), list.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}
