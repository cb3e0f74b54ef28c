/*
 * Tests GxTrail, which keeps a fixed row of member sprites behind a target: their fading alphas,
 * how they copy recorded positions, angles and frames, and the delay and switches that control
 * recording. TestAccess exposes the counts of recorded positions, angles and frames.
 */
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/addons/effects/GxTrail.h"
#include "support/GameHarness.h"
#include "support/TestAccess.h"

using namespace gx;

TEST(GxTrail, AlphasFallByRepeatedSubtraction) {
    test::GameHarness harness;
    auto target = gx::make<GxSprite>();
    auto battle = gx::make<GxTrail>(target, GraphicSource{}, 20, 3, 0.4, 0.03);
    ASSERT_EQ(battle->length, 20);
    // The expected alpha is rebuilt by the same repeated subtraction, so the floating-point
    // rounding matches exactly; 13 steps leave about 0.01, still positive, so member 13 is alive
    // while members 14 and later are not.
    double transp = 0.4;
    for (int i = 0; i < 13; ++i) transp -= 0.03;
    EXPECT_EQ(battle->members[13]->alpha, transp);  // 0.0099999999999999256
    EXPECT_GT(battle->members[13]->alpha, 0);
    EXPECT_TRUE(battle->members[13]->alive());
    for (int i = 14; i < 20; ++i) EXPECT_FALSE(battle->members[static_cast<size_t>(i)]->alive()) << i;

    // With the defaults the length is 10, member 8 keeps a tiny positive alpha while member 9 is
    // dead, and no member exists before the first update.
    auto defaults = gx::make<GxTrail>(target);
    ASSERT_EQ(defaults->length, 10);
    EXPECT_GT(defaults->members[8]->alpha, 0);
    EXPECT_LT(defaults->members[8]->alpha, 1e-15);
    EXPECT_TRUE(defaults->members[8]->alive());
    EXPECT_FALSE(defaults->members[9]->alive());
    for (auto& m : defaults->members) EXPECT_FALSE(m->exists());

    // Zero and negative increases leave the length unchanged.
    defaults->increaseLength(0);
    defaults->increaseLength(-2);
    EXPECT_EQ(defaults->length, 10);
}

TEST(GxTrail, CopiesLagTheTargetByWholeRecords) {
    test::GameHarness harness;
    auto target = gx::make<GxSprite>();
    auto trail = gx::make<GxTrail>(target);
    for (int k = 1; k <= 30; ++k) {
        target->set_x(10 * k);
        target->set_angle(k);
        trail->update();
    }
    // After 30 updates member i shows the state from 3i updates back, x = 10 * (30 - 3i) and angle
    // 30 - 3i, matching one record every 3 updates.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(trail->members[static_cast<size_t>(i)]->x, 300 - 30 * i) << i;
        EXPECT_EQ(trail->members[static_cast<size_t>(i)]->angle, 30 - 3 * i) << i;
        EXPECT_TRUE(trail->members[static_cast<size_t>(i)]->exists()) << i;
    }

    // Records come every `delay` updates; 0 and 1 mean every update.
    struct Case { int delay; std::vector<int> recordsAfter; };
    // With delay 3 the first record appears on the third update and the next on the sixth.
    const Case cases[] = {{0, {1, 2, 3, 4}}, {1, {1, 2, 3, 4}}, {3, {0, 0, 1, 1, 1, 2}}};
    for (const auto& c : cases) {
        auto t = gx::make<GxTrail>(target, GraphicSource{}, 10, c.delay);
        for (size_t u = 0; u < c.recordsAfter.size(); ++u) {
            t->update();
            EXPECT_EQ(static_cast<int>(gx::TestAccess::recentPositions(*t)), c.recordsAfter[u]) << c.delay << " update " << u + 1;
        }
    }

    trail->resetTrail();
    // resetTrail hides every member.
    for (auto& m : trail->members) EXPECT_FALSE(m->exists());
    trail->destroy();
    trail->update();  // harmless after destroy
}

TEST(GxTrail, SwitchesStopCopyingAnglesAndFrames) {
    test::GameHarness harness;
    auto target = gx::make<GxSprite>();
    auto trail = gx::make<GxTrail>(target, GraphicSource{}, 3, 1);
    target->set_angle(30);
    trail->update();
    EXPECT_EQ(trail->members[0]->angle, 30);
    // With value changes disabled the angle is no longer recorded: member 0 keeps 30 and only one
    // angle was stored.
    trail->changeValuesEnabled(false);
    target->set_angle(60);
    trail->update();
    EXPECT_EQ(trail->members[0]->angle, 30);  // keeps what it had
    EXPECT_EQ(gx::TestAccess::recentAngles(*trail), 1u);

    size_t frames = gx::TestAccess::recentFrames(*trail);
    // After changeGraphic, an update adds no frame record.
    trail->changeGraphic(GraphicSource{GxG::bitmap->create(4, 4, 0xffffffff)});
    trail->update();
    EXPECT_EQ(gx::TestAccess::recentFrames(*trail), frames);
}
