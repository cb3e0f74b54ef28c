#include <gtest/gtest.h>
#include "support/Patience.h"

#include <SDL.h>

#include <ogg/ogg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/app/Lib.h"
#include "platform/system/PlatformError.h"
#include "platform/system/Report.h"
#include "platform/sound/LinkResampler.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "support/OggTone.h"
#include "support/HandPulledMixer.h"
#include "support/ReportLines.h"

using namespace platform;

namespace {

constexpr int RATE = SoundMixer::RATE;

std::vector<float> pull(const std::shared_ptr<SoundMixer>& m, int frames) {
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

int frameOf(float sample) { return static_cast<int>(std::lround(sample * 32768.0)) - 1; }

} // namespace

TEST(Sound, DecodesOggWholeWithLengthRateAndTags) {
    testsupport::ToneSpec spec;
    spec.seconds = 0.5;
    spec.title = "Bells";
    spec.artist = "Choir";
    auto s = Sound::fromBytes(testsupport::encodeOggTone(spec));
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
    for (size_t i = 4000; i < m->pcm().samples.size() - 4000; ++i) peak = std::max<int16_t>(peak, m->pcm().samples[i]);
    EXPECT_NEAR(peak / 32768.0, 0.5, 0.05);
}

TEST(Sound, RefusesBytesThatAreNotOggVorbis) {
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'o', 'g', 'g', 0, 1, 2, 3};
    try {
        Sound::fromBytes(junk, "sfx_shot");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("sfx_shot"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not an Ogg Vorbis stream"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Sound::fromBytes(std::vector<uint8_t>{}), platform::Error);
    // A stream cut after its headers decodes what is there or fails cleanly.
    auto bytes = testsupport::encodeOggTone({});
    bytes.resize(bytes.size() / 3);
    try {
        auto s = Sound::fromBytes(bytes);
        EXPECT_LT(s->frames(), RATE / 2);
    } catch (const platform::Error&) {
    }
}

TEST(SoundMixer, VolumeAndPanGiveExactGains) {
    struct Case { double volume, pan, left, right; };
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
    EXPECT_FLOAT_EQ(pull(m, 4)[0], 0.75f);
    b->setSoundTransform(SoundTransform(1, 1));
    auto out = pull(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    // The sum is limited below full scale, never wrapped.
    auto c = constant(0.9, 1000)->play(0, 0, {}, m);
    EXPECT_FLOAT_EQ(pull(m, 4)[1], SoundMixer::LIMIT);
}

TEST(SoundMixer, StartOffsetPositionAndLoopsRestartAtTheOffset) {
    auto m = SoundMixer::create();
    auto sound = ramp(441 * 4);  // 40 ms
    auto ch = sound->play(10, 3, {}, m);
    EXPECT_DOUBLE_EQ(ch->position(), 10.0);
    auto out = pull(m, 441);
    EXPECT_EQ(frameOf(out[0]), 441);
    EXPECT_EQ(frameOf(out[2 * 440]), 881);
    EXPECT_DOUBLE_EQ(ch->position(), 20.0);
    pull(m, 882);  // end of the first loop: the second starts at the offset again
    EXPECT_DOUBLE_EQ(ch->position(), 10.0);
    out = pull(m, 2 * 1323 + 10);
    EXPECT_EQ(frameOf(out[0]), 441);
    EXPECT_EQ(frameOf(out[2 * 1323]), 441);  // third loop
    EXPECT_EQ(out[2 * 2646], 0.0f);          // then silence
    EXPECT_EQ(m->playingCount(), 0);
}

TEST(SoundMixer, NineThousandNineHundredNinetyNineLoopsAreHonoured) {
    auto m = SoundMixer::create();
    int completions = 0;
    auto ch = constant(0.5, 10)->play(0, 9999, {}, m);
    ch->setOnComplete([&] { ++completions; });
    auto out = pull(m, 99989);
    EXPECT_EQ(out[2 * 99988], 0.5f);
    EXPECT_EQ(m->dispatchCompletions(), 0);
    out = pull(m, 11);
    EXPECT_EQ(out[0], 0.5f);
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
    // Distinct sounds: one sound may start only a few times at once.
    std::vector<std::shared_ptr<Sound>> sounds;
    for (int i = 0; i <= SoundMixer::MAX_CHANNELS; ++i) sounds.push_back(constant(0.01, 1000));
    std::vector<std::shared_ptr<SoundChannel>> chans;
    for (int i = 0; i < SoundMixer::MAX_CHANNELS; ++i) chans.push_back(sounds[i]->play(0, 0, {}, m));
    for (auto& c : chans) ASSERT_NE(c, nullptr);
    EXPECT_EQ(sounds.back()->play(0, 0, {}, m), nullptr);
    chans[3]->stop();
    EXPECT_NE(sounds.back()->play(0, 0, {}, m), nullptr);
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
    testsupport::waitUntil([&] { m->dispatchCompletions(); }, [&] { return done != 0; });
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(ch->position(), 100.0);
    m->closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opening is tried once, so a failing device is not asked again on every
// play; closing on purpose lets the next play open one again.
TEST(SoundMixer, AutoOpenTriesOnceUntilTheDeviceIsClosed) {
    auto m = SoundMixer::create();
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
    auto ch = constant(0.5, 100)->play(0, 0, {});
    ch->setOnComplete([&] { ++done; });
    pull(m, 128);
    EXPECT_EQ(done, 0);
    Lib::frame();
    EXPECT_EQ(done, 1);
    Lib::frame();
    EXPECT_EQ(done, 1);
    Lib::shutdown();
}

namespace {

// Pulls a mixer in uneven pieces until every channel ended (or the cap), so
// that pieces fall across decoder blocks and loop ends.
std::vector<float> pullUnevenlyToEnd(const std::shared_ptr<SoundMixer>& m, int capFrames) {
    std::vector<float> all;
    const int pieces[] = {777, 1, 4096, 2048, 333};
    for (size_t k = 0; m->playingCount() > 0 && static_cast<int>(all.size() / 2) < capFrames; ++k) {
        auto out = pull(m, pieces[k % 5]);
        all.insert(all.end(), out.begin(), out.end());
    }
    return all;
}

} // namespace

TEST(SoundStream, PlaysTheSamplesOfAWholeDecodeAtEveryOffsetAndLoop) {
    testsupport::ToneSpec spec;
    spec.seconds = 1.5;
    spec.frequency = 523.25;
    const auto bytes = testsupport::encodeOggTone(spec);
    auto whole = Sound::fromBytes(bytes, "whole", Sound::Decoding::Whole);
    auto streamed = Sound::fromBytes(bytes, "streamed", Sound::Decoding::Stream);
    ASSERT_FALSE(whole->isStreamed());
    ASSERT_TRUE(streamed->isStreamed());
    EXPECT_EQ(streamed->frames(), whole->frames());
    EXPECT_DOUBLE_EQ(streamed->length(), whole->length());

    struct Case { double startMs; int loops; };
    const Case cases[] = {{0, 0}, {0, 3}, {12.5, 2}, {700, 3}, {1499, 2}, {1e9, 2}};
    for (const auto& c : cases) {
        auto mw = SoundMixer::create();
        auto ms = SoundMixer::create();
        auto cw = whole->play(c.startMs, c.loops, SoundTransform(0.8, -0.25), mw);
        auto cs = streamed->play(c.startMs, c.loops, SoundTransform(0.8, -0.25), ms);
        ASSERT_TRUE(cw && cs);
        EXPECT_DOUBLE_EQ(cs->position(), cw->position()) << c.startMs;
        const auto a = pullUnevenlyToEnd(mw, 8 * RATE);
        const auto b = pullUnevenlyToEnd(ms, 8 * RATE);
        ASSERT_EQ(a.size(), b.size()) << c.startMs << " " << c.loops;
        size_t differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        EXPECT_EQ(differ, 0u) << c.startMs << " " << c.loops;
        EXPECT_EQ(mw->dispatchCompletions(), ms->dispatchCompletions());
    }

    // A position read mid-play is the same frame either way.
    auto mw = SoundMixer::create();
    auto ms = SoundMixer::create();
    auto cw = whole->play(300, 2, {}, mw);
    auto cs = streamed->play(300, 2, {}, ms);
    for (int frames : {1000, 40000, 30000}) {
        pull(mw, frames);
        pull(ms, frames);
        EXPECT_DOUBLE_EQ(cs->position(), cw->position()) << frames;
    }
}

TEST(SoundStream, LongSoundsStreamAtAnyRateAndShortOnesDecodeWhole) {
    testsupport::ToneSpec spec;
    spec.seconds = 0.3;
    EXPECT_FALSE(Sound::fromBytes(testsupport::encodeOggTone(spec))->isStreamed());
    spec.seconds = Sound::STREAM_FROM_MS / 1000.0 + 0.5;
    auto longOne = Sound::fromBytes(testsupport::encodeOggTone(spec));
    EXPECT_TRUE(longOne->isStreamed());
    EXPECT_EQ(longOne->frames(), static_cast<int64_t>(spec.seconds * RATE));
    // A sound at another rate streams too, for its length at the mixer's rate.
    spec.seconds = 0.3;
    spec.rate = 22050;
    spec.channels = 1;
    auto odd = Sound::fromBytes(testsupport::encodeOggTone(spec), "odd", Sound::Decoding::Stream);
    EXPECT_TRUE(odd->isStreamed());
    EXPECT_EQ(odd->frames(), static_cast<int64_t>(0.3 * RATE));
}

// Sounds decoded whole have a bound of their own, far below a stream's:
// bytes that hold more are refused naming it, and stream as a track instead.
TEST(Sound, AWholeDecodeStopsAtItsOwnBound) {
    testsupport::ToneSpec spec;
    spec.rate = 8000;
    spec.channels = 1;
    spec.seconds = Sound::MAX_WHOLE_MS / 1000 + 1;
    const auto bytes = testsupport::encodeOggTone(spec);
    try {
        Sound::fromBytes(bytes, "se_long", Sound::Decoding::Whole);
        FAIL() << "decoded whole";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("se_long"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("longer than 1 minute"), std::string::npos) << e.what();
    }
    auto track = Sound::fromBytes(bytes, "bgm_long");
    EXPECT_TRUE(track->isStreamed());
    EXPECT_EQ(track->frames(), static_cast<int64_t>(spec.seconds * RATE));
}

TEST(SoundStream, DamageAfterTheFirstPartPlaysAsSilenceToTheAnnouncedLength) {
    testsupport::ToneSpec spec;
    spec.seconds = 1.0;
    auto bytes = testsupport::encodeOggTone(spec);
    // Scribble over the middle of the audio pages; headers and the last
    // page's length stay.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 2000 && i < bytes.size(); ++i) bytes[i] ^= 0x5A;
    std::shared_ptr<Sound> s;
    try {
        s = Sound::fromBytes(bytes, "bgm_damaged", Sound::Decoding::Stream);
    } catch (const platform::Error& e) {
        // Refused up front is fine too, as long as it names the sound.
        EXPECT_NE(std::string(e.what()).find("bgm_damaged"), std::string::npos) << e.what();
        return;
    }
    auto m = SoundMixer::create();
    int done = 0;
    auto ch = s->play(0, 2, {}, m);
    ch->setOnComplete([&] { ++done; });
    const auto out = pullUnevenlyToEnd(m, 4 * RATE);
    EXPECT_LE(static_cast<int64_t>(out.size() / 2), 2 * s->frames() + 4096);
    EXPECT_GE(static_cast<int64_t>(out.size() / 2), 2 * s->frames());
    EXPECT_EQ(m->dispatchCompletions(), 1);
    EXPECT_EQ(done, 1);
}

// A last page that claims 29 minutes (checksum intact) must not be believed:
// the sound plays what its packets hold, then loops or ends, with no minutes
// of silence; a play and a loop from near its real end play its real samples.
TEST(SoundStream, ALengthClaimedByADamagedLastPageIsHeldToWhatThePacketsGive) {
    testsupport::ToneSpec spec;
    spec.seconds = 1.5;
    spec.frequency = 659.25;
    auto bytes = testsupport::encodeOggTone(spec);
    ASSERT_TRUE(testsupport::setLastGranule(bytes, int64_t(RATE) * 60 * 29));

    std::vector<std::string> reported;
    auto previous = platform::setReportSink([&](const std::string& line) { reported.push_back(line); });
    auto whole = Sound::fromBytes(bytes, "bgm_claims", Sound::Decoding::Whole);
    auto streamed = Sound::fromBytes(bytes, "bgm_claims", Sound::Decoding::Stream);
    platform::setReportSink(previous);
    ASSERT_TRUE(streamed->isStreamed());
    // The whole decode counts the frames it got; the stream now agrees.
    EXPECT_NEAR(whole->length(), 1500, 50);
    EXPECT_EQ(streamed->frames(), whole->frames());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("bgm_claims"), std::string::npos) << reported[0];

    struct Case { double startMs; int loops; };
    const Case cases[] = {{0, 3}, {1400, 3}, {1490, 2}};
    for (const auto& c : cases) {
        auto mw = SoundMixer::create();
        auto ms = SoundMixer::create();
        auto cw = whole->play(c.startMs, c.loops, {}, mw);
        auto cs = streamed->play(c.startMs, c.loops, {}, ms);
        ASSERT_TRUE(cw && cs);
        int ended = 0;
        cs->setOnComplete([&] { ++ended; });
        const auto a = pullUnevenlyToEnd(mw, 8 * RATE);
        const auto b = pullUnevenlyToEnd(ms, 8 * RATE);
        ASSERT_EQ(a.size(), b.size()) << c.startMs;
        size_t differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        EXPECT_EQ(differ, 0u) << c.startMs;
        ms->dispatchCompletions();
        EXPECT_EQ(ended, 1) << c.startMs;
    }

    // Bytes with a page that fails its checksum are never sought: the
    // decoder's seeks at starts and loops go astray through such pages, up
    // to writing out of bounds inside the Ogg library. They are read forward
    // only, and a play from inside them with loops ends, or they are refused
    // naming the sound.
    auto scribbled = bytes;
    scribbled[scribbled.size() / 2] ^= 0x5A;
    try {
        testsupport::ReportLines quiet;
        auto s = Sound::fromBytes(scribbled, "bgm_scribbled", Sound::Decoding::Stream);
        auto m = SoundMixer::create();
        ASSERT_NE(s->play(1400, 3, {}, m), nullptr);
        pullUnevenlyToEnd(m, 4 * RATE);
        EXPECT_EQ(m->playingCount(), 0);
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("bgm_scribbled"), std::string::npos) << e.what();
    }

    // A short effect with the same damage is decoded whole, as its real
    // length asks, instead of streamed for the length it claims.
    spec.seconds = 0.3;
    auto shortBytes = testsupport::encodeOggTone(spec);
    ASSERT_TRUE(testsupport::setLastGranule(shortBytes, int64_t(RATE) * 60 * 29));
    auto effect = Sound::fromBytes(shortBytes, "se_claims");
    EXPECT_FALSE(effect->isStreamed());
    EXPECT_NEAR(effect->length(), 300, 50);
}

namespace {

// A long tone in the damaged forms a bad copy or a hostile pack carries.
struct DamagedForm {
    const char* name;
    const char* damage;  // the words the report line uses for it
    std::vector<uint8_t> bytes;
    double seconds;      // of sound it holds
};

std::vector<DamagedForm> damagedForms() {
    testsupport::ToneSpec spec;
    spec.seconds = Sound::STREAM_FROM_MS / 1000.0 + 3;
    spec.frequency = 392;
    const auto clean = testsupport::encodeOggTone(spec);
    std::vector<DamagedForm> forms;
    auto bad = clean;
    bad[bad.size() / 2] ^= 0x5A;
    forms.push_back({"bad checksum", "checksum", bad, spec.seconds});
    // A run of bytes lost in the middle cuts a page short.
    auto cut = clean;
    cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(cut.size() / 3),
              cut.begin() + static_cast<std::ptrdiff_t>(cut.size() / 3 + 300));
    forms.push_back({"cut page", "cut short", cut, spec.seconds});
    // Two streams one after the other under one serial, the second a higher
    // tone: the second begins the first again (a chain's links have serials
    // of their own).
    spec.seconds = Sound::STREAM_FROM_MS / 2000.0 + 1.5;
    auto chained = testsupport::encodeOggTone(spec);
    spec.frequency = 587.33;
    const auto second = testsupport::encodeOggTone(spec);
    chained.insert(chained.end(), second.begin(), second.end());
    forms.push_back({"chained", "second stream", chained, 2 * spec.seconds});
    return forms;
}

// Share of 1024-frame windows of interleaved stereo whose peak is audible.
double soundingShare(const std::vector<float>& out) {
    size_t windows = 0, sounding = 0;
    for (size_t at = 0; at + 2048 <= out.size(); at += 2048, ++windows) {
        float peak = 0;
        for (size_t i = at; i < at + 2048; ++i) peak = std::max(peak, std::fabs(out[i]));
        sounding += peak > 0.05f;
    }
    return windows ? static_cast<double>(sounding) / static_cast<double>(windows) : 0;
}

} // namespace

// Damaged long bytes are not decoded whole on the caller's thread: they
// stream, read forward only, say once what is damaged, and play what can be
// read, from the start and again from the start of each loop.
TEST(SoundStream, DamagedLongBytesStreamForwardSayWhatIsDamagedOnceAndPlay) {
    for (const auto& form : damagedForms()) {
        SCOPED_TRACE(form.name);
        testsupport::ReportLines report;
        auto s = Sound::fromBytes(form.bytes, "bgm_04");
        ASSERT_TRUE(s->isStreamed());
        EXPECT_TRUE(s->pcm().samples.empty());
        ASSERT_EQ(report.lines.size(), 1u);
        const std::string& line = report.lines[0];
        EXPECT_NE(line.find("bgm_04"), std::string::npos) << line;
        EXPECT_NE(line.find(form.damage), std::string::npos) << line;
        EXPECT_NE(line.find("plays what can be read"), std::string::npos) << line;

        auto m = SoundMixer::create();
        int done = 0;
        auto ch = s->play(0, 2, {}, m);
        ASSERT_NE(ch, nullptr);
        ch->setOnComplete([&] { ++done; });
        const auto out = pullUnevenlyToEnd(m, 4 * static_cast<int>(s->frames()));
        EXPECT_GE(static_cast<int64_t>(out.size() / 2), 2 * s->frames()) << "each loop plays the length";
        EXPECT_LE(static_cast<int64_t>(out.size() / 2), 2 * s->frames() + 4096);
        // A lost page takes its packets out of the length; a second stream adds its own.
        EXPECT_LE(s->length(), form.seconds * 1000 + 100);
        EXPECT_GE(s->length(), form.seconds * 1000 * 0.6);
        // A tone packs seconds into a page, so a lost page is a large share here.
        EXPECT_GE(soundingShare(out), 0.6);
        m->dispatchCompletions();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(report.lines.size(), 1u) << "playing says nothing more";
    }
}

// The way to a later start or a loop point of damaged bytes is decoded on
// the audio side, a bounded part a fetch, never by the play that starts it.
TEST(SoundStream, AStartInsideDamagedBytesIsReachedABoundedPartAFetch) {
    for (const auto& form : damagedForms()) {
        SCOPED_TRACE(form.name);
        testsupport::ReportLines quiet;
        auto bytes = form.bytes;
        auto stream = SoundStream::open(bytes, "bgm_04");
        ASSERT_TRUE(stream && stream->forwardOnly());
        const int64_t start = RATE + SoundStreamReader::SKIP_FRAMES;
        SoundStreamReader reader(stream, start);
        EXPECT_EQ(reader.decodedFrames(), 0) << "the caller's thread decodes nothing";
        int64_t frame = start;
        int fetches = 0;
        float heard = 0;
        while (frame < stream->frames() && heard == 0) {
            const int64_t before = reader.decodedFrames();
            const int16_t* data = nullptr;
            const int n = reader.fetch(frame, 1024, &data);
            ASSERT_GE(n, 1);
            EXPECT_LE(reader.decodedFrames() - before, SoundStreamReader::SKIP_FRAMES + 4096);
            for (int i = 0; i < 2 * n; ++i) heard = std::max(heard, std::fabs(data[i] / 32768.0f));
            frame += n;
            ++fetches;
        }
        EXPECT_GT(heard, 0.05f) << "reached before the end";
        EXPECT_GT(fetches, 1) << "not all in one fetch";
        // Back to an earlier frame: opened again and read forward, with sound.
        const int16_t* data = nullptr;
        frame = 0;
        heard = 0;
        for (int k = 0; k < 8; ++k) {
            const int n = reader.fetch(frame, 1024, &data);
            for (int i = 0; i < 2 * n; ++i) heard = std::max(heard, std::fabs(data[i] / 32768.0f));
            frame += n;
        }
        EXPECT_GT(heard, 0.05f);
        EXPECT_FALSE(reader.damaged());
    }
}

namespace {

// A track of tones, a link each, at the links' own rates.
struct RateTrack {
    const char* name;
    std::vector<int> rates; // a link each
    double linkSeconds;
    double loopMs; // where every pass starts
};

std::vector<uint8_t> encodeRateTrack(const RateTrack& t, std::vector<double>& tones) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < t.rates.size(); ++i) {
        testsupport::ToneSpec spec;
        spec.rate = t.rates[i];
        spec.seconds = t.linkSeconds;
        spec.frequency = 440.0 + 220.0 * static_cast<double>(i);
        spec.serial = 100 + static_cast<int>(i);
        const auto link = testsupport::encodeOggTone(spec);
        bytes.insert(bytes.end(), link.begin(), link.end());
        tones.push_back(spec.frequency);
    }
    return bytes;
}

// Upward zero crossings a second of the left channel over frames [from, to).
double pitchOf(const std::vector<int16_t>& samples, int64_t from, int64_t to) {
    int crossings = 0;
    for (int64_t i = from + 1; i < to; ++i) crossings += samples[2 * (i - 1)] < 0 && samples[2 * i] >= 0;
    return crossings * static_cast<double>(RATE) / static_cast<double>(to - from);
}

} // namespace

// Tracks at other rates than the mixer's stream as tracks at its rate do,
// resampled as they play: opening one decodes nothing whole, it lasts its
// length at its own rate (within a packet a link), every tone keeps its
// pitch, and each pass from the loop point plays the samples of a whole
// decode from that point. A chain is read forward only, so a pass may begin
// with the short silence of its way to the loop point (see SKIP_FRAMES).
TEST(SoundStream, TracksAtAnyRateStreamForTheirLengthAndLoopAtTheirPoint) {
    const RateTrack tracks[] = {
        {"48000 Hz", {48000}, 6, 2512.3},
        {"22050 Hz", {22050}, 6, 2512.3},
        {"44100 + 22050 Hz chain", {44100, 22050}, 3, 4012.3},
    };
    for (const auto& t : tracks) {
        SCOPED_TRACE(t.name);
        std::vector<double> tones;
        auto bytes = encodeRateTrack(t, tones);
        testsupport::ReportLines report;
        auto streamed = Sound::fromBytes(bytes, "bgm_rate");
        EXPECT_TRUE(report.lines.empty()) << "a clean chain is no damage: " << report.lines[0];
        ASSERT_TRUE(streamed->isStreamed());
        EXPECT_TRUE(streamed->pcm().samples.empty());
        auto whole = Sound::fromBytes(bytes, "bgm_rate", Sound::Decoding::Whole);
        const auto links = static_cast<int64_t>(t.rates.size());
        const auto length = static_cast<double>(links) * t.linkSeconds * RATE;
        // A packet gives at most 1024 frames at the link's rate here (blocks of 2048).
        const double packets = static_cast<double>(links) * 1024.0 * RATE / 22050;
        EXPECT_NEAR(static_cast<double>(streamed->frames()), length, packets);
        EXPECT_NEAR(static_cast<double>(whole->frames()), length, packets);
        for (size_t i = 0; i < tones.size(); ++i) {
            const auto from = static_cast<int64_t>((static_cast<double>(i) * t.linkSeconds + 0.5) * RATE);
            EXPECT_NEAR(pitchOf(whole->pcm().samples, from, from + RATE), tones[i], 2) << i;
        }

        // A play's reader, made on the caller's thread, decodes at most a
        // packet there (a forward-only one none).
        const int64_t loopFrame = std::llround(t.loopMs * RATE / 1000);
        auto stream = SoundStream::open(bytes, "bgm_rate");
        ASSERT_TRUE(stream);
        SoundStreamReader reader(stream, loopFrame);
        EXPECT_LE(reader.decodedFrames(), stream->forwardOnly() ? 0 : 1024);

        auto m = SoundMixer::create();
        int done = 0;
        auto ch = streamed->play(t.loopMs, 2, {}, m);
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->position(), static_cast<double>(loopFrame) * 1000 / RATE);
        ch->setOnComplete([&] { ++done; });
        const auto out = pullUnevenlyToEnd(m, 4 * static_cast<int>(streamed->frames()));
        const int64_t pass = streamed->frames() - loopFrame;
        ASSERT_GE(static_cast<int64_t>(out.size() / 2), 2 * pass);
        EXPECT_LE(static_cast<int64_t>(out.size() / 2), 2 * pass + 4096);
        const int64_t compared = std::min(pass, whole->frames() - loopFrame);
        const auto& expected = whole->pcm().samples;
        for (int64_t p = 0; p < 2; ++p) {
            const int64_t at = p * pass;
            int64_t gap = 0;
            while (stream->forwardOnly() && gap < compared && out[2 * (at + gap)] == 0) ++gap;
            EXPECT_LT(gap, RATE / 4) << "pass " << p;
            size_t differ = 0;
            for (int64_t i = gap; i < compared; ++i)
                for (int64_t c = 0; c < 2; ++c)
                    differ += out[2 * (at + i) + c] != expected[2 * (loopFrame + i) + c] / 32768.0f;
            EXPECT_EQ(differ, 0u) << "pass " << p;
        }
        m->dispatchCompletions();
        EXPECT_EQ(done, 1);
    }
}

// A chain of short links, as an effect may be, decodes whole as its stream
// plays it: forward, every link, the same samples, and no word of damage,
// whatever rate and channels each link has. Opened to seek, the decoder gave
// none of a first link of half a second.
TEST(Sound, AChainOfShortLinksDecodesWholeAsItsStreamPlaysIt) {
    struct Link {
        int rate;
        int channels;
    };
    struct Chain {
        const char* name;
        std::vector<Link> links;
        int firstSerial = 200;
    };
    const Chain chains[] = {
        {"two links at 44100 Hz", {{44100, 2}, {44100, 2}}},
        {"three links at 44100 Hz", {{44100, 2}, {44100, 2}, {44100, 2}}},
        {"44100 + 22050 Hz mono", {{44100, 2}, {22050, 1}}},
        {"22050 + 48000 + 96000 Hz", {{22050, 2}, {48000, 1}, {96000, 2}}},
        {"serials past 2^31", {{44100, 2}, {44100, 2}}, -7},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < c.links.size(); ++i) {
            testsupport::ToneSpec spec;
            spec.rate = c.links[i].rate;
            spec.channels = c.links[i].channels;
            spec.seconds = 0.5;
            spec.frequency = 440.0 + 220.0 * static_cast<double>(i);
            spec.serial = c.firstSerial + static_cast<int>(i);
            const auto link = testsupport::encodeOggTone(spec);
            bytes.insert(bytes.end(), link.begin(), link.end());
        }
        testsupport::ReportLines report;
        auto whole = Sound::fromBytes(bytes, "se_chain");
        ASSERT_FALSE(whole->isStreamed());
        const auto links = static_cast<int64_t>(c.links.size());
        EXPECT_EQ(whole->frames(), links * RATE / 2);
        for (int64_t i = 0; i < links; ++i)
            EXPECT_NEAR(pitchOf(whole->pcm().samples, i * RATE / 2 + 2000, (i + 1) * RATE / 2 - 2000),
                        440.0 + 220.0 * static_cast<double>(i), 5)
                << "link " << i;

        auto streamed = Sound::fromBytes(bytes, "se_chain", Sound::Decoding::Stream);
        ASSERT_TRUE(streamed->isStreamed());
        ASSERT_EQ(streamed->frames(), whole->frames());
        auto stream = SoundStream::open(bytes, "se_chain");
        ASSERT_TRUE(stream);
        SoundStreamReader reader(stream, 0);
        std::vector<int16_t> heard;
        for (int64_t frame = 0; frame < stream->frames();) {
            const int16_t* data = nullptr;
            const int n = reader.fetch(frame, 1000, &data);
            ASSERT_GE(n, 1);
            heard.insert(heard.end(), data, data + 2 * n);
            frame += n;
        }
        EXPECT_FALSE(reader.damaged());
        ASSERT_EQ(heard.size(), whole->pcm().samples.size());
        size_t differ = 0;
        for (size_t i = 0; i < heard.size(); ++i) differ += heard[i] != whole->pcm().samples[i];
        EXPECT_EQ(differ, 0u);
        EXPECT_TRUE(report.lines.empty()) << report.lines[0];
    }
}

// Every link gives exactly the frames its length asks at the mixer's rate,
// whatever its length and rate, and pushing it in parts gives the samples of
// one push. Above the mixer's rate the frames that fit in a link were one
// more than that for some lengths, so a whole decode outlasted its stream.
TEST(LinkResampler, ALinkGivesExactlyItsLengthInOnePushOrInParts) {
    const int rates[] = {22050, 48000, 96000, 192000, 384000};
    const long parts[] = {1, 3, 7, 64, 1000};
    std::vector<float> left(2000), right(2000);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) * 0.5);
        right[i] = -left[i];
    }
    for (int rate : rates) {
        SCOPED_TRACE(rate);
        int wrongLength = 0, wrongParts = 0;
        for (long frames = 1; frames <= 2000; ++frames) {
            const float* planes[] = {left.data(), right.data()};
            std::vector<int16_t> whole;
            LinkResampler one;
            one.begin(rate);
            long made = one.push(planes, 2, frames, whole);
            made += one.finish(whole);
            wrongLength += made != LinkResampler::outputFrames(frames, rate) ||
                           static_cast<long>(whole.size() / 2) != made;

            const long part = parts[frames % 5];
            std::vector<int16_t> parted;
            LinkResampler many;
            many.begin(rate);
            for (long at = 0; at < frames; at += part) {
                const float* from[] = {left.data() + at, right.data() + at};
                many.push(from, 2, std::min(part, frames - at), parted);
            }
            many.finish(parted);
            wrongParts += parted != whole;
        }
        EXPECT_EQ(wrongLength, 0) << "lengths of 1..2000 frames not giving outputFrames()";
        EXPECT_EQ(wrongParts, 0) << "lengths whose parts give other samples than one push";
    }
}

namespace {

// An Ogg page of one packet of junk, checksum and all.
std::vector<uint8_t> junkPage(uint32_t serial, uint32_t sequence, bool begins) {
    std::vector<uint8_t> page(27 + 1 + 200, 0x55);
    std::memcpy(page.data(), "OggS", 4);
    page[4] = 0;
    page[5] = begins ? 2 : 0;
    for (int i = 0; i < 8; ++i) page[6 + i] = 0;
    for (int i = 0; i < 4; ++i) page[14 + i] = static_cast<uint8_t>(serial >> (8 * i));
    for (int i = 0; i < 4; ++i) page[18 + i] = static_cast<uint8_t>(sequence >> (8 * i));
    std::memset(page.data() + 22, 0, 4);
    page[26] = 1;
    page[27] = 200;
    ogg_page og{page.data(), 28, page.data() + 28, 200};
    ogg_page_checksum_set(&og);
    return page;
}

// Where the last whole Ogg page of the bytes starts.
size_t lastPageAt(const std::vector<uint8_t>& ogg) {
    size_t at = 0, last = 0;
    while (at + 27 <= ogg.size()) {
        size_t body = 0;
        for (size_t i = 0; i < ogg[at + 26]; ++i) body += ogg[at + 27 + i];
        last = at;
        at += 27 + ogg[at + 26] + body;
    }
    return last;
}

// Whether some 4096-frame window holds a tone near `frequency`.
bool toneHeard(const std::vector<int16_t>& samples, double frequency) {
    const auto frames = static_cast<int64_t>(samples.size() / 2);
    for (int64_t at = 0; at + 4096 <= frames; at += 4096)
        if (std::fabs(pitchOf(samples, at, at + 4096) - frequency) < 20) return true;
    return false;
}

} // namespace

// A forward-only stream skips reads that fail, up to MAX_FAILURES - 1 in a
// row, and plays what follows; at MAX_FAILURES in a row it gives up and is
// silent to its end. The failures come from a stream the decoder cannot read
// chained between two tones; the first tone's last page ends the bytes, so
// that opening them finds one stream and reads no further.
TEST(SoundStream, AForwardOnlyStreamSkipsFailedReadsUntilSixteenInARow) {
    testsupport::ToneSpec spec;
    spec.seconds = 2;
    spec.frequency = 392;
    spec.serial = 1;
    const auto first = testsupport::encodeOggTone(spec);
    spec.frequency = 784;
    spec.serial = 2;
    const auto second = testsupport::encodeOggTone(spec);
    const size_t firstEnd = lastPageAt(first);
    struct Case {
        int failures;
        bool goesOn;
    };
    const Case cases[] = {{SoundStreamReader::MAX_FAILURES - 1, true}, {SoundStreamReader::MAX_FAILURES, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        std::vector<uint8_t> bytes(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(firstEnd));
        // The decoder reads the page that begins the junk stream with the
        // next one; then every page is a read that fails.
        for (int page = 0; page <= c.failures; ++page) {
            const auto junk = junkPage(77, static_cast<uint32_t>(page), page == 0);
            bytes.insert(bytes.end(), junk.begin(), junk.end());
        }
        bytes.insert(bytes.end(), second.begin(), second.end());
        bytes.insert(bytes.end(), first.begin() + static_cast<std::ptrdiff_t>(firstEnd), first.end());

        testsupport::ReportLines quiet;
        auto stream = SoundStream::open(bytes, "bgm_junk");
        ASSERT_TRUE(stream && stream->forwardOnly());
        SoundStreamReader reader(stream, 0);
        std::vector<int16_t> heard;
        for (int64_t frame = 0; frame < 6 * RATE;) {
            const int16_t* data = nullptr;
            const int n = reader.fetch(frame, 1024, &data);
            ASSERT_GE(n, 1);
            heard.insert(heard.end(), data, data + 2 * n);
            frame += n;
        }
        EXPECT_TRUE(toneHeard(heard, 392));
        EXPECT_EQ(toneHeard(heard, 784), c.goesOn);
        EXPECT_EQ(reader.damaged(), !c.goesOn);
    }
}

TEST(SoundMixer, LimiterKeepsEverySampleBelowFullScaleAndQuietMixesExact) {
    auto m = SoundMixer::create();
    std::vector<std::shared_ptr<Sound>> loud;
    for (int i = 0; i < 16; ++i) loud.push_back(constant(i % 4 ? 0.9 : -0.95, RATE / 10));
    for (auto& s : loud) ASSERT_NE(s->play(0, 0, {}, m), nullptr);
    float peak = 0;
    const auto out = pull(m, RATE / 10);
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, SoundMixer::LIMIT);
    EXPECT_GT(peak, SoundMixer::LIMIT * 0.99f);  // limited, not silenced

    // After the burst the gain comes back, so a quiet sound plays exactly again.
    pull(m, 2 * RATE);
    auto quiet = constant(0.25, RATE / 10);
    quiet->play(0, 0, {}, m);
    EXPECT_FLOAT_EQ(pull(m, 4)[0], 0.25f);
}

TEST(SoundMixer, OneEffectStartsAtMostFourTimesInAHundredMilliseconds) {
    auto m = SoundMixer::create();
    auto shot = constant(0.01, RATE);
    auto other = constant(0.01, RATE);
    for (int i = 0; i < SoundMixer::MAX_STARTS_PER_WINDOW; ++i) ASSERT_NE(shot->play(0, 0, {}, m), nullptr) << i;
    EXPECT_EQ(shot->play(0, 0, {}, m), nullptr);
    EXPECT_NE(other->play(0, 0, {}, m), nullptr);  // another effect still starts
    pull(m, SoundMixer::START_WINDOW_FRAMES - 1);
    EXPECT_EQ(shot->play(0, 0, {}, m), nullptr);
    pull(m, 1);
    EXPECT_NE(shot->play(0, 0, {}, m), nullptr);

    // Streamed music restarts as often as it is asked to.
    testsupport::ToneSpec spec;
    spec.seconds = 0.2;
    auto music = Sound::fromBytes(testsupport::encodeOggTone(spec), "bgm", Sound::Decoding::Stream);
    for (int i = 0; i < 2 * SoundMixer::MAX_STARTS_PER_WINDOW; ++i) {
        auto ch = music->play(0, 0, {}, m);
        ASSERT_NE(ch, nullptr) << i;
        ch->stop();
    }
}

namespace {

// White noise, looped: copies started at different times are unrelated in
// phase, as the shots of many weapons are. Its length is no multiple of the
// start window, so no two copies of a crowd meet in step.
std::shared_ptr<Sound> crowdNoise(double amplitude) {
    std::vector<float> s(static_cast<size_t>(RATE * 10 / 3));
    uint32_t state = 12345;
    for (auto& v : s) {
        state = state * 1664525u + 1013904223u;
        v = static_cast<float>(amplitude * (static_cast<double>(state >> 8) / (1 << 23) - 1.0));
    }
    return Sound::fromSamples(s, 1, RATE);
}

double crowdRms(const std::vector<float>& out) {
    double sum = 0;
    for (float v : out) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(out.size()));
}

// Starts copies of one sound, each as soon as the start limit lets it, and
// lets the gains settle.
std::vector<std::shared_ptr<SoundChannel>> startCrowd(const std::shared_ptr<SoundMixer>& m,
                                                     const std::shared_ptr<Sound>& sound, int copies) {
    std::vector<std::shared_ptr<SoundChannel>> chans;
    for (int i = 0; i < copies; ++i) {
        chans.push_back(sound->play(0, 9999, {}, m));
        pull(m, SoundMixer::START_WINDOW_FRAMES);
    }
    pull(m, static_cast<int>(SoundMixer::CROWD_GLIDE_MS * RATE / 1000) + 1);
    return chans;
}

} // namespace

// However many copies of one effect play at once, together they are about as
// loud as a few: each plays at sqrt(CROWD_FREE / copies) of its volume.
TEST(SoundMixer, ManyCopiesOfOneSoundSumToTheLoudnessOfAFew) {
    struct Case {
        int copies;
        double gain;  // of each copy
    };
    const Case cases[] = {{1, 1}, {2, std::sqrt(0.5)}, {3, std::sqrt(1 / 3.0)}, {4, 0.5},
                          {8, std::sqrt(0.125)}, {16, 0.25}, {30, std::sqrt(1 / 30.0)}};
    static_assert(SoundMixer::CROWD_FREE == 1, "the gains below are for one free copy");
    auto noise = crowdNoise(0.05);
    auto one = SoundMixer::create();
    startCrowd(one, noise, 1);
    const double oneRms = crowdRms(pull(one, RATE / 5));
    const auto level = constant(1.0 / 128, RATE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        // A constant signal shows the gain of each copy exactly.
        auto m = SoundMixer::create();
        auto chans = startCrowd(m, level, c.copies);
        for (auto& ch : chans) ASSERT_NE(ch, nullptr);
        EXPECT_NEAR(pull(m, 1)[0], c.copies * c.gain / 128, 1e-7);
        EXPECT_NEAR(chans[0]->leftPeak(), c.gain / 128, 1e-7);

        // Unrelated copies sum in power: the crowd is as loud as one copy.
        auto n = SoundMixer::create();
        startCrowd(n, noise, c.copies);
        const double db = 20 * std::log10(crowdRms(pull(n, RATE / 5)) / oneRms);
        EXPECT_LT(std::fabs(db), 1.5) << db << " dB over one copy";
    }
    // Other sounds keep their own volume, and so does each streamed play.
    auto m = SoundMixer::create();
    startCrowd(m, level, 4);
    constant(0.25, RATE)->play(0, 0, {}, m);
    EXPECT_NEAR(pull(m, 1)[0], 4 * 0.5 / 128 + 0.25, 1e-7);
    testsupport::ToneSpec spec;
    spec.seconds = 0.2;
    auto music = Sound::fromBytes(testsupport::encodeOggTone(spec), "bgm", Sound::Decoding::Stream);
    auto alone = SoundMixer::create();
    auto reference = music->play(0, 0, {}, alone);
    pull(alone, 441);
    auto twice = SoundMixer::create();
    auto a = music->play(0, 0, {}, twice);
    auto b = music->play(0, 0, {}, twice);
    pull(twice, 441);
    EXPECT_EQ(a->leftPeak(), reference->leftPeak());
    EXPECT_EQ(b->leftPeak(), reference->leftPeak());
}

// A copy that joins starts at its share at once; the copies already playing
// glide down to theirs, and glide back up when one ends, never in a step
// that would click.
TEST(SoundMixer, CopiesGlideToTheirShareWhenOneJoinsOrEnds) {
    auto m = SoundMixer::create();
    auto sound = constant(0.125, RATE / 10);
    const float glideStep = static_cast<float>(0.125 * 1000 / (SoundMixer::CROWD_GLIDE_MS * RATE));
    const int glideFrames = static_cast<int>(SoundMixer::CROWD_GLIDE_MS * RATE / 1000) + 1;
    auto first = sound->play(0, 9999, {}, m);
    EXPECT_FLOAT_EQ(pull(m, SoundMixer::START_WINDOW_FRAMES)[0], 0.125f);
    auto second = sound->play(0, 0, {}, m);  // one play: ends after RATE / 10 frames
    ASSERT_NE(second, nullptr);
    const float share = static_cast<float>(0.125 * SoundMixer::crowdGain(2));
    auto out = pull(m, glideFrames);
    // Frame 0: the new copy at its share, the first one step down from full.
    EXPECT_NEAR(out[0], share + 0.125f - glideStep, 1e-6);
    for (size_t i = 2; i < out.size(); i += 2) {
        EXPECT_LE(out[i], out[i - 2] + 1e-7f) << i / 2;
        EXPECT_GE(out[i], out[i - 2] - glideStep - 1e-6f) << i / 2;
    }
    EXPECT_NEAR(out[out.size() - 2], 2 * share, 1e-6);
    EXPECT_NEAR(second->leftPeak(), share, 1e-6);

    // The second copy ends: the first glides back to its full volume.
    out = pull(m, RATE / 10 - glideFrames - 1);
    EXPECT_NEAR(out[out.size() - 2], 2 * share, 1e-6);
    out = pull(m, 2);
    EXPECT_NEAR(out[0], 2 * share, 1e-6);  // the second's last frame
    EXPECT_NEAR(out[2], share, 1e-6);      // the first alone, from where it stood
    out = pull(m, glideFrames);
    for (size_t i = 2; i < out.size(); i += 2) {
        EXPECT_GE(out[i], out[i - 2] - 1e-7f) << i / 2;
        EXPECT_LE(out[i], out[i - 2] + glideStep + 1e-6f) << i / 2;
    }
    EXPECT_FLOAT_EQ(out[out.size() - 2], 0.125f);
}
