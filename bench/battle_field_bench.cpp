// The battle field's set-up costs: one enemy route search over each stage's
// level map (as every walking enemy asks for one when the battle starts),
// and the creation of stage 6's 169 enemies by its wave formations.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/td/algorithm/TDGameFindPath.h"
#include "game/td/system/IEnemySpawner.h"
#include "game/td/system/TDLevels.h"
#include "gx/addons/editors/tiled/TiledLayer.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "platform/data/XmlDocument.h"

namespace {

struct Field {
    std::vector<int32_t> blocked;
    int32_t rows = 0;
};

// The collidable layer of the written level map, as the level hands it over.
Field readField(int stage) {
    std::ifstream f(std::string(GX_MAPS_DIR) + "/level_" + std::to_string(stage) + ".tmx");
    std::stringstream s;
    s << f.rdbuf();
    auto map = gx::make<gx::TiledMap>(platform::XmlDocument::parse(s.str()));
    return {map->getLayer("collidable")->tileArray(), map->height};
}

void BM_PathSearch(benchmark::State& st) {
    const Field field = readField(static_cast<int>(st.range(0)));
    int32_t column = 0;
    size_t points = 0;
    for (auto _ : st) {
        auto route = game::TDGameFindPath::findPath(field.blocked, 12, field.rows + 1, column, 0, column, 32, false);
        points += route.size();
        for (auto& p : route) p->put();
        column = (column + 1) % 12;
    }
    st.counters["points_per_route"] = static_cast<double>(points) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_PathSearch)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

struct Counter : game::IEnemySpawner {
    std::vector<std::pair<int32_t, int32_t>> cells;
    void addEnemy(int32_t x, int32_t y, const std::string&) override { cells.emplace_back(x, y); }
};

void BM_WaveSetupStage6(benchmark::State& st) {
    Counter c;
    c.cells.reserve(200);
    for (auto _ : st) {
        c.cells.clear();
        game::TDLevels::setupEnemies("6", c);
        benchmark::DoNotOptimize(c.cells.data());
    }
    st.counters["enemies"] = static_cast<double>(c.cells.size());
}
BENCHMARK(BM_WaveSetupStage6)->Unit(benchmark::kMicrosecond);

} // namespace
