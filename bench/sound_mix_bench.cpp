/*
 * Compares mixing one second of audio from 16 looping mono sine tones through the SoundMixer with
 * a plain loop that sums the same number of pre-converted stereo samples. Both pull audio in
 * blocks of BUFFER frames into an interleaved stereo float buffer until RATE frames are done, and
 * both report RATE × CHANNELS items per iteration.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"

using namespace platform;

namespace {

constexpr int RATE = SoundMixer::RATE;
// The output buffers hold 2 × BUFFER floats, one left and one right sample for each frame.
constexpr int BUFFER = 1024;  // frames per device callback
constexpr int CHANNELS = 16;

// At amplitude 0.05, sixteen tones summed stay within ±0.8.
std::vector<float> tone(int frames, double freq) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(0.05 * std::sin(2 * M_PI * freq * i / RATE));
    return s;
}

} // namespace

// One second of audio from 16 looping channels with varied volume and pan,
// pulled in device-sized buffers.
static void BM_Mix16ChannelsOneSecond(benchmark::State& state) {
    auto mixer = SoundMixer::create();
    std::vector<std::shared_ptr<SoundChannel>> chans;
    for (int c = 0; c < CHANNELS; ++c) {
        // Each channel plays half a second of its own tone: 220 Hz for channel 0, up to 820 Hz for
        // channel 15.
        auto sound = Sound::fromSamples(tone(RATE / 2, 220.0 + 40 * c), 1, RATE);
        // Volume rises from 0.5 to 0.95 and pan from −1 to 0.875 in steps of 0.125.
        chans.push_back(sound->play(0, 9999, SoundTransform(0.5 + 0.03 * c, -1.0 + 0.125 * c), mixer));
    }
    std::vector<float> out(2 * BUFFER);
    for (auto _ : state) {
        // The loop makes ceil(RATE / BUFFER) calls, so it mixes a little over a second whenever
        // RATE is not a multiple of 1024.
        for (int done = 0; done < RATE; done += BUFFER) {
            mixer->mix(out.data(), BUFFER);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * RATE * CHANNELS);
}
BENCHMARK(BM_Mix16ChannelsOneSecond)->Unit(benchmark::kMicrosecond);

// The floor: the same number of samples summed by a plain loop, no gains, no
// bookkeeping.
static void BM_PlainSum16ChannelsOneSecond(benchmark::State& state) {
    std::vector<std::vector<int16_t>> src;
    for (int c = 0; c < CHANNELS; ++c) {
        // Each buffer holds RATE / 2 stereo frames, with the mono tone copied to both sides.
        std::vector<int16_t> s(2 * static_cast<size_t>(RATE / 2));
        auto t = tone(RATE / 2, 220.0 + 40 * c);
        // Scaling by 32767 turns the 0.05 amplitude into about ±1638.
        for (size_t i = 0; i < t.size(); ++i) s[2 * i] = s[2 * i + 1] = static_cast<int16_t>(t[i] * 32767);
        src.push_back(std::move(s));
    }
    std::vector<float> out(2 * BUFFER);
    const size_t len = src[0].size();
    for (auto _ : state) {
        size_t pos = 0;
        for (int done = 0; done < RATE; done += BUFFER) {
            std::fill(out.begin(), out.end(), 0.0f);
            for (int c = 0; c < CHANNELS; ++c) {
                const int16_t* s = src[static_cast<size_t>(c)].data();
                for (size_t i = 0; i < 2 * BUFFER; ++i) out[i] += s[pos + i] * (1.0f / 32768.0f);
            }
            pos += 2 * BUFFER;
            // The position wraps before a block would run past len, so s[pos + i] stays in range.
            if (pos + 2 * BUFFER > len) pos = 0;
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * RATE * CHANNELS);
}
BENCHMARK(BM_PlainSum16ChannelsOneSecond)->Unit(benchmark::kMicrosecond);
