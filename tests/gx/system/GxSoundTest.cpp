/*
 * Tests sound playback through a fixture mixer whose pulled samples show the volume, pan and
 * position that actually reach the output. A sound's applied volume is the front end's volume
 * times its own, and muting zeroes only what goes to the channel. Fades run as tweens stepped by
 * the tween manager with the game's elapsed time, and completion callbacks arrive only when
 * dispatch() runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/system/GxSound.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/plugin/TweenManager.h"
#include "gx/tweens/GxTween.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "support/SoundFixture.h"

using namespace gx;
using testsupport::SoundFixture;

namespace {
class GxSoundTest : public SoundFixture {
protected:
    // One step of the tween manager, which carries the fades.
    static void steps(double elapsed, int n = 1) {
        gx::GxG::elapsed = elapsed;
        for (int i = 0; i < n; ++i) gx::GxTween::manager->update();
        // Restored so that code outside these steps sees a normal frame time again.
        gx::GxG::elapsed = 0.016;
    }
};
} // namespace

TEST_F(GxSoundTest, VolumeChainReachesTheMixer) {
    GxG::sound->set_volume(0.5);
    auto s = make<GxSound>()->loadEmbedded(constant(0.5, 4000));
    s->set_volume(0.8);
    s->play();
    // Global 0.5 times the sound's 0.8 gives 0.4, so the first output sample is the source level
    // 0.5 times 0.4.
    EXPECT_DOUBLE_EQ(s->transform()->volume, 0.4);
    EXPECT_FLOAT_EQ(pull(4)[0], 0.5f * 0.4f);

    GxG::sound->muted = true;
    s->update();
    EXPECT_EQ(s->transform()->volume, 0);
    // Mute reaches the transform on update() but leaves the sound's own volume of 0.8 untouched.
    EXPECT_DOUBLE_EQ(s->getActualVolume(), 0.8);
    EXPECT_EQ(pull(4)[0], 0.0f);
    EXPECT_EQ(s->amplitude, 0);

    struct Case { double given, stored; };
    // set_volume returns its argument as given while storing it clamped to 0..1.
    for (const Case& c : {Case{1.5, 1}, Case{-1, 0}, Case{0.25, 0.25}}) {
        EXPECT_EQ(s->set_volume(c.given), c.given);
        EXPECT_EQ(s->volume(), c.stored);
    }
    GxG::sound->muted = false;
    // NaN is stored as 0 and reaches both the transform and the channel as 0.
    s->set_volume(NAN);
    EXPECT_EQ(s->volume(), 0);
    EXPECT_EQ(s->transform()->volume, 0);
    EXPECT_EQ(s->channel()->soundTransform().volume, 0);
}

TEST_F(GxSoundTest, VolumeAndPanByNameGoThroughTheirSetters) {
    auto s = make<GxSound>()->loadEmbedded(constant(0.5, 4000));
    s->play();
    // Setting by name goes through the setter, so 1.5 is clamped to 1 just as with set_volume.
    s->setField("volume", Dynamic(1.5));
    EXPECT_EQ(s->volume(), 1);
    s->setField("pan", Dynamic(-1.0));
    s->update();
    EXPECT_EQ(s->channel()->soundTransform().pan, -1);
    EXPECT_EQ(s->getField("playing"), Dynamic(true));
    // The read-only "playing" field and an unknown name both throw.
    EXPECT_THROW(s->setField("playing", Dynamic(false)), Error);
    EXPECT_THROW(s->setField("loudness", Dynamic(1.0)), Error);
}

TEST_F(GxSoundTest, PeakLevelsAreRelativeToTheAppliedVolume) {
    auto s = make<GxSound>()->loadEmbedded(constant(0.5, 4000));
    s->set_volume(0.5);
    s->set_pan(1);
    s->play();
    pull(64);
    s->update();
    EXPECT_NEAR(s->amplitudeLeft, 0.0, 1e-6);
    EXPECT_NEAR(s->amplitudeRight, 0.5, 1e-6);
    // With pan 1 the left side is silent, the right peak reads 0.5, and amplitude, their mean, is
    // 0.25.
    EXPECT_NEAR(s->amplitude, 0.25, 1e-6);
}

TEST_F(GxSoundTest, PlayPauseResumeAndForceRestartKeepTheirPlace) {
    auto s = make<GxSound>()->loadEmbedded(ramp(4410));
    s->play();
    auto first = s->channel();
    pull(441);
    s->play();  // already playing: left alone
    EXPECT_EQ(s->channel(), first);
    s->update();
    // 441 frames at 44.1 kHz is 10 ms, so time counts milliseconds.
    EXPECT_DOUBLE_EQ(s->time, 10.0);

    s->pause();
    EXPECT_FALSE(s->playing());
    EXPECT_TRUE(s->paused());
    EXPECT_FALSE(s->active());
    EXPECT_DOUBLE_EQ(s->time, 10.0);
    EXPECT_EQ(pull(8)[0], 0.0f);
    s->pause();  // not playing: nothing changes
    EXPECT_DOUBLE_EQ(s->time, 10.0);

    s->play();  // a paused sound resumes where it stopped
    // The ramp lets frameOf recover the source frame, and the resumed sound continues at 441.
    EXPECT_EQ(frameOf(pull(1)[0]), 441);
    s->play(true);  // force restart: from 0
    EXPECT_EQ(frameOf(pull(1)[0]), 0);
    s->pause();
    s->play(true);
    EXPECT_EQ(frameOf(pull(1)[0]), 0);
}

TEST_F(GxSoundTest, LoopedSoundLoopsAndAResumedOneRestartsFromZeroAfterItsEnd) {
    int completions = 0;
    auto s = make<GxSound>()->loadEmbedded(ramp(441), true, false, [&] { ++completions; });
    s->play();
    // Fifty full loops pass without a completion event.
    pull(441 * 50);  // fifty loops, all on one channel
    EXPECT_EQ(dispatch(), 0);
    EXPECT_EQ(completions, 0);
    pull(100);
    s->pause();
    EXPECT_NEAR(s->time, 100 / 44.1, 1e-9);
    // Resuming from frame 100 plays the 341 remaining frames up to 440, fires one completion, then
    // loops from 0 on a new channel.
    s->resume();  // from 100: one play to the end, then again from 0, looping
    auto resumed = s->channel();
    EXPECT_EQ(frameOf(pull(341).back()), 440);
    EXPECT_EQ(dispatch(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(s->channel(), resumed);
    EXPECT_TRUE(s->playing());
    auto out = pull(441 * 3);
    EXPECT_EQ(frameOf(out[0]), 0);
    // The output is interleaved stereo, so index 2 * 441 * 2 is the first frame of the third loop.
    EXPECT_EQ(frameOf(out[2 * 441 * 2]), 0);
    EXPECT_EQ(dispatch(), 0);
}

TEST_F(GxSoundTest, StopGivesNoCompletionAndAnEndedAutoDestroySoundIsFreed) {
    int completions = 0;
    auto s = make<GxSound>()->loadEmbedded(constant(0.5, 100), false, false, [&] { ++completions; });
    s->play();
    // A stopped sound fires no completion, still exists, and is no longer active.
    s->stop();
    pull(200);
    EXPECT_EQ(dispatch(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(s->exists());
    EXPECT_FALSE(s->active());

    // With auto-destroy set, the natural end fires the completion and then frees the sound and its
    // data, and a later play() does nothing.
    auto a = make<GxSound>()->loadEmbedded(constant(0.5, 100), false, true, [&] { ++completions; });
    a->play();
    pull(200);
    EXPECT_EQ(dispatch(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a->exists());
    EXPECT_EQ(a->soundData(), nullptr);
    a->play();  // not existing: nothing
    EXPECT_FALSE(a->playing());
}

TEST_F(GxSoundTest, ProximitySetsFalloffAndPanWithoutNaN) {
    struct Case { double targetX, targetY, radius, volume, pan; };
    // Falloff is linear: a target 25 away inside radius 50 gives 0.5, and a target to the left
    // gives positive pan; with radius 0 only the sound's exact spot is heard, and a negative or
    // NaN radius behaves the same way.
    const Case cases[] = {
        {100, 100, 50, 1, 0},     // at the sound
        {75, 100, 50, 0.5, 0.5},  // half the radius to the left
        {0, 100, 50, 0, 1},       // beyond the radius to the left
        {100, 0, 50, 0, 0},       // beyond the radius above
        {100, 100, 0, 1, 0},      // radius 0, at the sound
        {90, 100, 0, 0, 1},       // radius 0, elsewhere
        {110, 100, -5, 0, -1},
        {100, 100, NAN, 1, 0},   // no usable radius: like 0
    };
    for (const auto& c : cases) {
        auto target = make<GxObject>();
        target->x = c.targetX;
        target->y = c.targetY;
        auto s = make<GxSound>()->loadEmbedded(constant(0.5, 4000));
        s->proximity(100, 100, target, c.radius);
        s->play();
        s->update();
        EXPECT_DOUBLE_EQ(s->transform()->volume, c.volume) << c.targetX << "," << c.targetY << " r" << c.radius;
        EXPECT_DOUBLE_EQ(s->pan(), c.pan) << c.targetX << "," << c.targetY << " r" << c.radius;
        // No case, NaN radius included, may hand NaN to the channel.
        EXPECT_FALSE(std::isnan(s->channel()->soundTransform().volume));
        s->destroy();
    }
}

TEST_F(GxSoundTest, FadesMoveLinearlyInGameTimeAndKeepPlaying) {
    auto s = make<GxSound>()->loadEmbedded(constant(0.5, 441000));
    s->set_volume(0.6);
    s->play();
    s->fadeOut();
    for (int k = 1; k <= 62; ++k) {
        steps(0.016);
        // The volume moves linearly from 0.6 toward 0 as k times 0.016 s of a one-second fade; the
        // 63rd step, at 1.008 s, lands exactly on 0.
        ASSERT_NEAR(s->volume(), 0.6 + (0 - 0.6) * (k * 0.016), 1e-12) << k;
    }
    steps(0.016);  // 1.008 s: the end value exactly
    EXPECT_EQ(s->volume(), 0);
    EXPECT_FALSE(s->fading());
    // A finished fade-out leaves the sound playing at volume 0.
    EXPECT_TRUE(s->playing());

    auto t = make<GxSound>()->loadEmbedded(constant(0.5, 4410));
    t->fadeIn();
    steps(0.016, 63);
    EXPECT_EQ(t->volume(), 1);
    // fadeIn raises the volume to 1 but does not start playback.
    EXPECT_FALSE(t->playing());

    t->fadeIn(0, 0.2, 0.7);  // zero length: the end value at the first step
    steps(0.016);
    EXPECT_DOUBLE_EQ(t->volume(), 0.7);
}

TEST_F(GxSoundTest, AFadeEndsWithStopResetOrDestroyAndNeverDrivesTheReusedSound) {
    using Op = void (*)(GxSound&);
    // Each of these ends a running fade; after reloading the same object, a volume of 0.9 must
    // survive the next tween step.
    const Op ops[] = {
        [](GxSound& s) { s.stop(); },
        [](GxSound& s) { s.reset(); },
        [](GxSound& s) { s.destroy(); },
        [](GxSound& s) { s.kill(); },
    };
    for (Op op : ops) {
        auto s = make<GxSound>()->loadEmbedded(constant(0.5, 4410));
        s->play();
        s->fadeOut(1);
        steps(0.5);
        op(*s);
        EXPECT_FALSE(s->fading());
        s->loadEmbedded(constant(0.5, 4410));
        s->set_volume(0.9);
        steps(0.016);
        EXPECT_EQ(s->volume(), 0.9);
    }
    // A new fade replaces the running one.
    auto s = make<GxSound>()->loadEmbedded(constant(0.5, 4410));
    s->fadeOut(1);
    s->fadeIn(1, 0, 1);
    steps(0.5);
    // Half of the one-second fade in from 0 to 1 gives 0.5, so the earlier fade out no longer
    // acts.
    EXPECT_DOUBLE_EQ(s->volume(), 0.5);
    // A fade is a tween: a state switch drops it with all the others.
    GxTween::manager->onStateSwitch();
    EXPECT_FALSE(s->fading());
    steps(0.25);
    // After the manager drops it, further steps leave the volume where the fade stopped.
    EXPECT_DOUBLE_EQ(s->volume(), 0.5);
}

TEST_F(GxSoundTest, FocusLossPausesAndGainResumesOnlyWhatWasPlaying) {
    auto playing = make<GxSound>()->loadEmbedded(ramp(4410));
    auto paused = make<GxSound>()->loadEmbedded(ramp(4410));
    auto stopped = make<GxSound>()->loadEmbedded(ramp(4410));
    playing->play();
    paused->play();
    pull(441);
    paused->pause();
    // Focus loss pauses only the sound that was playing; focus gain resumes it at frame 441, while
    // the paused one stays paused and the stopped one stays silent.
    for (auto& s : {playing, paused, stopped}) s->onFocusLost();
    EXPECT_FALSE(playing->playing());
    EXPECT_EQ(pull(4)[0], 0.0f);
    for (auto& s : {playing, paused, stopped}) s->onFocus();
    EXPECT_TRUE(playing->playing());
    EXPECT_FALSE(paused->playing());
    EXPECT_TRUE(paused->paused());
    EXPECT_FALSE(stopped->playing());
    EXPECT_EQ(frameOf(pull(1)[0]), 441);
}

TEST_F(GxSoundTest, NoChannelOrNoDataDisablesTheSound) {
    auto none = make<GxSound>()->loadEmbedded(SoundSource{});
    EXPECT_TRUE(none->exists());
    // Playing an empty source disables the sound, so it no longer exists.
    none->play();
    EXPECT_FALSE(none->exists());
    EXPECT_FALSE(none->playing());

    auto data = constant(0.01, 4410);
    std::vector<Ref<GxSound>> all;
    for (int i = 0; i < platform::SoundMixer::MAX_CHANNELS; ++i) all.push_back(make<GxSound>()->loadEmbedded(data)->play());
    // Every mixer channel is taken, so one more sound gets none and is disabled.
    auto extra = make<GxSound>()->loadEmbedded(data)->play();
    EXPECT_FALSE(extra->exists());
    EXPECT_FALSE(extra->active());
}
