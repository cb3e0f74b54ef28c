/*
 * Checks the falling-snow emitter: its 45 flakes cycling through four pictures, the strip above
 * the screen they are launched from, when the first flake appears and how often more follow, and
 * that stopping freezes the flakes while a later start does not move them again. The living helper
 * counts flakes that both exist and are alive, which is what snowing means in these tests. At
 * 0.016 s per frame, the frame counts mark the spawn times.
 */
#include "game/common/SnowEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/common/Palette.h"
#include "gx/GxG.h"
#include "gx/util/GxPoint.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"
#include "support/TestPictures.h"

using game::SnowEffect;

namespace {

class SnowEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four solid 91×105 pictures, snow_1 to snow_4, are made before the harness exists. Flake
        // i takes picture i % 4 + 1, so flake 44 takes snow_1.
        for (int i = 1; i <= 4; ++i) pictures.solid("snow_" + std::to_string(i), 91, 105, 0xFFF4F8FF);
        harness = std::make_unique<test::GameHarness>();
        harness->frames(1);
    }
    void TearDown() override { harness.reset(); }

    gx::Ref<SnowEffect> addSnow(bool autoStart = true) {
        auto s = gx::make<SnowEffect>(autoStart);
        harness->state()->add(s);
        return s;
    }
    static int living(const gx::Ref<SnowEffect>& s) {
        int n = 0;
        s->emitter()->forEach([&](const gx::Ref<gx::GxParticle>& p) { n += p->exists() && p->alive(); });
        return n;
    }

    testsupport::TestPictures pictures;
    std::unique_ptr<test::GameHarness> harness;
};

} // namespace

TEST_F(SnowEffectTest, FortyFiveNavyFlakesTakeTheFourPicturesInTurn) {
    auto s = addSnow();
    auto e = s->emitter();
    ASSERT_EQ(e->length, 45);
    EXPECT_EQ(e->maxSize(), 45);
    for (int i = 0; i < 45; ++i) {
        auto p = e->members[static_cast<size_t>(i)];
        ASSERT_TRUE(p->cachedGraphics && p->cachedGraphics->key);
        EXPECT_EQ(*p->cachedGraphics->key, "snow_" + std::to_string(i % 4 + 1)) << i;
    }
    // The launch area is 700 wide and 30 tall, from y −30 to 0, just above the top of the screen.
    // That is why flake centres are checked between −31 and 2.
    EXPECT_EQ(e->get_x(), 0);
    EXPECT_EQ(e->get_y(), -30);
    EXPECT_EQ(e->get_width(), 700);
    EXPECT_EQ(e->get_height(), 30);
}

TEST_F(SnowEffectTest, TheFirstFlakeComesAfterMoreThanAFifteenthOfASecond) {
    auto s = addSnow();
    EXPECT_EQ(living(s), 0);
    harness->frames(9);  // 0.144 s
    EXPECT_EQ(living(s), 0);
    harness->frames(1);  // 0.160 s
    ASSERT_EQ(living(s), 1);
    auto flake = s->emitter()->members[0];
    double centreY = flake->y + flake->height / 2;
    EXPECT_GE(centreY, -31);
    EXPECT_LE(centreY, 2);
    EXPECT_GE(flake->velocity->x, -30);
    EXPECT_LE(flake->velocity->x, -10);
    EXPECT_GE(flake->velocity->y, 50);
    EXPECT_LE(flake->velocity->y, 90);
    EXPECT_EQ(flake->color, game::Palette::kDarkNavy & 0xFFFFFF);
    EXPECT_GE(flake->scale->x, 0.39);
    EXPECT_LE(flake->scale->x, 0.8);
    EXPECT_LE(flake->alpha, 0.9);
    // One more every 0.15 s; after 45 the first is taken again.
    harness->frames(9 * 10);
    EXPECT_GE(living(s), 10);
}

TEST_F(SnowEffectTest, StopFreezesTheFlakesWhereTheyAreAndStartDoesNotThaw) {
    auto s = addSnow();
    harness->frames(120);
    std::vector<std::pair<double, double>> before;
    s->emitter()->forEach([&](const gx::Ref<gx::GxParticle>& p) { before.emplace_back(p->x, p->y); });
    int n = living(s);
    ASSERT_GT(n, 5);
    s->stop();
    s->start();
    harness->frames(60);
    size_t i = 0;
    s->emitter()->forEach([&](const gx::Ref<gx::GxParticle>& p) {
        EXPECT_EQ(p->x, before[i].first);
        EXPECT_EQ(p->y, before[i].second);
        ++i;
    });
    EXPECT_EQ(living(s), n);
    EXPECT_TRUE(s->emitter()->visible());
}

TEST_F(SnowEffectTest, WithoutAutoStartNothingSnowsUntilStart) {
    auto s = addSnow(false);
    harness->frames(120);
    EXPECT_EQ(living(s), 0);
    EXPECT_FALSE(s->emitter()->exists());
    s->start();
    // Once started by hand, 12 frames (0.192 s) still show nothing and the 13th (0.208 s) shows
    // the first flake. That first wait differs from the 0.144–0.160 s window of an auto-started
    // emitter.
    harness->frames(12);  // 0.192 s: not yet at 0.2 s
    EXPECT_EQ(living(s), 0);
    harness->frames(1);
    EXPECT_EQ(living(s), 1);
}
