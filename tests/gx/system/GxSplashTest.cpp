#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/GxSplash.h"
#include "gx/system/debug/TextBitmap.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/tweens/GxEase.h"
#include "platform/display/Stage.h"
#include "platform/app/Lib.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"

using namespace gx;

namespace {
struct FirstScreen : GxState {
protected:
    GX_MADE_BY_MAKE;
    FirstScreen() = default;
};

struct SplashTest : ::testing::Test {
    std::unique_ptr<test::GameHarness> h;
    void SetUp() override {
        GxSplash::nextState.reset();
        test::GameOptions options;
        options.skipSplash = false;
        h = std::make_unique<test::GameHarness>(classOf<FirstScreen>(), options);
        GxG::mouse->set_visible(false);
    }
    void TearDown() override {
        h.reset();
        GxSplash::nextState.reset();
    }
    // Runs frames until the game time since the splash started reaches t.
    void until(double seconds) {
        while (h->now - start < seconds * 1000) {
            h->frames(1);
        }
    }
    int32_t start = 0;
};
} // namespace

TEST_F(SplashTest, TimelineOverridesAndRestoresSettings) {
    const uint32_t bgBefore = GxG::cameras->get_bgColor();
    h->frames(1);
    start = h->now - 17;  // the first step saw 17 ms of the clock
    auto splash = h->stateAs<GxSplash>();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(GxG::fixedTimestep);
    EXPECT_FALSE(GxG::autoPause);
    EXPECT_FALSE(GxG::keys->enabled);
    EXPECT_EQ(GxG::cameras->get_bgColor(), 0xff000000u);
    auto stage = platform::Lib::stage();
    ASSERT_TRUE(splash->logoSprite());
    EXPECT_EQ(splash->logoSprite()->parent(), stage);
    EXPECT_EQ(splash->caption()->text(), "Quenderby");
    EXPECT_EQ(splash->curPart(), 0);

    // One piece per start time: 0.041, 0.184, 0.334, 0.495, 0.636 s (to
    // within a frame: the timers start counting in the step after create).
    struct Step { double t; int parts; };
    for (const Step& s : {Step{0.03, 0}, Step{0.1, 1}, Step{0.25, 2}, Step{0.42, 3}, Step{0.57, 4}, Step{0.7, 5}}) {
        until(s.t);
        EXPECT_EQ(splash->curPart(), s.parts) << s.t;
    }
    // The fade runs three seconds from the fifth piece.
    until(2.0);
    const double midAlpha = splash->logoSprite()->alpha;
    EXPECT_GT(midAlpha, 0.0);
    EXPECT_LT(midAlpha, 0.5);
    EXPECT_TRUE(h->stateAs<GxSplash>());
    until(3.7);
    h->frames(1);
    EXPECT_TRUE(h->stateAs<FirstScreen>());
    EXPECT_TRUE(GxG::fixedTimestep);
    EXPECT_TRUE(GxG::autoPause);
    EXPECT_TRUE(GxG::keys->enabled);
    EXPECT_EQ(GxG::cameras->get_bgColor(), bgBefore);
    EXPECT_EQ(stage->numChildren(), 1);  // only the game: logo and caption are gone
}

TEST_F(SplashTest, LogoIsDrawnInItsColoursAndFollowsResizes) {
    h->frames(1);
    start = h->now - 17;
    until(0.7);
    auto splash = h->stateAs<GxSplash>();
    ASSERT_TRUE(splash);
    auto logo = splash->logoSprite();
    EXPECT_EQ(logo->x, 320);
    EXPECT_EQ(logo->y, 220);
    EXPECT_EQ(splash->caption()->y, 300);

    // The last piece (0.636 s) came in step 38 (0.646 s of 17 ms steps) and
    // the fade began in that step: by 0.714 s it has run 5 steps of 3 s.
    const double alpha = 1 - GxEase::quadOut(5 * 0.017 / 3);
    EXPECT_NEAR(logo->alpha, alpha, 1e-9);
    testsupport::SoftwareCanvas canvas(640, 480, 0xFF000000);
    canvas.draw(*platform::Lib::stage());
    auto px = canvas.readBack();
    struct P { int x, y; uint32_t c; };
    for (const P& p : {P{320, 220, 0xFF00B922}, P{280, 180, 0xFFFFC132}, P{360, 180, 0xFFF5274E},
                       P{280, 260, 0xFF3641FF}, P{360, 260, 0xFF04CDFB}, P{320, 170, 0xFF000000}}) {
        const uint32_t got = px->getPixel32(p.x, p.y);
        for (int s = 0; s < 24; s += 8)
            EXPECT_NEAR(int(got >> s & 0xFF), (p.c >> s & 0xFF) * alpha, 1.5) << p.x << "," << p.y;
    }
    // The caption takes the colour of the last piece.
    EXPECT_EQ(splash->caption()->field().getTextFormat(0).color.value_or(0), 0x04CDFBu);

    platform::Lib::stage()->setSize(800, 600);
    EXPECT_EQ(logo->x, 400);
    EXPECT_EQ(logo->y, 280);
}

TEST_F(SplashTest, ChimeIsShortAndQuietEnough) {
    auto samples = GxSplash::chime(44100);
    ASSERT_EQ(samples.size() % 2, 0u);
    EXPECT_GT(samples.size() / 2, 44100u);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(peak, 0.9f);
}
