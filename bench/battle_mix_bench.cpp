// How loud the effects of the heaviest battle are against its music. The
// battle bench's stage 6 (a gun on every pad, support vehicles among them,
// money mode) is fought step by step on the headless stage while the game's own mixer is pulled by hand,
// one step's worth of samples after each step, so the audio is exact and
// the same on every run. It is fought twice, once with the effect volume at
// 0 (the music alone) and once with the music volume at 0 (the effects
// alone); both runs play the same sounds on the same channels, only the
// gains differ. Over every five-second window of the battle (one starting at
// each whole second, from the start to the decision) it compares the RMS of
// the two: the busiest window (the loudest effects) and the median window,
// in dB of effects over music, and the loudest such difference of any
// window. The effects should sit under the music in every window (loudest
// at most 0 dB) and stay heard in the busiest one (at least -9 dB). With GX_MIX_WAV_DIR set it writes music.wav, effects.wav and (a
// third run at the default volumes) battle.wav there, 16-bit stereo. The
// argument adds, as the battle bench does, one Santa of every kind near the
// top of the field at the start (1) or fights the stage's waves alone (0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameReset.h"
#include "game/Reg.h"
#include "game/states/TDGameState.h"
#include "game/td/entity/Enemies.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "gx/GxG.h"
#include "platform/sound/SoundMixer.h"
#include "game/td/BattleAssets.h"  // the built program's assets
#include "game/td/FullDeployment.h"
#include "support/GameHarness.h"
#include "support/HandPulledMixer.h"

namespace {

constexpr int kRate = platform::SoundMixer::RATE;
constexpr int kFramesPerStep = kRate / 60;  // the battle steps at 60 per second
constexpr int kWindowSeconds = 5;

struct Rendering {
    std::vector<float> samples;  // interleaved stereo, from the step that starts the battle
    int decidedStep = -1;
    int peakChannels = 0;
};

// A fresh folder for the records, so no earlier run's settings (the master
// volume among them) reach this one.
// The folder goes when the program ends.
struct SaveFolder {
    std::string path;
    SaveFolder() {
        char tmpl[] = "/tmp/battle_mix_bench-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~SaveFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

void freshSaveFolder() {
    static SaveFolder folder;
    if (!folder.path.empty()) setenv("DRUMHOLLOWSTEAD_SAVE_DIR", folder.path.c_str(), 1);
}

Rendering fight(int seLevel, int musicLevel, bool everyKind) {
    Rendering r;
    auto mixer = testsupport::handPulledMixer();
    std::vector<float> step(2 * kFramesPerStep);
    game::GameReset::newRun();  // the settings' defaults; this also closes any pack
    td_test::BattleAssets assets;
    game::Reg::seVolumeLevel = seLevel;
    game::Reg::musicVolumeLevel = musicLevel;
    game::Reg::bTDMoneyMoneyMode = true;
    test::GameHarness h;
    auto frame = [&](bool keep) {
        h.frames(1);
        r.peakChannels = std::max(r.peakChannels, mixer->playingCount());
        mixer->mix(step.data(), kFramesPerStep);
        if (keep) r.samples.insert(r.samples.end(), step.begin(), step.end());
    };
    gx::GxG::switchState(gx::make<game::TDGameState>("6", false));
    frame(false);
    frame(false);
    auto e = h.stateAs<game::TDGameState>()->getEngine();
    td_test::deployOnEveryPad(*e);
    e->cacheBattleEffects();
    e->startGame();
    frame(true);
    int column = 0;
    if (everyKind)
        for (const auto& kind : game::Enemies::ids()) e->addEnemy(column++ % 12, -2, kind);
    for (int i = 0; i < 12000 && !e->isFinished(); ++i) {
        frame(true);
        if (e->isFinished()) r.decidedStep = i;
    }
    gx::GxG::switchState(gx::make<gx::GxState>());
    h.frames(1);
    mixer->stopAll();
    mixer->dispatchCompletions();
    return r;
}

double rms(const std::vector<float>& s, size_t fromFrame, size_t frames) {
    double sum = 0;
    const size_t end = std::min(s.size(), 2 * (fromFrame + frames));
    for (size_t i = 2 * fromFrame; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(2 * frames));
}

double db(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

void writeWav(const std::string& path, const std::vector<float>& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : s) {
        const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        std::fwrite(&q, 2, 1, f);
    }
    std::fclose(f);
}

void BM_BattleEffectsOverMusic(benchmark::State& st) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    freshSaveFolder();
    const int seDefault = 7, musicDefault = 8;  // the settings' defaults
    const bool everyKind = st.range(0) != 0;
    Rendering music, effects;
    for (auto _ : st) {
        music = fight(0, musicDefault, everyKind);
        effects = fight(seDefault, 0, everyKind);
    }
    if (music.decidedStep != effects.decidedStep || music.samples.size() != effects.samples.size()) {
        st.SkipWithError("the two runs fought different battles: sound reached the game");
        return;
    }
    const size_t battleFrames = music.samples.size() / 2;
    const size_t window = static_cast<size_t>(kWindowSeconds) * kRate;
    std::vector<double> diffs;
    double busiestEffects = -1, busiestDiff = 0, worstDiff = -1e9;
    for (size_t from = 0; from + window <= battleFrames; from += kRate) {
        const double m = rms(music.samples, from, window);
        const double fx = rms(effects.samples, from, window);
        const double d = db(fx) - db(m);
        diffs.push_back(d);
        worstDiff = std::max(worstDiff, d);
        if (fx > busiestEffects) {
            busiestEffects = fx;
            busiestDiff = d;
        }
    }
    if (diffs.empty()) {
        st.SkipWithError("the battle was shorter than one window");
        return;
    }
    std::vector<double> sorted = diffs;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    st.counters["busiest_db"] = busiestDiff;
    st.counters["median_db"] = median;
    st.counters["loudest_db"] = worstDiff;
    st.counters["busiest_fx_dbfs"] = db(busiestEffects);
    st.counters["peak_channels"] = effects.peakChannels;
    st.counters["windows"] = static_cast<double>(diffs.size());
    st.counters["battle_s"] = static_cast<double>(battleFrames) / kRate;
    std::printf("%s: effects minus music, every %d s window of %.1f s of battle: busiest %+.1f dB, median %+.1f dB, "
                "loudest %+.1f dB\n",
                everyKind ? "waves and one Santa of every kind" : "the stage's waves", kWindowSeconds,
                static_cast<double>(battleFrames) / kRate, busiestDiff, median, worstDiff);
    for (size_t i = 0; i < diffs.size(); ++i) std::printf("  %3zu s  %+5.1f dB\n", i, diffs[i]);
    if (const char* dir = std::getenv("GX_MIX_WAV_DIR")) {
        const std::string prefix = std::string(dir) + (everyKind ? "/every_kind_" : "/");
        writeWav(prefix + "music.wav", music.samples);
        writeWav(prefix + "effects.wav", effects.samples);
        writeWav(prefix + "battle.wav", fight(seDefault, musicDefault, everyKind).samples);
    }
}
BENCHMARK(BM_BattleEffectsOverMusic)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
