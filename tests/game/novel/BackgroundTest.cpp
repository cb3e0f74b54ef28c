/*
 * Checks the Background stage object: its black 640x480 rectangle, colour changes that take effect
 * at once, sine-in cross-fades between pictures, fades and cancel, errors for unknown pictures,
 * and save and restore through a Dynamic record. Each test gets a fresh Background that the
 * StoryFixture puts on stage, and time moves only through steps(), so every alpha check depends on
 * how many steps ran before it. During a cross-fade the covered picture waits in soko() and is
 * reported by replaced(); it is destroyed once the new picture is opaque.
 */
#include <cmath>

#include "game/novel/system/Background.h"
#include "gx/GxError.h"
#include "gx/tweens/GxEase.h"
#include "game/novel/StoryFixture.h"

using game::Background;

namespace {
class BackgroundTest : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        bg = onStage(gx::make<Background>());
    }
    gx::Ref<Background> bg;
};
} // namespace

TEST_F(BackgroundTest, StartsBlackAndChangesColourAtOnce) {
    EXPECT_EQ(bg->color(), 0u);
    EXPECT_EQ(bg->rectangle()->width, 640);
    EXPECT_EQ(bg->rectangle()->height, 480);
    // The alpha byte of 0xFF123456 is dropped: color() reports only the low 24 bits, 0x123456, and
    // no tween is left running.
    bg->changeColor(0xFF123456);
    EXPECT_EQ(bg->color(), 0x123456u);
    EXPECT_TRUE(bg->isFinished());
}

TEST_F(BackgroundTest, CrossFadeTimeline) {
    // The test expects ten steps to cover this 0.16-second fade, so after five steps the progress
    // is 0.5 and alpha is sineIn(0.5).
    bg->changeImage("bg_a", 0.16);
    auto a = bg->current();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->alpha, 0);
    EXPECT_FALSE(bg->isFinished());
    steps(5);
    EXPECT_NEAR(a->alpha, gx::GxEase::sineIn(0.5), 1e-9);
    steps(5);
    EXPECT_EQ(a->alpha, 1);
    EXPECT_TRUE(bg->isFinished());

    // The old picture stays opaque under the new one, then is released.
    bg->changeImage("bg_b", 0.32);
    auto b = bg->current();
    // The covered picture is held by soko() rather than by the background itself, so it stays
    // opaque under b without being part of the background's own children.
    EXPECT_EQ(bg->replaced(), a);
    EXPECT_TRUE(holds(bg->soko(), a));
    EXPECT_FALSE(holds(bg, a));
    EXPECT_TRUE(holds(bg, b));
    steps(10);
    EXPECT_EQ(a->alpha, 1);
    EXPECT_NEAR(b->alpha, gx::GxEase::sineIn(0.5), 1e-9);
    EXPECT_FALSE(bg->isFinished());
    // Twenty steps cover the 0.32-second fade; only then is a taken out of soko(), destroyed, and
    // replaced() cleared.
    steps(10);
    EXPECT_EQ(b->alpha, 1);
    EXPECT_TRUE(bg->isFinished());
    EXPECT_FALSE(holds(bg->soko(), a));
    EXPECT_EQ(bg->replaced(), nullptr);
    EXPECT_TRUE(destroyed(a));
    EXPECT_EQ(bg->imageSource(), "bg_b");
}

TEST_F(BackgroundTest, ZeroAndNegativeDurationsTakeOneStep) {
    // NaN compares unequal to zero, so both -2 and NaN load bg_b; every one of these durations
    // still needs exactly one step to finish, never zero.
    for (double d : {0.0, -2.0, std::nan("")}) {
        bg->changeImage(d == 0 ? "bg_a" : "bg_b", d);
        EXPECT_FALSE(bg->isFinished());
        steps(1);
        EXPECT_TRUE(bg->isFinished()) << d;
        EXPECT_EQ(bg->current()->alpha, 1);
    }
    // fadeOut(0) likewise needs one step to reach alpha 0.
    bg->fadeOut(0);
    steps(1);
    EXPECT_EQ(bg->current()->alpha, 0);
    EXPECT_TRUE(bg->isFinished());
}

TEST_F(BackgroundTest, ChangeDuringACrossFadeCompletesItFirst) {
    bg->changeImage("bg_a", 0.1);
    steps(7);
    auto a = bg->current();
    // b has run two of its steps when c arrives, yet the test expects b at alpha 1 as the covered
    // picture, a destroyed, and c starting from 0.
    bg->changeImage("bg_b", 1.0);
    steps(2);
    bg->changeImage("bg_c", 1.0);
    // b was made opaque at once and a was released before c started.
    EXPECT_TRUE(destroyed(a));
    EXPECT_EQ(bg->replaced()->alpha, 1);
    EXPECT_FALSE(destroyed(bg->replaced()));
    EXPECT_EQ(bg->current()->alpha, 0);
}

TEST_F(BackgroundTest, FadesColourAndCancel) {
    // Fades without a picture do nothing.
    bg->fadeIn(1);
    bg->fadeOut(1);
    EXPECT_TRUE(bg->isFinished());

    bg->changeImage("bg_a", 0.016);
    steps(1);
    auto a = bg->current();
    bg->fadeOut(0.16);
    EXPECT_FALSE(bg->isFinished());
    steps(5);
    // The colour change touches only the rectangle; the picture's fade keeps going and is still
    // expected at its half-way value, 1 - sineIn(0.5).
    bg->changeColor(0x00FF00);  // does not stop the fade
    EXPECT_NEAR(a->alpha, 1 - gx::GxEase::sineIn(0.5), 1e-9);
    steps(5);
    EXPECT_EQ(a->alpha, 0);
    EXPECT_TRUE(bg->isFinished());

    // After a fade-out the new picture fades in over the rectangle alone.
    bg->changeImage("bg_b", 0.16);
    // The covered picture keeps the alpha 0 the fade-out left it with, so nothing shows under bg_b
    // but the rectangle.
    EXPECT_EQ(bg->replaced()->alpha, 0);

    bg->fadeIn(0.5);
    EXPECT_EQ(bg->current()->alpha, 1);  // the cross-fade ended first
    // Lowering alpha by hand gives fadeIn something to raise; cancel() then jumps alpha to 1 and
    // leaves isFinished() true.
    bg->current()->set_alpha(0.2);
    bg->fadeIn(0.5);
    steps(3);
    EXPECT_GT(bg->current()->alpha, 0.2);
    bg->cancel();
    EXPECT_EQ(bg->current()->alpha, 1);
    EXPECT_TRUE(bg->isFinished());
}

TEST_F(BackgroundTest, MissingPictureIsAnErrorNamingItAndChangesNothing) {
    bg->changeImage("bg_a", 0.016);
    steps(1);
    auto a = bg->current();
    // The unknown name throws gx::Error naming it, and current() and imageSource() still show
    // bg_a.
    try {
        bg->changeImage("bg_nowhere", 0.3);
        FAIL();
    } catch (const gx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("bg_nowhere"), std::string::npos);
    }
    EXPECT_EQ(bg->current(), a);
    EXPECT_EQ(bg->imageSource(), "bg_a");
}

TEST_F(BackgroundTest, SaveAndRestore) {
    bg->changeColor(0x334455);
    bg->changeImage("bg_a", 0.3);
    bg->fadeOut(0.3);  // completes the cross-fade, starts the fade-out
    gx::Dynamic data = gx::Dynamic::object();
    // Because save() ends the fade-out first, the record holds alpha 0 rather than a mid-fade
    // value.
    bg->save(data);  // ends the fade-out
    gx::Dynamic rec = data.get("background");
    EXPECT_EQ(rec.get("color").toInt(-1), 0x334455);
    EXPECT_EQ(rec.get("source").toStr(""), "bg_a");
    EXPECT_EQ(rec.get("alpha").toNumber(-1), 0);

    auto other = onStage(gx::make<Background>());
    other->restore(data);
    EXPECT_EQ(other->color(), 0x334455u);
    ASSERT_TRUE(other->current());
    EXPECT_EQ(other->imageSource(), "bg_a");
    EXPECT_EQ(other->current()->alpha, 0);
    EXPECT_TRUE(other->isFinished());

    // A record without a picture hides the one shown; no record changes nothing.
    gx::Dynamic none = gx::Dynamic::object();
    gx::Dynamic plain = gx::Dynamic::object();
    plain.set("color", 0x010203);
    plain.set("source", gx::Dynamic());
    plain.set("alpha", gx::Dynamic());
    none.set("background", plain);
    // A record with null source and alpha still sets the colour and hides the picture even though
    // bg_b is only part-way through fading in.
    bg->changeImage("bg_b", 0.3);  // still fading in when the slot is loaded
    bg->restore(none);
    EXPECT_EQ(bg->current()->alpha, 0);
    EXPECT_EQ(bg->color(), 0x010203u);
    bg->current()->set_alpha(0.7);
    bg->restore(gx::Dynamic::object());
    EXPECT_EQ(bg->current()->alpha, 0.7);
    EXPECT_EQ(bg->color(), 0x010203u);

    gx::Dynamic empty = gx::Dynamic::object();
    auto fresh = onStage(gx::make<Background>());
    // A background that never showed a picture saves null source and alpha.
    fresh->save(empty);
    EXPECT_TRUE(empty.get("background").get("source").isNull());
    EXPECT_TRUE(empty.get("background").get("alpha").isNull());
}

TEST_F(BackgroundTest, DestroyMidFadeIsHarmless) {
    bg->changeImage("bg_a", 0.016);
    steps(1);
    bg->changeImage("bg_b", 0.5);
    steps(3);
    // With the background off the state and destroyed mid-fade, the test expects forty more steps
    // and cancel() to run through and isFinished() to be true.
    harness->state()->remove(bg);
    bg->destroy();
    steps(40);
    bg->cancel();
    EXPECT_TRUE(bg->isFinished());
}
