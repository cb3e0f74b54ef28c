#include <gtest/gtest.h>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxRect.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {
struct CameraTest : ::testing::Test {
    test::GameHarness h;
    Ref<GxCamera> cam;
    void SetUp() override {
        cam = make<GxCamera>(0, 0, 640, 480, 1);
        GxG::elapsed = 0.016;
    }
};
} // namespace

TEST_F(CameraTest, DeadZonesByStyle) {
    struct Case { int32_t style; double x, y, w, h; bool none; };
    const Case cases[] = {
        {GxCamera::STYLE_LOCKON, 304, 216, 32, 32, false},
        {GxCamera::STYLE_PLATFORMER, 280, 160 - 40, 80, 160, false},
        {GxCamera::STYLE_TOPDOWN, 240, 160, 160, 160, false},
        {GxCamera::STYLE_TOPDOWN_TIGHT, 280, 200, 80, 80, false},
        {GxCamera::STYLE_SCREEN_BY_SCREEN, 0, 0, 640, 480, false},
        {GxCamera::STYLE_NO_DEAD_ZONE, 0, 0, 0, 0, true},
        {9, 0, 0, 0, 0, true},
    };
    auto target = make<GxObject>(0, 0, 32, 32);
    for (const auto& c : cases) {
        cam->follow(target, c.style);
        if (c.none) {
            EXPECT_EQ(cam->deadzone, nullptr) << c.style;
            continue;
        }
        ASSERT_TRUE(cam->deadzone) << c.style;
        EXPECT_EQ(cam->deadzone->x, c.x) << c.style;
        EXPECT_EQ(cam->deadzone->y, c.y) << c.style;
        EXPECT_EQ(cam->deadzone->width, c.w) << c.style;
        EXPECT_EQ(cam->deadzone->height, c.h) << c.style;
    }
}

TEST_F(CameraTest, FollowingMovesTheScroll) {
    auto target = make<GxObject>(1000, 700, 32, 32);
    cam->follow(target, GxCamera::STYLE_LOCKON);
    for (int i = 0; i < 3; ++i) {
        target->set_x(target->x + 7);
        cam->update();
        EXPECT_EQ(target->x - cam->scroll->x, cam->deadzone->x);
        EXPECT_EQ(target->y - cam->scroll->y, cam->deadzone->y);
    }
    // No dead zone: the midpoint is centred every step, lerp or not.
    cam->follow(target, GxCamera::STYLE_NO_DEAD_ZONE, nullptr, 5);
    cam->update();
    EXPECT_EQ(cam->scroll->x, 1021 + 16 - 320);
    EXPECT_EQ(cam->scroll->y, 716 - 240);

    // Lerp 1 halves the remaining distance each step.
    auto lerpCam = make<GxCamera>(0, 0, 640, 480, 1);
    auto t2 = make<GxObject>(304, 208, 32, 32);
    lerpCam->follow(t2, GxCamera::STYLE_LOCKON, nullptr, 1);
    t2->set_x(304 + 400);
    lerpCam->update();
    EXPECT_DOUBLE_EQ(lerpCam->scroll->x, 200);
    lerpCam->update();
    EXPECT_DOUBLE_EQ(lerpCam->scroll->x, 300);

    // Screen by screen: one view width per step until the target is in view.
    auto sbs = make<GxCamera>(0, 0, 640, 480, 1);
    auto t3 = make<GxObject>(10, 10, 8, 8);
    sbs->follow(t3, GxCamera::STYLE_SCREEN_BY_SCREEN);
    t3->set_x(1300);
    sbs->update();
    EXPECT_EQ(sbs->scroll->x, 640);
    sbs->update();
    EXPECT_EQ(sbs->scroll->x, 1280);
    sbs->update();
    EXPECT_EQ(sbs->scroll->x, 1280);
}

TEST_F(CameraTest, LeadOnlyForSprites) {
    for (bool sprite : {false, true}) {
        auto c = make<GxCamera>(0, 0, 640, 480, 1);
        Ref<GxObject> t = sprite ? Ref<GxObject>(make<GxSprite>(304, 208)) : make<GxObject>(304, 208, 32, 32);
        if (sprite) std::static_pointer_cast<GxSprite>(t)->makeGraphic(32, 32);
        c->followLead->set(2, 0);
        c->follow(t, GxCamera::STYLE_LOCKON);
        c->update();
        t->set_x(t->x + 10);
        c->update();
        EXPECT_EQ(c->scroll->x, sprite ? 30 : 10);
    }
}

TEST_F(CameraTest, BoundsClampTheScroll) {
    cam->scroll->set(-50, 900);
    cam->setBounds(0, 0, 1000, 1000);
    EXPECT_EQ(cam->scroll->x, 0);
    EXPECT_EQ(cam->scroll->y, 520);
    // Bounds narrower than the view: the upper limit wins.
    cam->setBounds(0, 0, 300, 200, true);
    EXPECT_EQ(cam->scroll->x, -340);
    EXPECT_EQ(cam->scroll->y, -280);
    EXPECT_EQ(GxG::worldBounds->width, 300);
    // setBounds runs a whole update: a running flash advances.
    cam->flash(0xFFFFFFFF, 1);
    cam->setBounds(0, 0, 300, 200);
    EXPECT_DOUBLE_EQ(cam->_fxFlashAlpha, 1 - 0.016);
}

TEST_F(CameraTest, FlashAndFadeSteps) {
    int calls = 0;
    cam->flash(0xCCFFFFFF, 0.3, [&] { ++calls; });
    cam->flash(0xFF000000, 5);  // ignored while showing
    EXPECT_EQ(cam->_fxFlashColor, 0xCCFFFFFFu);
    int steps = 0;
    while (cam->_fxFlashAlpha > 0) {
        cam->update();
        ++steps;
    }
    EXPECT_EQ(steps, 19);  // 0.3 / 0.016 = 18.75
    EXPECT_EQ(calls, 1);
    cam->flash(0xFF00FF00, 0, [&] { ++calls; });  // ends at the next update
    cam->update();
    EXPECT_EQ(calls, 2);
    cam->flash(0xFF00FF00, 1);
    cam->flash(0xFF0000FF, 2, nullptr, true);  // forced restart
    EXPECT_EQ(cam->_fxFlashColor, 0xFF0000FFu);
    EXPECT_EQ(cam->_fxFlashAlpha, 1);

    int faded = 0;
    cam->fade(0xFF000000, 1, false, [&] { ++faded; });
    steps = 0;
    while (cam->_fxFadeAlpha < 1) {
        cam->update();
        ++steps;
    }
    EXPECT_EQ(steps, 63);
    for (int i = 0; i < 5; ++i) cam->update();
    EXPECT_EQ(faded, 1);
    cam->fade(0xFF000000, 1, true);  // covered: unforced fades are refused
    EXPECT_FALSE(cam->_fxFadeIn);
    cam->fade(0xFF000000, 0.5, true, nullptr, true);
    EXPECT_TRUE(cam->_fxFadeIn);
    while (cam->_fxFadeAlpha > 0) cam->update();
    EXPECT_EQ(cam->_fxFadeAlpha, 0);
}

TEST_F(CameraTest, ShakeOffsets) {
    GxRandom::set_globalSeed(11);
    int done = 0;
    cam->shake(0.05, 0.5, [&] { ++done; }, true, GxCamera::SHAKE_HORIZONTAL_ONLY);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        cam->update();
        EXPECT_GE(cam->_fxShakeOffset->x, -32);
        EXPECT_LT(cam->_fxShakeOffset->x, 32);
        EXPECT_EQ(cam->_fxShakeOffset->y, 0);
        moved = moved || cam->_fxShakeOffset->x != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cam->_fxShakeOffset->x, 0);

    // Same seed, same shake.
    GxRandom::set_globalSeed(5);
    cam->shake();
    cam->update();
    double first = cam->_fxShakeOffset->x;
    GxRandom::set_globalSeed(5);
    cam->shake();
    cam->update();
    EXPECT_EQ(cam->_fxShakeOffset->x, first);
    cam->shake(0.2, 1, nullptr, false);  // displaced: unforced shake ignored
    EXPECT_EQ(cam->_fxShakeIntensity, 0.05);

    int stopped = 0;
    cam->shake(0.05, 1, [&] { ++stopped; });
    cam->update();
    cam->stopFX();
    EXPECT_EQ(cam->_fxShakeOffset->x, 0);
    EXPECT_EQ(cam->flashSprite->x, cam->x + cam->_flashOffset->x);
    for (int i = 0; i < 100; ++i) cam->update();
    EXPECT_EQ(stopped, 0);
    cam->shake(0.05, 0, [&] { ++stopped; });  // a zero duration starts nothing
    cam->update();
    EXPECT_EQ(stopped, 0);
}
