// The heaviest battle: stage 6 with all its waves plus one Santa of every
// kind, against a full deployment (a gun on every pad, support vehicles
// among them), run step by step on the headless stage until it is decided
// and for 3 s after (the outcome message pulses meanwhile). Reports the
// worst and the median processor time of one step's update and draw (one
// frame of the headless stage, software rendering included), each step's
// time being its least over three identical runs. The second argument
// doubles the battle: every wave twice and a second weapon on every pad.
// The step that starts the battle (waves, effects and its music) is timed
// on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <vector>

#include "game/Reg.h"
#include "game/states/TDGameState.h"
#include "game/td/entity/Enemies.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "game/td/system/TDLevels.h"
#include "gx/GxG.h"
#include "game/td/BattleAssets.h"  // the built program's assets
#include "game/td/FullDeployment.h"
#include "support/GameHarness.h"

namespace {

double threadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

constexpr int kRuns = 3;

struct RunFigures {
    size_t enemies = 0, weapons = 0;
    double startMs = 0;
    int decidedAt = -1;
};

std::vector<double> runOnce(int steps, int scale, RunFigures& fig) {
    std::vector<double> times;
    td_test::BattleAssets assets;
    test::GameHarness h;
    game::Reg::bTDMoneyMoneyMode = true;
    gx::GxG::switchState(gx::make<game::TDGameState>("6", false));
    h.frames(2);
    auto screen = h.stateAs<game::TDGameState>();
    auto e = screen->getEngine();
    td_test::deployOnEveryPad(*e, scale > 1);
    // A fresh asset loader each run: the battle music was never opened, as
    // when a player starts a battle. The effects were decoded as the
    // briefing before the battle opened.
    e->cacheBattleEffects();
    const double s0 = threadMs();
    e->startGame();
    h.frames(1);
    fig.startMs = threadMs() - s0;
    if (scale > 1) game::TDLevels::setupEnemies("6", *e);
    // One of every kind near the top of the field, in reach at once.
    int column = 0;
    for (const auto& kind : game::Enemies::ids()) e->addEnemy(column++ % 12, -2, kind);
    fig.enemies = e->getEnemyGroup()->getEnemies().size();
    fig.weapons = e->getWeaponGroup()->getWeapons().size();
    times.clear();
    times.reserve(static_cast<size_t>(steps));
    // Until decided, then 3 s more (180 steps); `steps` caps it.
    int after = -1;
    for (int i = 0; i < steps && after < 180; ++i) {
        // The thread's own processor time: the machine may be shared.
        const double t0 = threadMs();
        h.frames(1);
        times.push_back(threadMs() - t0);
        if (after >= 0) ++after;
        else if (e->isFinished()) {
            after = 0;
            fig.decidedAt = i;
        }
    }
    game::Reg::bTDMoneyMoneyMode = false;
    return times;
}

void BM_BattleStage6(benchmark::State& st) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int steps = static_cast<int>(st.range(0));
    const int scale = static_cast<int>(st.range(1));
    std::vector<double> times;
    RunFigures fig;
    double startMs = 1e9;
    for (auto _ : st) {
        // The battle is deterministic: each step's cost is the least of its
        // times over a few runs, which leaves out what other processes on a
        // shared machine (interrupts, preemption) add to single samples.
        for (int run = 0; run < kRuns; ++run) {
            const auto one = runOnce(steps, scale, fig);
            startMs = std::min(startMs, fig.startMs);
            if (run == 0) times = one;
            else
                for (size_t i = 0; i < std::min(times.size(), one.size()); ++i) times[i] = std::min(times[i], one[i]);
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    st.counters["worst_ms"] = sorted.back();
    st.counters["median_ms"] = sorted[sorted.size() / 2];
    st.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    st.counters["enemies"] = static_cast<double>(fig.enemies);
    st.counters["weapons"] = static_cast<double>(fig.weapons);
    st.counters["steps"] = static_cast<double>(times.size());
    st.counters["decided_at"] = fig.decidedAt;
    st.counters["start_step_ms"] = startMs;
    if (fig.decidedAt >= 0) {
        double worstAfter = 0;
        for (size_t i = static_cast<size_t>(fig.decidedAt); i < times.size(); ++i) worstAfter = std::max(worstAfter, times[i]);
        st.counters["outcome_worst_ms"] = worstAfter;
    }
}
BENCHMARK(BM_BattleStage6)->Args({12000, 1})->Args({12000, 2})->Iterations(1)->Unit(benchmark::kMillisecond);

// The step that starts the battle alone, repeated on a fresh stage 6 with a
// full deployment: waves and its music (never opened before); the effects
// were decoded in the step that opened the briefing.
void BM_BattleStartStep(benchmark::State& st) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> times;
    for (auto _ : st) {
        st.PauseTiming();
        {
            td_test::BattleAssets assets;
            test::GameHarness h;
            game::Reg::bTDMoneyMoneyMode = true;
            gx::GxG::switchState(gx::make<game::TDGameState>("6", false));
            h.frames(2);
            auto e = h.stateAs<game::TDGameState>()->getEngine();
            td_test::deployOnEveryPad(*e);
            e->cacheBattleEffects();  // as the briefing opens
            st.ResumeTiming();
            const double s0 = threadMs();
            e->startGame();
            h.frames(1);
            times.push_back(threadMs() - s0);
            st.PauseTiming();
            game::Reg::bTDMoneyMoneyMode = false;
        }
        st.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    st.counters["min_ms"] = times.front();
    st.counters["median_ms"] = times[times.size() / 2];
}
BENCHMARK(BM_BattleStartStep)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
