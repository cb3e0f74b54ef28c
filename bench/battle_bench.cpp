// The heaviest battle: stage 6 with all its waves plus one Santa of every
// kind, against a full deployment (a gun on every pad, support vehicles
// among them), run step by step on the headless stage. Reports the worst
// and the median time of one step's update and draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "game/Reg.h"
#include "game/states/TDGameState.h"
#include "game/td/entity/Enemies.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/system/TDGameEngine.h"
#include "gx/GxG.h"
#include "game/td/BattleAssets.h"  // the built program's assets
#include "support/GameHarness.h"

namespace {

void BM_BattleStage6(benchmark::State& st) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int steps = static_cast<int>(st.range(0));
    std::vector<double> times;
    size_t enemies = 0, weapons = 0;
    for (auto _ : st) {
        td_test::BattleAssets assets;
        test::GameHarness h;
        game::Reg::bTDMoneyMoneyMode = true;
        gx::GxG::switchState(gx::make<game::TDGameState>("6", false));
        h.frames(2);
        auto screen = h.stateAs<game::TDGameState>();
        auto e = screen->getEngine();
        // Guns on every pad, with a rescue and a supply truck in every fifth.
        int n = 0;
        for (int y = 0; y < game::Reg::level->getLevelHeight(); ++y)
            for (int x = 0; x < 12; ++x) {
                if (!game::Reg::level->isLocatabletile(x, y)) continue;
                const char* kinds[] = {"C2", "A", "B", "C", "aid", "C2", "A", "B", "C", "tech"};
                e->setWeapon(x, y, std::string(kinds[n++ % 10]));
            }
        e->startGame();
        // One of every kind near the top of the field, in reach at once.
        int column = 0;
        for (const auto& kind : game::Enemies::ids()) e->addEnemy(column++ % 12, -2, kind);
        enemies = e->getEnemyGroup()->getEnemies().size();
        weapons = e->getWeaponGroup()->getWeapons().size();
        times.clear();
        times.reserve(static_cast<size_t>(steps));
        for (int i = 0; i < steps; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            h.frames(1);
            const auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        game::Reg::bTDMoneyMoneyMode = false;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    st.counters["worst_ms"] = sorted.back();
    st.counters["median_ms"] = sorted[sorted.size() / 2];
    st.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    st.counters["enemies"] = static_cast<double>(enemies);
    st.counters["weapons"] = static_cast<double>(weapons);
}
BENCHMARK(BM_BattleStage6)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
