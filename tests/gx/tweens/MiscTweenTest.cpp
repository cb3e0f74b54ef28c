/*
 * Tests the number, colour and angle tweens, stepped by the fixture's steps or by direct update
 * calls with GxG::elapsed as the time step. A number tween passes each interpolated value to its
 * function and keeps the last in value. A colour tween interpolates channels, cutting off
 * fractions, and alpha, and writes both to a sprite. An angle tween turns the short way and writes
 * the angle. All three finish at once on zero, negative or NaN durations, and let go of their
 * targets when the manager is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/misc/AngleTween.h"
#include "gx/tweens/misc/ColorTween.h"
#include "gx/tweens/misc/NumTween.h"
#include "support/TweenFixture.h"

using namespace gx;

namespace {

class MiscTweenTest : public testsupport::TweenFixture {};

} // namespace

TEST_F(MiscTweenTest, NumberTweenHandsEveryValueToItsFunctionAndEndsExactly) {
    GxG::elapsed = 0.25;  // four steps make one second, without rounding
    std::vector<double> seen;
    // 1 to 0 over 1 s in 0.25 s steps gives exact binary fractions: 0.75, 0.5, 0.25, 0.
    auto t = GxTween::num(1, 0, 1, {}, [&](double v) { seen.push_back(v); });
    steps(4);
    EXPECT_EQ(seen, (std::vector<double>{0.75, 0.5, 0.25, 0}));
    EXPECT_FALSE(inManager(t));  // a one-shot leaves the manager when it ends

    auto silent = GxTween::num(10, 20, 1);
    steps(2);
    // Two steps of 0.25 s are halfway through 1 s: 10 + 0.5 * 10 = 15.
    EXPECT_EQ(silent->value, 15);  // without a function it still tracks its value
}

TEST_F(MiscTweenTest, ColourTweenInterpolatesEachChannelAndAlpha) {
    struct Case {
        uint32_t from, to;
        double scale;
        int32_t red, green, blue, color;
    };
    // The top byte of either colour plays no part; fractions are cut off.
    const Case cases[] = {
        {0xFF0000, 0x0000FF, 0.5, 127, 0, 127, (127 << 16) | 127},
        {0xFF000000, 0x00FFFFFF, 0.5, 127, 127, 127, 0x7F7F7F},
        {0x000000, 0xFFFFFF, 1.0, 255, 255, 255, 0xFFFFFF},
        {0x102030, 0x102030, 0.3, 16, 32, 48, 0x102030},
        {0x00FF00, 0x000000, 0.25, 0, 191, 0, 191 << 8},
    };
    for (const auto& c : cases) {
        auto t = std::make_shared<ColorTween>();
        // Arguments are duration 1, from, to, start alpha 0.2 and end alpha 0.6. With a 1 s
        // duration, one update by elapsed sets the scale to elapsed.
        t->tween(1, c.from, c.to, 0.2, 0.6);
        GxG::elapsed = c.scale;
        t->update();
        EXPECT_EQ(t->red, c.red) << std::hex << c.from << " " << c.to;
        EXPECT_EQ(t->green, c.green) << std::hex << c.from << " " << c.to;
        EXPECT_EQ(t->blue, c.blue) << std::hex << c.from << " " << c.to;
        EXPECT_EQ(t->color, c.color) << std::hex << c.from << " " << c.to;
        // Alpha is not cut: 0.2 + (0.6 - 0.2) * scale.
        EXPECT_DOUBLE_EQ(t->alpha, 0.2 + 0.4 * c.scale);
    }
}

TEST_F(MiscTweenTest, ColourTweenColoursItsSpriteAndOvershootSpillsUnmasked) {
    auto sprite = make<GxSprite>();
    auto t = GxTween::color(sprite, 1, 0xFFFFFF, 0x000000, 1, 0);
    GxG::elapsed = 0.5;
    steps(1);
    // Halfway from white to black, each channel is 255 * 0.5 = 127.5, cut to 0x7F.
    EXPECT_EQ(sprite->color, 0x7F7F7Fu);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.5);
    steps(1);
    EXPECT_EQ(sprite->color, 0u);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0);

    // An ease past 1 drives a channel below 0: the negative green spills
    // into the red and top bits of the combined colour.
    TweenOptions o;
    o.ease = [](double) { return 1.5; };
    auto over = std::make_shared<ColorTween>(&o);
    over->tween(1, 0x000080, 0x000000, 1, 1);
    GxG::elapsed = 0.1;
    over->update();
    // 128 + (0 - 128) * 1.5 = -64, and -64 combined without masking is 0xFFFFFFC0 as a 32-bit
    // value.
    EXPECT_EQ(over->blue, -64);
    EXPECT_EQ(over->color, static_cast<int32_t>(0xFFFFFFC0u));
}

TEST_F(MiscTweenTest, AngleTweenTurnsTheShortWay) {
    struct Case {
        double from, to, range, half, end;
    };
    const Case cases[] = {
        {10, 350, -20, 0, 350},  {350, 10, 20, 0, 10},   {0, 90, 90, 45, 90},
        {0, 270, -90, 315, 270}, {90, 0, -90, 45, 0},    {0, 180, 180, 90, 180},
        {0, 540, -180, 270, 180}, {30, 30 + 720 + 40, 40, 50, 70}, {-90, 90, 180, 0, 90},
    };
    auto sprite = make<GxSprite>();
    for (const auto& c : cases) {
        EXPECT_EQ(AngleTween::shortestTurn(c.from, c.to), c.range) << c.from << " -> " << c.to;
        auto t = std::make_shared<AngleTween>();
        t->tween(c.from, c.to, 1, sprite);
        GxG::elapsed = 0.5;
        t->update();
        // The sprite's angle follows the tween's on every update.
        EXPECT_DOUBLE_EQ(t->angle, c.half) << c.from << " -> " << c.to;
        EXPECT_DOUBLE_EQ(sprite->angle, c.half) << c.from << " -> " << c.to;
        t->update();
        EXPECT_DOUBLE_EQ(t->angle, c.end) << c.from << " -> " << c.to;
    }
}

TEST_F(MiscTweenTest, TargetsAreWrittenDuringTheStartDelay) {
    auto sprite = make<GxSprite>();
    TweenOptions o;
    o.startDelay = 1;
    GxTween::color(sprite, 1, 0x000000, 0xFFFFFF, 0.25, 1, o);
    GxTween::angle(sprite, 40, 80, 1, o);
    // One step is still inside the 1 s delay, yet the sprite already has the start colour, alpha
    // and angle.
    steps(1);
    EXPECT_EQ(sprite->color, 0u);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.25);
    EXPECT_DOUBLE_EQ(sprite->angle, 40);
}

TEST_F(MiscTweenTest, ZeroOrNotANumberDurationsEndAtTheFirstUpdateWithTheEndValues) {
    // Zero, NaN and negative durations all take the same path.
    for (double d : {0.0, double(NAN), -1.0}) {
        std::vector<double> seen;
        int completes = 0;
        TweenOptions o;
        o.complete = [&](const Ref<GxTween>&) { ++completes; };
        auto n = GxTween::num(3, 7, d, o, [&](double v) { seen.push_back(v); });
        auto sprite = make<GxSprite>();
        GxTween::color(sprite, d, 0xFFFFFF, 0x204060, 1, 0.5);
        GxTween::angle(sprite, 10, 50, d);
        steps(1);
        // The number tween calls its function once, with the end value 7 and no in-between values.
        EXPECT_EQ(seen, std::vector<double>{7}) << d;
        EXPECT_EQ(completes, 1) << d;
        EXPECT_EQ(sprite->color, 0x204060u) << d;
        EXPECT_DOUBLE_EQ(sprite->alpha, 0.5) << d;
        EXPECT_DOUBLE_EQ(sprite->angle, 50) << d;
        // All three are one-shots, so each leaves the manager in that same step.
        EXPECT_TRUE(GxTween::manager->tweens().empty()) << d;
    }
}

TEST_F(MiscTweenTest, DestroyDropsTheTargets) {
    auto sprite = make<GxSprite>();
    auto c = GxTween::color(sprite, 1, 0, 0);
    auto a = GxTween::angle(sprite, 0, 10);
    int calls = 0;
    auto n = GxTween::num(0, 1, 1, {}, [&](double) { ++calls; });
    // clear destroys every tween, which drops the sprite references and stops the number tween's
    // function.
    GxTween::manager->clear();
    EXPECT_EQ(c->sprite, nullptr);
    EXPECT_EQ(a->sprite, nullptr);
    n->update();
    EXPECT_EQ(calls, 0);
    // Only the test still holds the sprite.
    EXPECT_EQ(sprite.use_count(), 1);
}
