/*
 * Checks the sound front end reached through GxG::sound: volume and mute read from the save
 * record, master volume clamping, the single reused music sound, keeping or destroying sounds on a
 * state switch or reset, fades, pause and focus, and decoding assets into a cache. The fixture's
 * mixer is pulled by hand, so a test mixes a few frames and reads the first output sample
 * directly. A change to master volume or mute reaches playing sounds only after fe()->update(). A
 * fade advances only when the tween manager updates. The tests therefore call these before
 * pulling.
 */
#include <gtest/gtest.h>
#include "support/Patience.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gx/GxG.h"
#include "gx/plugin/TweenManager.h"
#include "gx/system/GxSound.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/tweens/GxTween.h"
#include "gx/util/GxSave.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundChannel.h"
#include "platform/app/Lib.h"
#include "platform/system/PlatformError.h"
#include "support/OggTone.h"
#include "support/SoundFixture.h"
#include "support/TestAccess.h"

#include <chrono>
#include <map>
#include <thread>

using namespace gx;
using testsupport::SoundFixture;

namespace {

// Sounds by id, counting how often each is read.
class ToneLibrary : public platform::AssetLibrary {
public:
    // Encoded bytes by asset id; an id missing here makes exists false and getBytes return
    // nothing.
    std::map<std::string, std::vector<uint8_t>> files;
    // Counts every getBytes call per id, whether found or not, so a test can prove an asset was
    // read only once.
    std::map<std::string, int> reads;
    bool exists(const std::string& id) const override { return files.count(id) > 0; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        // Counted before the lookup, so a miss is counted too.
        ++reads[id];
        auto it = files.find(id);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

class SoundFrontEndTest : public SoundFixture {
protected:
    Ref<SoundFrontEnd> fe() { return GxG::sound; }

    // Applies the sound keys as the keyboard does for the release of one key.
    void release(const std::string& key) {
        // The predicate sees each key list, which may be null and then never matches. A list
        // matches when it holds the released key or "ANY".
        fe()->applySoundKeys([&](const SoundFrontEnd::NameList* list) {
            return list && std::any_of(list->begin(), list->end(),
                                       [&](const std::string& n) { return n == key || n == "ANY"; });
        });
    }
};

} // namespace

// Absent prefs give volume 0.5 and unmuted. A volume of 2.0 is clamped to 1. A value of the wrong
// type, such as a string, falls back to the same defaults as a missing one.
TEST_F(SoundFrontEndTest, SavedPrefsGiveVolumeAndMuteWithSafeDefaults) {
    EXPECT_EQ(fe()->volume, 1);
    EXPECT_FALSE(fe()->muted);

    auto old = GxG::save;
    struct Case { platform::Dynamic volume, mute; double wantVolume; bool wantMuted; };
    const Case cases[] = {
        {platform::Dynamic(), platform::Dynamic(), 0.5, false},
        {platform::Dynamic(2.0), platform::Dynamic(true), 1, true},
        {platform::Dynamic(0.3), platform::Dynamic(false), 0.3, false},
        {platform::Dynamic(std::string("loud")), platform::Dynamic(std::string("yes")), 0.5, false},
    };
    for (const auto& c : cases) {
        GxG::save = make<GxSave>();
        GxG::save->data = platform::Dynamic::object();
        if (!c.volume.isNull()) GxG::save->data["volume"] = c.volume;
        if (!c.mute.isNull()) GxG::save->data["mute"] = c.mute;
        // Starts from the opposite mute state, so the check proves loadSavedPrefs wrote it.
        fe()->muted = !c.wantMuted;
        fe()->loadSavedPrefs();
        EXPECT_DOUBLE_EQ(fe()->volume, c.wantVolume);
        EXPECT_EQ(fe()->muted, c.wantMuted);
    }
    // Both a record without data and a null save are read as empty.
    for (auto unbound : {make<GxSave>(), Ref<GxSave>()}) {  // read as an empty record
        GxG::save = unbound;
        // Volume is set to 1 first, so the expected 0.5 can only come from the load.
        fe()->set_volume(1);
        fe()->loadSavedPrefs();
        EXPECT_EQ(fe()->volume, 0.5);
    }
    GxG::save = old;
}

TEST_F(SoundFrontEndTest, SetVolumeClampsAndTellsTheHandler) {
    std::vector<double> told;
    fe()->volumeHandler = [&](double v) { told.push_back(v); };
    struct Case { double given, stored; };
    // Stored values are clamped to 0..1, and NaN becomes 0.
    for (const Case& c : {Case{-0.3, 0}, Case{1.7, 1}, Case{0.4, 0.4}, Case{NAN, 0}}) {
        EXPECT_EQ(fe()->set_volume(c.given), c.stored);
        EXPECT_EQ(fe()->volume, c.stored);
    }
    // The handler hears each stored value once, in call order.
    EXPECT_EQ(told, (std::vector<double>{0, 1, 0.4, 0}));
    // While muted, the handler is told 0 but the stored volume still follows the call.
    fe()->muted = true;
    fe()->set_volume(0.8);
    EXPECT_EQ(told.back(), 0);
    EXPECT_EQ(fe()->volume, 0.8);
}

TEST_F(SoundFrontEndTest, MasterVolumeAndMuteReachPlayingSoundsAtTheNextStep) {
    auto s = fe()->load(constant(0.5, 44100), 1, false, false, true);
    ASSERT_TRUE(s->playing());
    EXPECT_FLOAT_EQ(pull(4)[0], 0.5f);
    fe()->set_volume(0.5);
    // After update, a 0.5 sample at master volume 0.5 comes out as 0.25.
    fe()->update();
    EXPECT_FLOAT_EQ(pull(4)[0], 0.25f);
    release("ZERO");
    // Releasing "ZERO" is expected to silence the mixed output once update applies it.
    fe()->update();
    EXPECT_EQ(pull(4)[0], 0.0f);
}

TEST_F(SoundFrontEndTest, MusicIsOneReusedPersistentSound) {
    fe()->playMusic(constant(0.25, 44100));
    auto first = fe()->music;
    auto firstChannel = first->channel();
    ASSERT_TRUE(first->playing());
    EXPECT_TRUE(first->persist);
    EXPECT_TRUE(first->looped());
    // The same music object is reused and its old channel is stopped. The new sound, 0.5 at volume
    // 0.5, yields 0.25.
    fe()->playMusic(constant(0.5, 44100), 0.5, false);
    EXPECT_EQ(fe()->music, first);
    EXPECT_TRUE(firstChannel->isStopped());
    EXPECT_TRUE(first->persist);
    EXPECT_FALSE(first->looped());
    EXPECT_FLOAT_EQ(pull(4)[0], 0.25f);
}

TEST_F(SoundFrontEndTest, StateSwitchKeepsPersistentSoundsAndResetDestroysAll) {
    fe()->playMusic(constant(0.25, 44100));
    auto effect = fe()->load(constant(0.5, 44100), 1, false, false, true);
    auto kept = fe()->load(constant(0.5, 44100), 1, false, false, true);
    kept->persist = true;
    // destroy() without an argument keeps persistent sounds, music among them, and destroys only
    // the others.
    fe()->destroy();
    EXPECT_TRUE(fe()->music && fe()->music->playing());
    EXPECT_FALSE(effect->exists());
    EXPECT_FALSE(effect->playing());
    EXPECT_TRUE(kept->playing());
    // The destroyed effect stays in the list and is recycled.
    auto again = fe()->load(constant(0.5, 100));
    EXPECT_EQ(again, effect);
    // With no source, load returns nothing instead of recycling.
    EXPECT_EQ(fe()->load(), nullptr);

    auto music = fe()->music;
    // destroy(true) also takes persistent sounds and clears music.
    fe()->destroy(true);
    EXPECT_EQ(fe()->music, nullptr);
    EXPECT_FALSE(music->exists());
    EXPECT_FALSE(kept->exists());
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(SoundFrontEndTest, FadesRunInTheTweenPassAndARecycledSoundKeepsNone) {
    auto s = fe()->load(constant(0.5, 441000), 0.6, false, false, true);
    // The fade drops 0.6 to 0 over 0.032 s. The two tween steps below each take off 0.3, and
    // fe()->update() alone does not move it.
    s->fadeOut(0.032);
    fe()->update();
    EXPECT_DOUBLE_EQ(s->volume(), 0.6);
    gx::GxTween::manager->update();
    EXPECT_DOUBLE_EQ(s->volume(), 0.3);
    EXPECT_FLOAT_EQ(pull(1)[0], 0.5f * 0.3f);
    gx::GxTween::manager->update();
    EXPECT_EQ(s->volume(), 0);
    // A fade to zero leaves the sound playing.
    EXPECT_TRUE(s->playing());
    // An ended auto-destroy sound, recycled for the next effect, keeps no fade.
    auto a = fe()->load(constant(0.5, 100), 1, false, true, true);
    a->fadeOut(10);
    // The 100-frame sound ends within 200 pulled frames. Dispatch then runs its completion, and
    // auto-destroy removes it.
    pull(200);
    dispatch();
    EXPECT_FALSE(a->exists());
    auto b = fe()->load(constant(0.5, 44100), 0.9, false, true, true);
    EXPECT_EQ(b, a);
    // The recycled sound keeps its new volume of 0.9, so the old ten-second fade was dropped.
    gx::GxTween::manager->update();
    EXPECT_EQ(b->volume(), 0.9);
}

TEST_F(SoundFrontEndTest, PauseResumeAndFocusReachEverySound) {
    fe()->playMusic(ramp(4410));
    auto fx = fe()->load(ramp(4410), 1, false, false, true);
    auto held = fe()->load(ramp(4410), 1, false, false, true);
    // Both unpaused sounds are now at frame 441 when focus is lost.
    pull(441);
    held->pause();
    fe()->onFocusLost();
    EXPECT_FALSE(fe()->music->playing());
    EXPECT_FALSE(fx->playing());
    EXPECT_EQ(pull(1)[0], 0.0f);
    fe()->onFocus();
    EXPECT_TRUE(fe()->music->playing());
    EXPECT_TRUE(fx->playing());
    EXPECT_FALSE(held->playing());
    // Only music and fx resume. The program-paused sound stays paused through the focus gain.
    EXPECT_EQ(frameOf(pull(1)[0]), 2 * 442 - 1);  // two sounds, each at frame 441

    fe()->pause();
    EXPECT_EQ(mixer->playingCount(), 0);
    fe()->resume();  // resumes every paused sound, the one paused by the program too
    EXPECT_EQ(mixer->playingCount(), 3);
}

TEST_F(SoundFrontEndTest, PlayDecodesAnAssetOnceAndRecyclesEndedEffects) {
    auto lib = std::make_shared<ToneLibrary>();
    testsupport::ToneSpec spec;
    spec.seconds = 0.05;
    lib->files["sfx_shot"] = testsupport::encodeOggTone(spec);
    lib->files["sfx_bad"] = {1, 2, 3, 4};
    platform::Assets::registerLibrary("default", lib);

    int completions = 0;
    auto first = fe()->play("sfx_shot", 0.5, false, true, [&] { ++completions; });
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(first->autoDestroy);
    EXPECT_EQ(first->volume(), 0.5);
    // A tenth of a second of frames carries the 0.05 s tone past its end.
    pull(platform::SoundMixer::RATE / 10);
    EXPECT_EQ(dispatch(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(first->exists());
    // Replaying the id reuses the ended sound and the cached decode, with no second read.
    auto second = fe()->play("sfx_shot");
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(lib->reads["sfx_shot"], 1);
    EXPECT_EQ(gx::TestAccess::cachedSounds(*fe()), 1u);

    // An unknown id is cached as nothing; its sound never plays.
    auto missing = fe()->play("sfx_none");
    EXPECT_FALSE(missing->playing());
    EXPECT_EQ(fe()->cache("sfx_none"), nullptr);
    EXPECT_EQ(lib->reads["sfx_none"], 1);
    // Damaged bytes are an error that names the asset.
    try {
        fe()->cache("sfx_bad");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("sfx_bad"), std::string::npos) << e.what();
    }
    // Unregistered so later tests do not see this library.
    platform::Assets::unregisterLibrary("default");
}

TEST_F(SoundFrontEndTest, AnOggAssetPlaysThroughTheAudioDeviceToItsCompletion) {
    auto lib = std::make_shared<ToneLibrary>();
    testsupport::ToneSpec spec;
    spec.seconds = 0.1;
    lib->files["sfx_bell"] = testsupport::encodeOggTone(spec);
    platform::Assets::registerLibrary("default", lib);
    // This path uses the real device: the mixer opens on the first play, and Lib::init sets up the
    // frame loop.
    mixer->setAutoOpen(true);
    platform::Lib::init(nullptr, 64, 64, 60, 0, 0, "t", false);

    int completions = 0;
    auto s = fe()->play("sfx_bell", 1, false, true, [&] { ++completions; });
    ASSERT_TRUE(s->playing());
    ASSERT_TRUE(mixer->isRunning());
    // Each pass runs a platform frame and a front-end update until the completion callback has
    // fired.
    testsupport::waitUntil(
        [&] {
            platform::Lib::frame();
            fe()->update();
        },
        [&] { return completions != 0; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s->exists());
    platform::Lib::shutdown();
    mixer->closeDevice();
    platform::Assets::unregisterLibrary("default");
}
