// Start-up from nothing to the first title frame, and its parts: the
// settings record, opening the resource pack, building the asset library,
// decoding the title's pictures and its music. Runs in the program folder
// (build/bin) with the real pack, headless.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "game/DefaultAssetLibrary.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/states/InitializeState.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/app/Lib.h"

namespace {

namespace fs = std::filesystem;

void enterProgramFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::path save = fs::temp_directory_path() / "drum-startup-bench";
    fs::create_directories(save);
    setenv("DRUMHOLLOWSTEAD_SAVE_DIR", save.c_str(), 1);
    char* base = SDL_GetBasePath();
    fs::path bin = fs::path(base ? base : ".") / ".." / "bin";
    SDL_free(base);
    fs::current_path(bin);
}

void BM_LoadSystemData(benchmark::State& st) {
    enterProgramFolder();
    for (auto _ : st) game::Reg::loadSystemData();
}
BENCHMARK(BM_LoadSystemData)->Unit(benchmark::kMillisecond);

void BM_OpenPack(benchmark::State& st) {
    enterProgramFolder();
    for (auto _ : st) game::MyAssets::initialize();
}
BENCHMARK(BM_OpenPack)->Unit(benchmark::kMillisecond);

void BM_BuildAssetLibrary(benchmark::State& st) {
    enterProgramFolder();
    for (auto _ : st) benchmark::DoNotOptimize(game::DefaultAssetLibrary::install({}));
}
BENCHMARK(BM_BuildAssetLibrary)->Unit(benchmark::kMillisecond);

void BM_DecodeTitlePictures(benchmark::State& st) {
    enterProgramFolder();
    gx::GxG::staticSetup();
    game::DefaultAssetLibrary::install({});
    game::MyAssets::initialize();
    for (auto _ : st) {
        gx::GxG::bitmap->clearCache();
        platform::BitmapAssets::clearCache();
        benchmark::DoNotOptimize(game::MyAssets::getBitmapData("bg_title"));
        for (const char* id : {"newgame", "continue", "option", "cgAlbum", "shutdown"})
            benchmark::DoNotOptimize(gx::GxG::bitmap->add(std::string(id)));
    }
}
BENCHMARK(BM_DecodeTitlePictures)->Unit(benchmark::kMillisecond);

void BM_DecodeTitleMusic(benchmark::State& st) {
    enterProgramFolder();
    for (auto _ : st) {
        game::MyAssets::initialize();  // a fresh loader: sounds are kept per loader
        benchmark::DoNotOptimize(game::MyAssets::getSound("bgm_04"));
    }
}
BENCHMARK(BM_DecodeTitleMusic)->Unit(benchmark::kMillisecond);

double mainThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Everything: the library, the game with its first state (settings, pack),
// the switch to the title and its first frame. Counters: the least main-thread
// processor time of a start-up, and the process's peak resident memory (run
// this benchmark alone, --benchmark_filter=StartUp, for the title's peak).
void BM_StartUpToFirstTitleFrame(benchmark::State& st) {
    enterProgramFolder();
    double leastCpu = 1e9;
    for (auto _ : st) {
        const double c0 = mainThreadMs();
        gx::GxG::staticSetup();
        game::Reg::staticSetup();
        platform::BitmapAssets::clearCache();
        platform::Lib::init(nullptr, 640, 480, 60, 0, 0, "bench", false);
        game::DefaultAssetLibrary::install({});
        auto g = std::make_shared<gx::GxGame>(640, 480, gx::classOf<game::InitializeState>(), 1.0, 60, 60, true);
        platform::Lib::current()->addChild(g);
        g->step();
        g->draw();
        leastCpu = std::min(leastCpu, mainThreadMs() - c0);
        st.PauseTiming();
        platform::Lib::current()->removeChild(g);
        g.reset();
        platform::Lib::shutdown();
        st.ResumeTiming();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    st.counters["main_thread_cpu_ms"] = leastCpu;
    st.counters["peak_rss_mib"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond);

} // namespace
