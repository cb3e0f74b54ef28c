/*
 * Checks the music and effect player against a mixer the test drives by hand. Playback advances as
 * pull mixes frames, and loop restarts happen when the test dispatches the mixer's completions.
 * Music comes from a loader that builds ramps in memory, and effects come from an asset library
 * holding one encoded tone under two ids. The tests cover volumes read from the settings, looping
 * from a loop point in milliseconds, volume changes, overlapping effects, saving and restoring the
 * music state, and a player destroyed while its music plays.
 */
#include "game/common/SoundPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "game/AssetError.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "gx/GxError.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/FreshGameGlobals.h"
#include "support/OggTone.h"
#include "support/HandPulledMixer.h"

using game::Reg;
using game::SoundPlayer;

namespace {

// Music tracks made in the test: frame i of a track holds (i + 1) / 32768,
// so a mixed sample tells which frame played.
class TrackLoader : public game::AssetLoader {
public:
    // Tracks are kept by name, and a name not in the map throws AssetError.
    std::map<std::string, std::shared_ptr<platform::Sound>> tracks;
    std::shared_ptr<platform::Sound> getSound(const std::string& name) override {
        auto it = tracks.find(name);
        if (it == tracks.end()) throw game::AssetError("No music \"" + name + "\" in the test pack");
        return it->second;
    }
};

struct Effects : platform::AssetLibrary {
    std::vector<uint8_t> tone = testsupport::encodeOggTone({});
    // Only se_pi and se_gako exist, and both answer with the same tone bytes. Any other id gives
    // no bytes, and the player then throws a gx::Error.
    bool exists(const std::string& id) const override { return id == "se_pi" || id == "se_gako"; }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        if (!exists(id)) return std::nullopt;
        return tone;
    }
};

class SoundPlayerTest : public ::testing::Test {
protected:
    // The game loader is swapped for the test's, and the old one is kept for TearDown. The static
    // effect cache is cleared on both ends, so one test's effects never carry into another.
    void SetUp() override {
        mixer = testsupport::handPulledMixer();
        loader = std::make_shared<TrackLoader>();
        loader->tracks["bgm_a"] = ramp(44100);       // 1 s
        loader->tracks["bgm_b"] = ramp(22050);       // 0.5 s
        oldLoader = game::MyAssets::currentLoader();
        game::MyAssets::setLoader(loader);
        platform::Assets::registerLibrary("default", std::make_shared<Effects>());
        SoundPlayer::clearEffectCache();
        player = std::make_shared<SoundPlayer>();
    }
    void TearDown() override {
        player = nullptr;
        mixer->stopAll();
        mixer->dispatchCompletions();
        game::MyAssets::setLoader(oldLoader);
        platform::Assets::unregisterLibrary("default");
        SoundPlayer::clearEffectCache();
    }

    static std::shared_ptr<platform::Sound> ramp(int frames) {
        std::vector<float> s;
        // Starting at (i + 1) rather than i means no frame is silent, so frameOf can tell every
        // frame apart, including frame 0.
        for (int i = 0; i < frames; ++i) s.push_back(static_cast<float>((i + 1) / 32767.0));
        return platform::Sound::fromSamples(s, 1, platform::SoundMixer::RATE);
    }
    // Mixes that many frames and answers the last one's left sample.
    float pull(int frames) {
        // The mix is interleaved stereo with two floats per frame, so the last frame's left sample
        // sits second from the end.
        std::vector<float> out(static_cast<size_t>(2 * frames));
        mixer->mix(out.data(), frames);
        return out[out.size() - 2];
    }
    static int frameOf(float sample, double volume) {
        // Undoes the ramp. At volume 0.8 the 100th frame's sample, 100 / 32767 × 0.8, scales back
        // to about 100.003, rounds to 100 and gives frame 99.
        return static_cast<int>(std::lround(sample / volume * 32768.0)) - 1;
    }

    testsupport::FreshGameGlobals fresh;
    std::shared_ptr<platform::SoundMixer> mixer;
    std::shared_ptr<TrackLoader> loader;
    std::shared_ptr<game::AssetLoader> oldLoader;
    std::shared_ptr<SoundPlayer> player;
};

} // namespace

TEST_F(SoundPlayerTest, VolumesComeFromTheSettingsWhenMade) {
    EXPECT_DOUBLE_EQ(player->musicVolume(), 0.8);
    EXPECT_DOUBLE_EQ(player->soundVolume(), 0.7);
    Reg::seVolumeLevel = 2;
    EXPECT_DOUBLE_EQ(player->soundVolume(), 0.7);  // read only when made
    EXPECT_DOUBLE_EQ(std::make_shared<SoundPlayer>()->soundVolume(), 0.2);
    EXPECT_FALSE(player->isPlaying());
    player->stopMusic();  // before any music: only the flag
    EXPECT_FALSE(player->musicChannel());
}

TEST_F(SoundPlayerTest, TheFirstPassRunsFromTheStartAndLaterOnesFromTheLoopPoint) {
    player->playMusic("bgm_a", 400);
    auto first = player->musicChannel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->position(), 0);
    EXPECT_DOUBLE_EQ(first->soundTransform().volume, 0.8);
    EXPECT_EQ(frameOf(pull(100), 0.8), 99);
    // Together with the first pull, this mixes all 44100 frames of the 1 s track and ends the
    // first pass. Dispatching its completion starts a new channel at the 400 ms loop point, which
    // is frame 0.4 × 44100 = 17640.
    pull(44100 - 100);
    EXPECT_EQ(mixer->dispatchCompletions(), 1);
    auto second = player->musicChannel();
    ASSERT_NE(second, first);
    EXPECT_DOUBLE_EQ(second->position(), 400);
    EXPECT_EQ(frameOf(pull(1), 0.8), 17640);  // 400 ms in
    // Mixes to the end of the second pass: 17640 + 1 + 26459 = 44100 frames.
    pull(44100 - 17640 - 1);
    EXPECT_EQ(mixer->dispatchCompletions(), 1);
    EXPECT_DOUBLE_EQ(player->musicChannel()->position(), 400);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->musicSource(), "bgm_a");
}

TEST_F(SoundPlayerTest, PlayingTheSameTrackAgainStartsItOver) {
    player->playMusic("bgm_a");
    auto first = player->musicChannel();
    pull(10000);
    player->playMusic("bgm_a");
    EXPECT_TRUE(first->isStopped());
    EXPECT_EQ(player->musicChannel()->position(), 0);
    EXPECT_EQ(mixer->playingCount(), 1);
}

TEST_F(SoundPlayerTest, ATrackWithoutLoopEndsAndStaysPlaying) {
    player->playMusic("bgm_b", 0, false);
    // The whole 0.5 s track plays out. Without looping, no completion is dispatched and nothing is
    // left playing, yet isPlaying stays true.
    pull(22050);
    EXPECT_EQ(mixer->dispatchCompletions(), 0);
    EXPECT_EQ(mixer->playingCount(), 0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(SoundPlayerTest, AVolumeChangeRestartsPlayingMusicAtTheLoopPoint) {
    player->playMusic("bgm_a", 250, false);
    pull(30000);
    auto before = player->musicChannel();
    // The restart uses the stored loop point of 250 ms, not the 30000 frames already played.
    player->setMusicVolume(0.3);
    EXPECT_TRUE(before->isStopped());
    auto now = player->musicChannel();
    EXPECT_DOUBLE_EQ(now->position(), 250);
    EXPECT_DOUBLE_EQ(now->soundTransform().volume, 0.3);
    // From then on it repeats, though it was started without looping.
    pull(44100);
    EXPECT_EQ(mixer->dispatchCompletions(), 1);
    EXPECT_DOUBLE_EQ(player->musicChannel()->soundTransform().volume, 0.3);

    player->stopMusic();
    auto stopped = player->musicChannel();
    player->setMusicVolume(0.9);
    EXPECT_EQ(player->musicChannel(), stopped);  // only stored
    EXPECT_EQ(mixer->playingCount(), 0);
    player->playMusic("bgm_b");
    EXPECT_DOUBLE_EQ(player->musicChannel()->soundTransform().volume, 0.9);
}

TEST_F(SoundPlayerTest, EffectsOverlapAtTheEffectVolume) {
    player->playSound("se_pi");
    auto first = player->soundChannel();
    player->playSound("se_gako");
    ASSERT_TRUE(first && player->soundChannel());
    EXPECT_NE(first, player->soundChannel());
    EXPECT_EQ(mixer->playingCount(), 2);
    EXPECT_DOUBLE_EQ(first->soundTransform().volume, 0.7);
    player->setSoundVolume(0.1);
    // Effects keep the volume they were started with. The new 0.1 only reaches effects played
    // after setSoundVolume.
    EXPECT_DOUBLE_EQ(first->soundTransform().volume, 0.7);
    player->playSound("se_pi");
    EXPECT_DOUBLE_EQ(player->soundChannel()->soundTransform().volume, 0.1);
    EXPECT_THROW(player->playSound("se_none"), gx::Error);
}

TEST_F(SoundPlayerTest, SaveAndRestoreTheMusic) {
    player->playMusic("bgm_a", 400);
    pull(20000);
    platform::Dynamic slot = platform::Dynamic::object();
    player->save(slot);
    EXPECT_EQ(slot.get("sound").get("source").asString(), "bgm_a");
    EXPECT_EQ(slot.get("sound").get("loopTiming").asNumber(), 400);
    EXPECT_TRUE(slot.get("sound").get("playing").asBool());

    auto other = std::make_shared<SoundPlayer>();
    // Restoring starts the saved track from position 0, not from where it was saved, and keeps the
    // 400 ms loop point.
    other->restore(slot);
    ASSERT_TRUE(other->musicChannel());
    EXPECT_EQ(other->musicChannel()->position(), 0);
    EXPECT_EQ(other->loopTiming(), 400);
    EXPECT_TRUE(other->isPlaying());

    // Saved after a stop: loading stops whatever plays.
    player->stopMusic();
    platform::Dynamic stopped = platform::Dynamic::object();
    player->save(stopped);
    other->restore(stopped);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_TRUE(other->musicChannel()->isStopped());

    // No sub-record: untouched. Wrong kinds count as missing.
    other->playMusic("bgm_b");
    other->restore(platform::Dynamic::object());
    EXPECT_TRUE(other->isPlaying());
    platform::Dynamic odd = platform::Dynamic::object();
    platform::Dynamic sound = platform::Dynamic::object();
    sound.set("source", 12);
    sound.set("loopTiming", "soon");
    odd.set("sound", sound);
    // A numeric source counts as missing, so the playing track's name is kept. The text loop
    // timing falls back to 0, and the absent playing flag stops the music.
    other->restore(odd);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(other->loopTiming(), 0);
    EXPECT_EQ(other->musicSource(), "bgm_b");
}

TEST_F(SoundPlayerTest, APlayerThatIsGoneTakesItsMusicAndIsNeverCalledBack) {
    player->playMusic("bgm_b");
    auto channel = player->musicChannel();
    // Releasing the last reference stops the channel at once. The 30000 frames pulled afterwards
    // pass the track's 22050-frame end without any completion being dispatched.
    player = nullptr;
    EXPECT_TRUE(channel->isStopped());
    pull(30000);
    EXPECT_EQ(mixer->dispatchCompletions(), 0);
}
