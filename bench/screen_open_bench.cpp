// The steps a player waits on when a screen or window opens: the battle
// screen (from the story, and again when a stage is restarted), the gallery,
// and the briefing before a battle. One program and one asset loader for
// every run, as in a session of play; between runs the title is shown. Each
// run reports the worst of the first few steps after the switch, headless,
// in wall-clock time: a step that waits for the disk waits without using the
// processor; min and median over the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/states/sub/MessageLogState.h"
#include "game/states/sub/SaveState.h"
#include "game/states/sub/SettingsState.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "game/states/TDGameState.h"
#include "game/td/system/TDGameEngine.h"
#include "gx/GxG.h"
#include "game/td/BattleAssets.h"  // the built program's assets
#include "support/GameHarness.h"

namespace {

double screenOpenWallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The worst of the next `steps` frames.
double worstFrameMs(test::GameHarness& h, int steps) {
    double worst = 0;
    for (int i = 0; i < steps; ++i) {
        const double t0 = screenOpenWallMs();
        h.frames(1);
        worst = std::max(worst, screenOpenWallMs() - t0);
    }
    return worst;
}

void reportScreenOpen(benchmark::State& st, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    st.counters["min_ms"] = times.front();
    st.counters["median_ms"] = times[times.size() / 2];
}

// One headless program and the built program's assets for a benchmark's runs.
struct HeadlessDrivers {
    HeadlessDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
struct ScreenBench : HeadlessDrivers {
    td_test::BattleAssets assets;
    test::GameHarness h;
};

void showTitle(test::GameHarness& h) {
    game::ScreenFlow::go(game::ScreenFlow::title());
    h.frames(5);
}

void BM_BattleScreenOpen(benchmark::State& st) {
    ScreenBench b;
    auto& h = b.h;
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        showTitle(h);
        st.ResumeTiming();
        game::ScreenFlow::go(game::ScreenFlow::battle("1", st.range(0) != 0));
        times.push_back(worstFrameMs(h, 5));
    }
    reportScreenOpen(st, times);
}
// 1: from the story (the camera pans first); 0: a restarted stage.
BENCHMARK(BM_BattleScreenOpen)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

// From the title to the first stage with one weapon placed, ready for its briefing.
auto battleWithAWeapon(test::GameHarness& h) {
    showTitle(h);
    game::ScreenFlow::go(game::ScreenFlow::battle("1", false));
    h.frames(5);
    auto e = h.stateAs<game::TDGameState>()->getEngine();
    e->setWeapon(3, 3, "A");
    return e;
}

void BM_BriefingOpen(benchmark::State& st) {
    ScreenBench b;
    auto& h = b.h;
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        auto e = battleWithAWeapon(h);
        st.ResumeTiming();
        e->readyGame();
        times.push_back(worstFrameMs(h, 5));
    }
    reportScreenOpen(st, times);
}
BENCHMARK(BM_BriefingOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

// The briefing ends: its fade, then the step that closes it and starts the
// battle (music, waves); the worst step until three after the battle began.
void BM_BriefingCloseStep(benchmark::State& st) {
    ScreenBench b;
    auto& h = b.h;
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        auto e = battleWithAWeapon(h);
        e->readyGame();
        h.frames(5);
        auto scene = std::dynamic_pointer_cast<game::ShireishitsuSceneState>(h.game->state()->subState);
        scene->startGame();
        st.ResumeTiming();
        double worst = 0;
        for (int i = 0, after = 0; i < 600 && after < 3; ++i) {
            worst = std::max(worst, worstFrameMs(h, 1));
            if (e->isGameMode()) ++after;
        }
        times.push_back(worst);
    }
    reportScreenOpen(st, times);
}
BENCHMARK(BM_BriefingCloseStep)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GalleryOpen(benchmark::State& st) {
    ScreenBench b;
    auto& h = b.h;
    auto player = std::make_shared<game::SoundPlayer>();
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        showTitle(h);
        st.ResumeTiming();
        game::ScreenFlow::go(game::ScreenFlow::gallery(player));
        times.push_back(worstFrameMs(h, 5));
    }
    reportScreenOpen(st, times);
}
BENCHMARK(BM_GalleryOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

// The save window (0) and the message log (1) over the title.
void BM_WindowOpen(benchmark::State& st) {
    ScreenBench b;
    auto& h = b.h;
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        showTitle(h);
        st.ResumeTiming();
        if (st.range(0) == 0) h.game->state()->openSubState(gx::make<game::SaveState>([](int) { return true; }));
        else h.game->state()->openSubState(gx::make<game::MessageLogState>());
        times.push_back(worstFrameMs(h, 5));
    }
    reportScreenOpen(st, times);
}
BENCHMARK(BM_WindowOpen)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// Closing the settings over the title (which saves them): the closing
// step and the two after it.
void BM_SettingsCloseStep(benchmark::State& st) {
    ScreenBench b;
    auto& h = b.h;
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        showTitle(h);
        auto settings = gx::make<game::SettingsState>();
        h.game->state()->openSubState(settings);
        h.frames(5);
        st.ResumeTiming();
        const double t0 = screenOpenWallMs();
        settings->close();
        const double closing = screenOpenWallMs() - t0;
        times.push_back(std::max(closing, worstFrameMs(h, 3)));
    }
    reportScreenOpen(st, times);
}
BENCHMARK(BM_SettingsCloseStep)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
