/*
 * Drives GxCamera's follow styles, dead zones, lead and bounds, and its flash, fade and shake
 * effects, at a fixed 0.016 s step. PaintedCamera records every fill that drawFX paints.
 * CameraTest::paint first puts flashSprite back at the view centre, clears the record and runs
 * drawFX. It then reports the fills and how far the shake moved flashSprite. Tests alternate
 * update, which advances effects by GxG::elapsed, with paint, which only draws. So the number of
 * steps until an effect clears is its duration divided by 0.016, rounded up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxRect.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {
// Keeps the fills the effects paint over the view, as (RGB, opacity).
struct PaintedCamera : GxCamera {
    using GxCamera::GxCamera;
    // One colour-and-opacity pair per fill call, cleared by paint before each draw.
    std::vector<std::pair<uint32_t, double>> fills;
    void fill(uint32_t Color, bool BlendAlpha, double FxAlpha, platform::CanvasGraphics* graphics) override {
        fills.emplace_back(Color, FxAlpha);
        // Forwards to the base class, so drawing still happens as usual.
        GxCamera::fill(Color, BlendAlpha, FxAlpha, graphics);
    }
};

struct CameraTest : ::testing::Test {
    test::GameHarness h;
    Ref<PaintedCamera> cam;
    void SetUp() override {
        cam = make<PaintedCamera>(0, 0, 640, 480, 1);
        // A fixed frame time. Every step count in these tests depends on each update advancing
        // effects by 0.016 s.
        GxG::elapsed = 0.016;
    }
    // Draws the effects as a frame does, the view first put back at its
    // place: the fills painted, and how far the shake moved the view.
    struct Painted {
        std::vector<std::pair<uint32_t, double>> fills;
        double dx, dy;
        // The opacity of the fill of one colour, 0 when none was painted.
        double opacity(uint32_t rgb) const {
            for (const auto& [c, a] : fills)
                if (c == rgb) return a;
            return 0;
        }
    };
    Painted paint() {
        // The view centre of the 640x480 camera: 320 and 240 from its origin.
        const double homeX = cam->x + 320, homeY = cam->y + 240;
        // Reset first, so dx and dy measure only this draw's shake, not an offset left by an
        // earlier paint.
        cam->flashSprite->x = homeX;
        cam->flashSprite->y = homeY;
        cam->fills.clear();
        cam->drawFX();
        return {cam->fills, cam->flashSprite->x - homeX, cam->flashSprite->y - homeY};
    }
};
} // namespace

TEST_F(CameraTest, DeadZonesByStyle) {
    struct Case { int32_t style; double x, y, w, h; bool none; };
    // For a 32x32 target in a 640x480 view, lock-on centres a 32x32 zone at (640-32)/2 = 304 and
    // (480-32)/2 = 216. Platformer centres an 80x160 zone, raised by 40 to y 120. Top-down centres
    // a 160 square, tight top-down an 80 square. Screen by screen covers the whole view. No dead
    // zone and the unknown style 9 leave none.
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
        // Lock-on keeps the target at the dead zone's corner in view coordinates, so the scroll
        // follows each 7-pixel step.
        EXPECT_EQ(target->x - cam->scroll->x, cam->deadzone->x);
        EXPECT_EQ(target->y - cam->scroll->y, cam->deadzone->y);
    }
    // No dead zone: the midpoint is centred every step, lerp or not.
    cam->follow(target, GxCamera::STYLE_NO_DEAD_ZONE, nullptr, 5);
    cam->update();
    // After three steps the target's x is 1021. Centring its midpoint 1021+16 at 320 gives scroll
    // 717. On y, 700+16-240 gives 476.
    EXPECT_EQ(cam->scroll->x, 1021 + 16 - 320);
    EXPECT_EQ(cam->scroll->y, 716 - 240);

    // Lerp 1 halves the remaining distance each step.
    auto lerpCam = make<GxCamera>(0, 0, 640, 480, 1);
    auto t2 = make<GxObject>(304, 208, 32, 32);
    lerpCam->follow(t2, GxCamera::STYLE_LOCKON, nullptr, 1);
    t2->set_x(304 + 400);
    lerpCam->update();
    // The target moves 400, so the scroll needs 400. Lerp 1 covers half, 200, then half of the
    // remaining 200, reaching 300.
    EXPECT_DOUBLE_EQ(lerpCam->scroll->x, 200);
    lerpCam->update();
    EXPECT_DOUBLE_EQ(lerpCam->scroll->x, 300);

    // Screen by screen: one view width per step until the target is in view.
    auto sbs = make<GxCamera>(0, 0, 640, 480, 1);
    auto t3 = make<GxObject>(10, 10, 8, 8);
    sbs->follow(t3, GxCamera::STYLE_SCREEN_BY_SCREEN);
    t3->set_x(1300);
    sbs->update();
    // At x 1300 the target is beyond the view, so each update moves one 640 width: 640, then 1280.
    // The target is then in view, so the scroll stays.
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
        // The first update settles the follow before the move, so the second sees only the
        // 10-pixel step.
        c->update();
        t->set_x(t->x + 10);
        c->update();
        // A lead of 2 adds 2 x 10 to a sprite's 10-pixel move, giving 30. A plain object gets no
        // lead, giving 10.
        EXPECT_EQ(c->scroll->x, sprite ? 30 : 10);
    }
}

TEST_F(CameraTest, BoundsClampTheScroll) {
    cam->scroll->set(-50, 900);
    // The scroll is clamped to 0..1000-640 on x and 0..1000-480 on y: -50 becomes 0 and 900
    // becomes 520.
    cam->setBounds(0, 0, 1000, 1000);
    EXPECT_EQ(cam->scroll->x, 0);
    EXPECT_EQ(cam->scroll->y, 520);
    // Bounds narrower than the view: the upper limit wins.
    cam->setBounds(0, 0, 300, 200, true);
    // Against a 640x480 view, the upper limits are 300-640 = -340 and 200-480 = -280. The true
    // flag also sets the world bounds.
    EXPECT_EQ(cam->scroll->x, -340);
    EXPECT_EQ(cam->scroll->y, -280);
    EXPECT_EQ(GxG::worldBounds->width, 300);
    // setBounds runs a whole update: a running flash advances.
    cam->flash(0xFFFFFFFF, 1);
    cam->setBounds(0, 0, 300, 200);
    // One 0.016 s step of the 1 s flash leaves opacity 1 - 0.016.
    EXPECT_DOUBLE_EQ(paint().opacity(0xFFFFFF), 1 - 0.016);
}

TEST_F(CameraTest, FlashAndFadeSteps) {
    int calls = 0;
    cam->flash(0xCCFFFFFF, 0.3, [&] { ++calls; });
    cam->flash(0xFF000000, 5);  // ignored while showing
    auto painted = paint().fills;
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].first, 0xFFFFFFu);
    // The colour's alpha byte 0xCC becomes the fill opacity, kept apart from the RGB value.
    EXPECT_DOUBLE_EQ(painted[0].second, 0xCC / 255.0);
    int steps = 0;
    // Counts updates until nothing is painted, capped at 100 so a flash that never ends cannot
    // loop forever.
    while (!paint().fills.empty() && steps < 100) {
        cam->update();
        ++steps;
    }
    EXPECT_EQ(steps, 19);  // 0.3 / 0.016 = 18.75
    // The completion callback ran exactly once.
    EXPECT_EQ(calls, 1);
    cam->flash(0xFF00FF00, 0, [&] { ++calls; });  // ends at the next update
    cam->update();
    EXPECT_EQ(calls, 2);
    cam->flash(0xFF00FF00, 1);
    cam->flash(0xFF0000FF, 2, nullptr, true);  // forced restart
    painted = paint().fills;
    ASSERT_EQ(painted.size(), 1u);
    // The forced flash replaced the green one and paints blue at full opacity.
    EXPECT_EQ(painted[0], std::make_pair(0x0000FFu, 1.0));

    int faded = 0;
    cam->fade(0xFF000000, 1, false, [&] { ++faded; });
    // The blue flash of 2 s is still showing below the fade.
    steps = 0;
    while (paint().opacity(0x000000) < 1 && steps < 100) {
        cam->update();
        ++steps;
    }
    // 1 / 0.016 = 62.5 steps, rounded up to 63.
    EXPECT_EQ(steps, 63);
    for (int i = 0; i < 5; ++i) cam->update();
    // Extra updates neither call the callback again nor lift the black.
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(paint().opacity(0x000000), 1);
    cam->fade(0xFF000000, 1, true);  // covered: unforced fades are refused
    cam->update();
    EXPECT_EQ(paint().opacity(0x000000), 1);
    // A forced fade-in from full black over 0.5 s. Opacity must drop at every step until it
    // reaches 0.
    cam->fade(0xFF000000, 0.5, true, nullptr, true);
    double last = 1;
    steps = 0;
    for (double now; (now = paint().opacity(0x000000)) > 0 && steps < 100; ++steps) {
        EXPECT_LT(now, last) << "a fade-in clears step by step";
        last = now;
        cam->update();
    }
    EXPECT_EQ(steps, 32);  // 0.5 / 0.016 = 31.25
    for (int i = 0; i < 5; ++i) cam->update();
    EXPECT_EQ(paint().opacity(0x000000), 0) << "and stays clear";
}

TEST_F(CameraTest, ShakeOffsets) {
    // Seeded, so the random offsets repeat on every run.
    GxRandom::set_globalSeed(11);
    int done = 0;
    cam->shake(0.05, 0.5, [&] { ++done; }, true, GxCamera::SHAKE_HORIZONTAL_ONLY);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        cam->update();
        auto shaken = paint();
        // Intensity 0.05 of the 640 width bounds dx to the range -32..32. Horizontal-only keeps dy
        // at 0.
        EXPECT_GE(shaken.dx, -32);
        EXPECT_LT(shaken.dx, 32);
        EXPECT_EQ(shaken.dy, 0);
        moved = moved || shaken.dx != 0;
    }
    EXPECT_TRUE(moved);
    // 40 steps make 0.64 s, past the 0.5 s duration. So the callback has run once and the view is
    // back in place.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(paint().dx, 0);

    // Same seed, same shake.
    GxRandom::set_globalSeed(5);
    cam->shake();
    cam->update();
    double first = paint().dx;
    GxRandom::set_globalSeed(5);
    cam->shake();
    cam->update();
    // Reseeding with the same value gives the same first offset.
    EXPECT_EQ(paint().dx, first);
    cam->shake(0.2, 1, nullptr, false);  // displaced: unforced shake ignored
    for (int i = 0; i < 20; ++i) {
        cam->update();
        EXPECT_LT(std::abs(paint().dx), 32) << "still the 0.05 shake";
    }

    int stopped = 0;
    cam->shake(0.05, 1, [&] { ++stopped; });
    cam->update();
    // Moves the view by hand, so stopFX can be seen to put it back.
    cam->flashSprite->x += 7;
    cam->stopFX();
    EXPECT_EQ(cam->flashSprite->x, cam->x + 320) << "the view is put back at once";
    EXPECT_EQ(paint().dx, 0);
    for (int i = 0; i < 100; ++i) cam->update();
    // stopFX cancels the shake without calling its callback.
    EXPECT_EQ(stopped, 0);
    cam->shake(0.05, 0, [&] { ++stopped; });  // a zero duration starts nothing
    cam->update();
    EXPECT_EQ(stopped, 0);
}
