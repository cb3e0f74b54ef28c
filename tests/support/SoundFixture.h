#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gx/GxG.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/app/Lib.h"
#include "support/HandPulledMixer.h"

namespace testsupport {

// Engine sound tests: a fresh sound front end on GxG, and the game's mixer
// pulled by hand (no device), so the output is exact and repeatable.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gx::GxG::staticSetup();  // fades run on the tween manager
        mixer = testsupport::handPulledMixer();
        oldSound = gx::GxG::sound;
        oldElapsed = gx::GxG::elapsed;
        gx::GxG::sound = gx::make<gx::SoundFrontEnd>();
        gx::GxG::elapsed = 0.016;
    }
    void TearDown() override {
        if (platform::Lib::initialized()) platform::Lib::shutdown();  // a test that stopped half-way
        mixer->stopAll();
        mixer->dispatchCompletions();
        gx::GxG::sound = oldSound;
        gx::GxG::elapsed = oldElapsed;
    }

    std::vector<float> pull(int frames) {
        std::vector<float> out(static_cast<size_t>(2 * frames));
        mixer->mix(out.data(), frames);
        return out;
    }
    int dispatch() { return mixer->dispatchCompletions(); }

    // A constant signal shows every gain as an exact sample value.
    static std::shared_ptr<platform::Sound> constant(double value, int frames) {
        return platform::Sound::fromSamples(std::vector<float>(static_cast<size_t>(frames), static_cast<float>(value)),
                                            1, platform::SoundMixer::RATE);
    }
    // Frame i holds (i + 1) / 32768, so a sample tells which frame played.
    static std::shared_ptr<platform::Sound> ramp(int frames) {
        std::vector<float> s;
        for (int i = 0; i < frames; ++i) s.push_back(static_cast<float>((i + 1) / 32767.0));
        return platform::Sound::fromSamples(s, 1, platform::SoundMixer::RATE);
    }
    static int frameOf(float sample) { return static_cast<int>(std::lround(sample * 32768.0)) - 1; }

    std::shared_ptr<platform::SoundMixer> mixer;
    gx::Ref<gx::SoundFrontEnd> oldSound;
    double oldElapsed = 0;
};

} // namespace testsupport
