// The steps that start music: a gallery track clicked (a track not played
// before, so its sound is opened in that step) and the title's music at
// start-up. Measured as the main thread's processor time of the call, with
// the real pack, headless; the mixer is pulled by hand afterwards to count
// how much silence comes before the track in the mixed output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "game/MyAssets.h"
#include "game/common/MusicDatas.h"
#include "game/common/SoundPlayer.h"
#include "game/td/BattleAssets.h"  // the built program's assets
#include "platform/sound/SoundMixer.h"
#include "support/GameHarness.h"
#include "support/HandPulledMixer.h"

namespace {

double musicThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Frames of the mixed output before the first sample above -60 dB.
int silentFramesBefore(const std::shared_ptr<platform::SoundMixer>& mixer, int limit) {
    std::vector<float> buf(2 * 1024);
    for (int at = 0; at < limit; at += 1024) {
        mixer->mix(buf.data(), 1024);
        for (int i = 0; i < 1024; ++i)
            if (std::fabs(buf[2 * i]) > 0.001f || std::fabs(buf[2 * i + 1]) > 0.001f) return at + i;
    }
    return limit;
}

void BM_GalleryTrackStart(benchmark::State& st) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto mixer = testsupport::handPulledMixer();
    auto player = std::make_shared<game::SoundPlayer>();
    std::vector<double> times;
    int silence = 0;
    int track = 0;
    for (auto _ : st) {
        st.PauseTiming();
        td_test::BattleAssets fresh;  // nothing opened yet
        const int i = track++ % game::MusicDatas::getNumMusic();
        st.ResumeTiming();
        const double t0 = musicThreadMs();
        player->playMusic(game::MusicDatas::getAssetPath(i), game::MusicDatas::getLoopTiming(i), true);
        times.push_back(musicThreadMs() - t0);
        st.PauseTiming();
        silence = std::max(silence, silentFramesBefore(mixer, platform::SoundMixer::RATE));
        player->stopMusic();
        st.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    st.counters["worst_ms"] = times.back();
    st.counters["median_ms"] = times[times.size() / 2];
    st.counters["silence_before_ms"] = silence * 1000.0 / platform::SoundMixer::RATE;
}
BENCHMARK(BM_GalleryTrackStart)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
