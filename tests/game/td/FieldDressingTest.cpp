/*
 * Checks the field's dressing: the FieldEnvironment's fog sheets, two bands of clouds and snow
 * emitter, the FieldFrame columns and the StageLabel. Objects are built with the BattleAssets
 * pictures under a GameHarness, and motion is driven by stepping the harness. Screen positions are
 * taken against the global camera, so each layer's scroll depth shows as how far it moves when the
 * camera scroll is shifted.
 */
#include <gtest/gtest.h>

#include "BattleAssets.h"
#include "game/td/system/FieldEnvironment.h"
#include "game/td/system/FieldFrame.h"
#include "game/td/system/StageLabel.h"
#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/effects/particles/GxParticle.h"
#include "gx/util/GxPoint.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/GameHarness.h"

using namespace game;

namespace {

gx::Ref<gx::GxSprite> spriteAt(gx::GxGroup& g, int i) { return gx::cast<gx::GxSprite>(g.members[static_cast<size_t>(i)]); }

// Screen position as seen through the shared camera, so changes in its scroll show up here.
double screenX(gx::GxObject& o) { return o.getScreenXY(nullptr, gx::GxG::camera)->x; }
double screenY(gx::GxObject& o) { return o.getScreenXY(nullptr, gx::GxG::camera)->y; }

} // namespace

TEST(FieldDressing, WeatherIsMadeOfFogCloudsAndSnow) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto env = gx::make<FieldEnvironment>();
    // Members 0–5 are fog, 6–14 clouds and 15 the snow emitter.
    ASSERT_EQ(env->length, 16);  // six fog sheets, nine clouds, the snow emitter
    for (int i = 0; i < 6; ++i) {
        auto fog = spriteAt(*env, i);
        EXPECT_DOUBLE_EQ(fog->alpha, 0.4);
        // Two columns of three sheets: x 0 for the first three and -640 for the rest, with y
        // stepping 0, 480, 960.
        EXPECT_EQ(fog->x, i < 3 ? 0 : -640);
        EXPECT_EQ(fog->y, (i % 3) * 480);
    }
    for (int i = 6; i < 12; ++i) {
        auto cloud = spriteAt(*env, i);
        // The first band is spaced at 0.6 of a cloud's 217-pixel width: i 6 gives -130.2 and i 11
        // gives 520.8.
        EXPECT_NEAR(cloud->x, (i - 7) * 217 * 0.6, 1e-9);
        EXPECT_TRUE(cloud->y >= -66.3 && cloud->y < 11.7) << cloud->y;
        EXPECT_EQ(cloud->scale->x, 1.5);
    }
    // The last three clouds form a lower band that keeps its unscaled height.
    for (int i = 12; i < 15; ++i) {
        auto cloud = spriteAt(*env, i);
        EXPECT_TRUE(cloud->y >= 117 && cloud->y < 495) << cloud->y;
        EXPECT_EQ(cloud->scale->y, 1.0);
    }
    ASSERT_EQ(env->snowEmitter()->length, FieldEnvironment::kFlakes);
    auto key = [&](int i) { return *env->snowEmitter()->members[static_cast<size_t>(i)]->cachedGraphics->key; };
    EXPECT_EQ(key(0), "snow_1");
    EXPECT_EQ(key(6), "snow_3");
    EXPECT_EQ(key(59), "snow_4");
}

TEST(FieldDressing, ACloudAtTheEndOfItsLapComesBackFromTheLeft) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto env = gx::make<FieldEnvironment>();
    h.state()->add(env);
    auto cloud = spriteAt(*env, 11);  // starts furthest right: x 520.8, its lap ends at centre x 601
    const double startX = cloud->x;
    // 601 - (520.8 + 108.5) is negative: it is already past its end point and
    // turns at once, so run until x drops below where it started.
    double lowest = startX;
    // Capped at 2400 steps so a cloud that never turns ends the loop.
    for (int i = 0; i < 60 * 40 && lowest >= 0; ++i) {
        h.frames(1);
        lowest = std::min(lowest, cloud->x);
    }
    EXPECT_LT(lowest, 0);
    // It comes back no more than one cloud width, plus a pixel, past the left edge.
    EXPECT_GE(lowest, -217 - 1);
}

TEST(FieldDressing, SnowFallsOnceStartedAndFreezesWhenStopped) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto env = gx::make<FieldEnvironment>();
    h.state()->add(env);
    // Before start, 30 steps release no flakes.
    h.frames(30);
    int alive = 0;
    for (auto& f : env->snowEmitter()->members) alive += f->exists();
    EXPECT_EQ(alive, 0);

    env->start();
    h.frames(60);
    std::vector<std::pair<double, double>> at;
    for (auto& f : env->snowEmitter()->members)
        if (f->exists()) at.emplace_back(f->x, f->y);
    EXPECT_GE(at.size(), 5u);

    env->stop();
    h.frames(30);
    std::vector<std::pair<double, double>> after;
    for (auto& f : env->snowEmitter()->members)
        if (f->exists()) after.emplace_back(f->x, f->y);
    // After stop the live flakes neither move nor vanish.
    EXPECT_EQ(after, at);
}

TEST(FieldDressing, ScrollDepths) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto env = gx::make<FieldEnvironment>();
    auto frame = gx::make<FieldFrame>();
    auto label = gx::make<StageLabel>("ステージ 3");
    env->start();
    h.state()->add(env);
    h.frames(20);
    auto fog = spriteAt(*env, 0);
    auto cloud = spriteAt(*env, 8);
    gx::Ref<gx::GxSprite> flake;
    for (auto& f : env->snowEmitter()->members)
        if (f->exists()) flake = f;
    ASSERT_TRUE(flake);
    // With the environment inactive, any change in screen position comes from the scroll alone.
    env->set_active(false);  // hold everything in place while the view moves

    const double fogY = screenY(*fog), cloudY = screenY(*cloud), flakeY = screenY(*flake), flakeX = screenX(*flake);
    const double frameY = screenY(*frame->frameRight()), labelY = screenY(*label->label());
    gx::GxG::camera->scroll->y += 100;
    gx::GxG::camera->scroll->x += 50;
    // A 100-pixel scroll moves fog 100, clouds 150 and snow 120, so their depth factors are 1, 1.5
    // and 1.2; the frame and label stay put.
    EXPECT_NEAR(fogY - screenY(*fog), 100, 1e-9);
    EXPECT_NEAR(cloudY - screenY(*cloud), 150, 1e-9);
    EXPECT_NEAR(flakeY - screenY(*flake), 120, 1e-9);
    EXPECT_NEAR(flakeX, screenX(*flake), 1e-9);  // snow ignores sideways scrolling
    EXPECT_EQ(frameY, screenY(*frame->frameRight()));
    EXPECT_EQ(labelY, screenY(*label->label()));
}

TEST(FieldDressing, FrameAndLabel) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto frame = gx::make<FieldFrame>();
    EXPECT_EQ(frame->members[0], frame->frameRight());  // the right column first
    // The right column starts at 400, where the 16-pixel left edge and twelve 32-pixel columns
    // end.
    EXPECT_EQ(frame->frameRight()->x, 400);
    EXPECT_EQ(frame->frameRight()->width, 240);
    EXPECT_EQ(frame->frameLeft()->height, 480);

    // A label made without text shows "undefined".
    EXPECT_EQ(gx::make<StageLabel>()->label()->get_text(), "undefined");
    auto label = gx::make<StageLabel>("ステージ 1");
    EXPECT_EQ(label->label()->get_text(), "ステージ 1");
    EXPECT_EQ(label->label()->borderStyle, gx::GxText::BORDER_SHADOW);
    EXPECT_EQ(label->label()->x, 410);
    label->setText("ステージ 2");
    EXPECT_EQ(label->label()->get_text(), "ステージ 2");
}
