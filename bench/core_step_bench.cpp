// Cost of the engine core alone: one empty step and one empty draw of a game
// whose state holds nothing, on a headless stage.
#include <benchmark/benchmark.h>

#include <memory>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "platform/app/Lib.h"

namespace {

struct Game {
    Game() {
        gx::GxG::staticSetup();
        platform::Lib::init(nullptr, 640, 480, 60, 0, 0, "bench", false);
        game = std::make_shared<gx::GxGame>(640, 480, gx::classOf<gx::GxState>(), 1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
    }
    ~Game() {
        platform::Lib::current()->removeChild(game);
        game.reset();
        platform::Lib::shutdown();
    }
    std::shared_ptr<gx::GxGame> game;
};

void BM_EmptyStep(benchmark::State& st) {
    Game g;
    for (auto _ : st) g.game->step();
}
BENCHMARK(BM_EmptyStep);

void BM_EmptyDraw(benchmark::State& st) {
    Game g;
    for (auto _ : st) g.game->draw();
}
BENCHMARK(BM_EmptyDraw);

} // namespace
