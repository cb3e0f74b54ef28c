// The floor for the game's memory in a real window: a bare SDL window of the
// game's size with a renderer made as the game makes its own, cleared and
// presented at 60 frames a second for two seconds, and the audio device
// opened as the game opens it. Reports the process's peak resident memory;
// run it under an X server (SDL_VIDEODRIVER=x11) beside the game at its title.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

namespace {

void BM_BareWindowPeakMemory(benchmark::State& st) {
    for (auto _ : st) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
            st.SkipWithError(SDL_GetError());
            return;
        }
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                              SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            st.SkipWithError(SDL_GetError());
            SDL_Quit();
            return;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = [](void*, Uint8* out, int len) { SDL_memset(out, 0, static_cast<size_t>(len)); };
        const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio) SDL_PauseAudioDevice(audio, 0);
        for (int frame = 0; frame < 120; ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_Delay(16);
        }
        if (audio) SDL_CloseAudioDevice(audio);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    st.counters["peak_rss_mib"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BareWindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
