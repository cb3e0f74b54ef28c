/*
 * Checks the full-screen cover that fades between clear and covered. It covers the cover's default
 * size, colour and screen-fixed placement, the bitmap shared by equal covers, the eased alpha of a
 * fade-in, and how fade callbacks behave when fades overlap or the state is switched. Each test
 * gets a fresh harness with one cover added to its state, and every harness frame advances time by
 * 0.016 s, which all the frame counts below rely on.
 */
#include "game/common/BlindEffect.h"

#include <gtest/gtest.h>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/tweens/GxEase.h"
#include "gx/util/GxPoint.h"
#include "support/GameHarness.h"

using game::BlindEffect;

namespace {

class BlindEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<test::GameHarness>();
        harness->frames(1);
        blind = gx::make<BlindEffect>();
        harness->state()->add(blind);
    }
    void TearDown() override {
        blind = nullptr;
        harness.reset();
    }
    std::unique_ptr<test::GameHarness> harness;
    gx::Ref<BlindEffect> blind;
};

} // namespace

TEST_F(BlindEffectTest, DefaultsAreAHiddenBlackFullScreenCoverFixedToTheScreen) {
    EXPECT_FALSE(blind->visible());
    EXPECT_EQ(blind->x, 0);
    EXPECT_EQ(blind->y, 0);
    EXPECT_EQ(blind->frameWidth, 640);
    EXPECT_EQ(blind->frameHeight, 480);
    EXPECT_EQ(blind->get_pixels()->getPixel32(320, 240), 0xFF000000u);
    EXPECT_EQ(blind->scrollFactor->x, 0);
    EXPECT_EQ(blind->scrollFactor->y, 0);

    // A scrolled camera still sees the whole cover where it stands.
    gx::GxG::camera->scroll->set(300, 200);
    // A 0.1 s fade-out is finished after 10 frames (0.16 s). Because the scroll factor is zero,
    // the cover still counts as on screen despite the camera's 300×200 scroll.
    blind->fadeOut(0.1);
    harness->frames(10);
    EXPECT_TRUE(blind->isOnScreen(gx::GxG::camera));

    // Two covers of one size and colour share one cached bitmap.
    auto other = gx::make<BlindEffect>();
    EXPECT_EQ(other->get_pixels(), blind->get_pixels());
    auto red = gx::make<BlindEffect>(0xFFFF0000, 10, 20, 100, 50);
    EXPECT_EQ(red->get_pixels()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(red->x, 10);
    EXPECT_EQ(red->frameWidth, 100);
}

TEST_F(BlindEffectTest, FadeInFollowsQuintOutFromCoveredToClear) {
    int calls = 0;
    blind->fadeIn(1.0, [&] { ++calls; });
    EXPECT_TRUE(blind->visible());
    EXPECT_EQ(blind->alpha, 1);
    // Sixty-two frames reach 0.992 s, just short of the 1 s fade. At step 21 (0.336 s) quintOut
    // gives 1 − 0.664^5 ≈ 0.871, so alpha is about 0.129.
    for (int step = 1; step <= 62; ++step) {
        harness->frames(1);
        EXPECT_NEAR(blind->alpha, 1 - gx::GxEase::quintOut(step * 0.016), 1e-9) << "step " << step;
        if (step == 21) {
            EXPECT_LT(blind->alpha, 0.15);  // most of the change in the first third
        }
    }
    EXPECT_EQ(calls, 0);
    harness->frames(1);  // 1.008 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(blind->alpha, 0);
    EXPECT_TRUE(blind->visible());
    harness->frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(BlindEffectTest, FadeOutWithoutCallbackLeavesTheScreenCovered) {
    blind->fadeOut(0.5);
    EXPECT_EQ(blind->alpha, 0);
    harness->frames(40);
    EXPECT_EQ(blind->alpha, 1);
    EXPECT_TRUE(blind->visible());
}

TEST_F(BlindEffectTest, OverlappingFadesEachCallTheirOwnCallback) {
    std::string log;
    blind->fadeOut(0.5, [&] { log += "a"; });
    harness->frames(10);
    // The first fade ends at 0.5 s, and this one, begun 0.16 s later, ends at 0.66 s. Seventy
    // frames (1.12 s) pass both ends, and each callback runs once, in the order the fades finish.
    blind->fadeOut(0.5, [&] { log += "b"; });
    harness->frames(60);
    EXPECT_EQ(log, "ab");
}

TEST_F(BlindEffectTest, AScreenSwitchDropsTheUnfinishedFadeAndItsCallback) {
    int calls = 0;
    blind->fadeOut(0.5, [&] { ++calls; });
    harness->frames(5);
    gx::GxG::switchState(gx::make<gx::GxState>());
    harness->frames(60);
    EXPECT_EQ(calls, 0);
}
