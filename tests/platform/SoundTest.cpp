/*
 * Tests decoding Ogg Vorbis into Sound, and the SoundMixer that plays its channels. It covers
 * volume and pan gains, summing and clipping, start offsets and loops, completion callbacks, the
 * channel limit, and playback through an SDL audio device. Most tests drive mix by hand through
 * pull, so each sample is exact. Completion callbacks wait until dispatchCompletions or Lib::frame
 * runs on the calling thread.
 */
#include <gtest/gtest.h>
#include "support/Patience.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundMixer.h"
#include "support/OggTone.h"
#include "support/HandPulledMixer.h"

using namespace platform;

namespace {

// Sounds are built at the mixer's rate, so frames convert straight to time: 441 frames are 10 ms,
// as the ramp test uses.
constexpr int RATE = SoundMixer::RATE;

std::vector<float> pull(const std::shared_ptr<SoundMixer>& m, int frames) {
    // The output is interleaved stereo, two floats per frame, with left at even indices and right
    // at odd ones.
    std::vector<float> out(static_cast<size_t>(2 * frames));
    m->mix(out.data(), frames);
    return out;
}

// A constant signal makes every gain visible as an exact sample value.
std::shared_ptr<Sound> constant(double value, int frames) {
    return Sound::fromSamples(std::vector<float>(static_cast<size_t>(frames), static_cast<float>(value)), 1, RATE);
}

// Frame i holds (i + 1) / 32768, so a sample tells which frame was played.
std::shared_ptr<Sound> ramp(int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) s.push_back(static_cast<float>((i + 1) / 32767.0));
    return Sound::fromSamples(s, 1, RATE);
}

// Inverts ramp by scaling by 32768, rounding and subtracting one, which gives the index of the
// frame played.
int frameOf(float sample) { return static_cast<int>(std::lround(sample * 32768.0)) - 1; }

} // namespace

TEST(Sound, DecodesOggWholeWithLengthRateAndTags) {
    testsupport::ToneSpec spec;
    spec.seconds = 0.5;
    spec.title = "Bells";
    spec.artist = "Choir";
    auto s = Sound::fromBytes(testsupport::encodeOggTone(spec));
    // 0.5 s decodes to RATE / 2 frames, and length is reported in milliseconds.
    EXPECT_EQ(s->frames(), RATE / 2);
    EXPECT_DOUBLE_EQ(s->length(), 500.0);
    EXPECT_EQ(s->id3().songName, "Bells");
    EXPECT_EQ(s->id3().artist, "Choir");

    // Mono at half the rate comes out stereo at the mixer's rate, same duration.
    spec.rate = 22050;
    spec.channels = 1;
    spec.seconds = 0.2;
    auto m = Sound::fromBytes(testsupport::encodeOggTone(spec));
    EXPECT_EQ(m->frames(), RATE / 5);
    int16_t peak = 0;
    // The 4000 samples at each end are skipped when taking the peak, and the tone is expected to
    // reach about half of full scale.
    for (size_t i = 4000; i < m->pcm().samples.size() - 4000; ++i) peak = std::max<int16_t>(peak, m->pcm().samples[i]);
    EXPECT_NEAR(peak / 32768.0, 0.5, 0.05);
}

TEST(Sound, RefusesBytesThatAreNotOggVorbis) {
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'o', 'g', 'g', 0, 1, 2, 3};
    try {
        Sound::fromBytes(junk, "sfx_shot");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The message must carry the id passed in and the reason.
        EXPECT_NE(std::string(e.what()).find("sfx_shot"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not an Ogg Vorbis stream"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Sound::fromBytes(std::vector<uint8_t>{}), platform::Error);
    // A stream cut after its headers decodes what is there or fails cleanly.
    auto bytes = testsupport::encodeOggTone({});
    // A third of the stream either decodes to fewer frames than the full tone or throws
    // platform::Error, and both outcomes pass.
    bytes.resize(bytes.size() / 3);
    try {
        auto s = Sound::fromBytes(bytes);
        EXPECT_LT(s->frames(), RATE / 2);
    } catch (const platform::Error&) {
    }
}

TEST(SoundMixer, VolumeAndPanGiveExactGains) {
    struct Case { double volume, pan, left, right; };
    // On a constant 0.5 signal, volume scales both sides and pan lowers only the far side. Pan 0.5
    // gives left 0.5 × 0.5 = 0.25 and right 0.5, and volume 0.5 with pan -0.5 gives 0.25 and
    // 0.125. Volume above 1 and pan beyond ±1 are clamped, NaN volume or negative volume plays
    // silent, NaN pan acts as centre, and the stored transform never keeps NaN.
    const Case cases[] = {
        {1, 0, 0.5, 0.5},     {0.5, 0, 0.25, 0.25}, {1, -1, 0.5, 0},       {1, 1, 0, 0.5},
        {1, 0.5, 0.25, 0.5},  {0.5, -0.5, 0.25, 0.125}, {2, 0, 0.5, 0.5},  {1, 3, 0, 0.5},
        {NAN, 0, 0, 0},       {1, NAN, 0.5, 0.5},   {-1, 0, 0, 0},
    };
    auto sound = constant(0.5, 64);
    for (const auto& c : cases) {
        auto m = SoundMixer::create();
        auto ch = sound->play(0, 0, SoundTransform(c.volume, c.pan), m);
        auto out = pull(m, 8);
        EXPECT_FLOAT_EQ(out[0], c.left) << c.volume << " " << c.pan;
        EXPECT_FLOAT_EQ(out[1], c.right) << c.volume << " " << c.pan;
        // For a constant signal, each side's peak equals its first output sample.
        EXPECT_FLOAT_EQ(ch->leftPeak(), c.left);
        EXPECT_FLOAT_EQ(ch->rightPeak(), c.right);
        EXPECT_FALSE(std::isnan(ch->soundTransform().volume));
        EXPECT_FALSE(std::isnan(ch->soundTransform().pan));
    }
}

TEST(SoundMixer, TransformChangesFromTheNextBufferAndChannelsSum) {
    auto m = SoundMixer::create();
    auto a = constant(0.25, 1000)->play(0, 0, {}, m);
    auto b = constant(0.5, 1000)->play(0, 0, {}, m);
    // The two channels sum: 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(pull(m, 4)[0], 0.75f);
    b->setSoundTransform(SoundTransform(1, 1));
    auto out = pull(m, 4);
    // After b is panned fully right, left carries only a (0.25) and right carries a + b (0.75).
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    // The sum is clipped, never wrapped.
    auto c = constant(0.9, 1000)->play(0, 0, {}, m);
    // The right sum of 0.25 + 0.5 + 0.9 = 1.65 comes out as 1.0.
    EXPECT_FLOAT_EQ(pull(m, 4)[1], 1.0f);
}

TEST(SoundMixer, StartOffsetPositionAndLoopsRestartAtTheOffset) {
    auto m = SoundMixer::create();
    auto sound = ramp(441 * 4);  // 40 ms
    // Starts 10 ms in, at frame 441, and plays three times in all.
    auto ch = sound->play(10, 3, {}, m);
    EXPECT_DOUBLE_EQ(ch->position(), 10.0);
    auto out = pull(m, 441);
    EXPECT_EQ(frameOf(out[0]), 441);
    EXPECT_EQ(frameOf(out[2 * 440]), 881);
    // 441 frames played from 10 ms bring the position to 20 ms.
    EXPECT_DOUBLE_EQ(ch->position(), 20.0);
    pull(m, 882);  // end of the first loop: the second starts at the offset again
    EXPECT_DOUBLE_EQ(ch->position(), 10.0);
    // Each loop after the first runs from frame 441 to 1764, which is 1323 frames. The second loop
    // starts this pull and the third starts at its frame 1323, so frame 2646 falls after the last
    // loop.
    out = pull(m, 2 * 1323 + 10);
    EXPECT_EQ(frameOf(out[0]), 441);
    EXPECT_EQ(frameOf(out[2 * 1323]), 441);  // third loop
    EXPECT_EQ(out[2 * 2646], 0.0f);          // then silence
    EXPECT_EQ(m->playingCount(), 0);
}

TEST(SoundMixer, NineThousandNineHundredNinetyNineLoopsAreHonoured) {
    auto m = SoundMixer::create();
    int completions = 0;
    // 9999 loops of 10 frames make 99990 frames, with the last one still ahead after this pull.
    auto ch = constant(0.5, 10)->play(0, 9999, {}, m);
    ch->setOnComplete([&] { ++completions; });
    auto out = pull(m, 99989);
    EXPECT_EQ(out[2 * 99988], 0.5f);
    EXPECT_EQ(m->dispatchCompletions(), 0);
    out = pull(m, 11);
    EXPECT_EQ(out[0], 0.5f);
    // The final frame still plays, silence follows, and exactly one completion is then delivered.
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(m->dispatchCompletions(), 1);
    EXPECT_EQ(completions, 1);
    pull(m, 100);
    EXPECT_EQ(m->dispatchCompletions(), 0);
    EXPECT_EQ(completions, 1);
}

TEST(SoundMixer, CompletionOncePerPlayAndNeverAfterStop) {
    auto m = SoundMixer::create();
    auto sound = constant(0.5, 100);
    int done = 0, stoppedDone = 0, lateDone = 0;
    auto a = sound->play(0, 0, {}, m);
    auto b = sound->play(0, 0, {}, m);
    auto c = sound->play(0, 0, {}, m);
    a->setOnComplete([&] { ++done; });
    b->setOnComplete([&] { ++stoppedDone; });
    c->setOnComplete([&] { ++lateDone; });
    b->stop();
    pull(m, 100);
    // c has already played to its end inside the mixer, but stopping it before dispatch cancels
    // its callback, so only a's is delivered.
    c->stop();  // ended on the audio side but stopped before delivery
    EXPECT_EQ(m->dispatchCompletions(), 1);
    EXPECT_EQ(m->dispatchCompletions(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(stoppedDone, 0);
    EXPECT_EQ(lateDone, 0);
    EXPECT_TRUE(b->isStopped());
    // A start at or past the end is a play that ends at once, with its completion.
    auto d = sound->play(1e9, 5, {}, m);
    d->setOnComplete([&] { ++done; });
    EXPECT_EQ(pull(m, 4)[0], 0.0f);
    EXPECT_EQ(m->dispatchCompletions(), 1);
    EXPECT_EQ(done, 2);
}

TEST(SoundMixer, ChannelLimitRefusesPlaysUntilOneEnds) {
    auto m = SoundMixer::create();
    auto sound = constant(0.01, 1000);
    std::vector<std::shared_ptr<SoundChannel>> chans;
    for (int i = 0; i < SoundMixer::MAX_CHANNELS; ++i) chans.push_back(sound->play(0, 0, {}, m));
    for (auto& c : chans) ASSERT_NE(c, nullptr);
    // Once every channel is taken, play returns null, and stopping any channel frees a slot at
    // once.
    EXPECT_EQ(sound->play(0, 0, {}, m), nullptr);
    chans[3]->stop();
    EXPECT_NE(sound->play(0, 0, {}, m), nullptr);
}

TEST(SoundMixer, PlaysThroughTheAudioDeviceAndCompletesOnTheCallingThread) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    auto m = SoundMixer::create();
    m->openDevice();
    ASSERT_TRUE(m->isRunning());
    testsupport::ToneSpec spec;
    spec.seconds = 0.1;
    auto sound = Sound::fromBytes(testsupport::encodeOggTone(spec));
    const auto self = std::this_thread::get_id();
    int done = 0;
    auto ch = sound->play(0, 0, {}, m);
    ch->setOnComplete([&] {
        EXPECT_EQ(std::this_thread::get_id(), self);
        ++done;
    });
    // Completions are pumped until the callback has run, and the callback checks that it runs on
    // this test thread.
    testsupport::waitUntil([&] { m->dispatchCompletions(); }, [&] { return done != 0; });
    EXPECT_EQ(done, 1);
    // After completion, the position stands at the full 100 ms tone.
    EXPECT_DOUBLE_EQ(ch->position(), 100.0);
    m->closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opening is tried once, so a failing device is not asked again on every
// play; closing on purpose lets the next play open one again.
TEST(SoundMixer, AutoOpenTriesOnceUntilTheDeviceIsClosed) {
    auto m = SoundMixer::create();
    // With auto-open, play opens the device itself, and after a closeDevice the next play opens it
    // again.
    m->setAutoOpen(true);
    auto tone = constant(0.5, 44100);
    ASSERT_TRUE(tone->play(0, 0, {}, m));
    EXPECT_TRUE(m->isRunning());
    m->closeDevice();
    EXPECT_FALSE(m->isRunning());
    ASSERT_TRUE(tone->play(0, 0, {}, m));
    EXPECT_TRUE(m->isRunning());
    m->closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundMixer, TheFrameDeliversCompletionsOfTheGameMixer) {
    auto m = testsupport::handPulledMixer();
    Lib::init(nullptr, 64, 64, 60, 0, 0, "t", false);
    int done = 0;
    // Without a mixer argument, play goes to the game mixer set up by the hand-pulled helper.
    auto ch = constant(0.5, 100)->play(0, 0, {});
    ch->setOnComplete([&] { ++done; });
    // The sound plays to its end here, but its callback waits for Lib::frame, which delivers it
    // only once.
    pull(m, 128);
    EXPECT_EQ(done, 0);
    Lib::frame();
    EXPECT_EQ(done, 1);
    Lib::frame();
    EXPECT_EQ(done, 1);
    Lib::shutdown();
}
