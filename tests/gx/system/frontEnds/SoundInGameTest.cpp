/*
 * Runs the sound front end inside a game harness: harness frames drive updates and fades, focus
 * events on the stage pause and resume sounds, and a state switch destroys effects but keeps
 * music. The fixture installs a hand-pulled mixer, so pull mixes exactly one frame on demand.
 * TearDown stops all sounds and dispatches their completions so none outlive the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gx/GxG.h"
#include "gx/GxState.h"
#include "gx/system/GxSound.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "platform/events/FocusEvent.h"
#include "platform/app/Lib.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/display/Stage.h"
#include "support/GameHarness.h"
#include "support/TempSaveDir.h"
#include "support/HandPulledMixer.h"

using namespace gx;

namespace {

struct SoundInGame : ::testing::Test {
    void SetUp() override {
        mixer = testsupport::handPulledMixer();
    }
    void TearDown() override {
        mixer->stopAll();
        mixer->dispatchCompletions();
    }
    // Mixes one stereo frame and returns its first channel.
    float pull() {
        float out[2];
        mixer->mix(out, 1);
        return out[0];
    }
    static Ref<platform::Sound> constant(double v) {
        return platform::Sound::fromSamples(std::vector<float>(441000, static_cast<float>(v)), 1,
                                            platform::SoundMixer::RATE);
    }
    static void focus(const std::string& type) {
        platform::FocusEvent e(type);
        platform::Lib::stage()->dispatchEvent(e);
    }

    testsupport::TempSaveDir saves;
    std::shared_ptr<platform::SoundMixer> mixer;
};

} // namespace

// Every run starts at master volume 0.5 (the engine record is read, never
// written); fades advance once per step; a focus loss pauses the engine sounds
// and the gain resumes them where they were; a state switch destroys effects
// but keeps the music.
TEST_F(SoundInGame, StepsDriveFadesFocusAndStateSwitches) {
    test::GameHarness h;
    auto& fe = GxG::sound;
    EXPECT_EQ(fe->volume, 0.5);
    EXPECT_FALSE(fe->muted);

    fe->playMusic(constant(0.5));
    auto fx = fe->load(constant(0.5), 1, false, false, true);
    // Music and effect each give 0.5 at master volume 0.5, that is 0.25 apiece, summed to 0.5.
    EXPECT_FLOAT_EQ(pull(), 2 * 0.25f);
    fx->fadeOut(0.048);
    h.frames(1);
    // A 0.048 s fade over three steps takes a third off per step: 1 becomes 2/3 after one step.
    EXPECT_NEAR(fx->volume(), 2.0 / 3.0, 1e-12);
    h.frames(2);
    EXPECT_EQ(fx->volume(), 0);
    // With the effect faded out, only the music's 0.25 remains.
    EXPECT_FLOAT_EQ(pull(), 0.25f);

    h.frames(1);
    focus(platform::FocusEvent::FOCUS_OUT);
    EXPECT_EQ(mixer->playingCount(), 0);
    // The music's position at focus loss must be where it picks up after focus returns, despite
    // three frames in between.
    const double musicTime = fe->music->time;
    h.frames(3);
    focus(platform::FocusEvent::FOCUS_IN);
    EXPECT_EQ(mixer->playingCount(), 2);
    EXPECT_EQ(fe->music->channel()->position(), musicTime);

    // The switch takes effect in the next frame: the effect is destroyed and the persistent music
    // plays on alone.
    GxG::switchState(make<GxState>());
    h.frames(1);
    EXPECT_FALSE(fx->exists());
    EXPECT_TRUE(fe->music->playing());
    EXPECT_EQ(mixer->playingCount(), 1);
}
