// The floor for the game's memory in a real window: a bare SDL window of the
// game's size with a renderer made as the game makes its own, cleared and
// presented at 60 frames a second for two seconds, and the audio device
// opened as the game opens it. Reports the process's peak resident memory;
// run it under an X server (SDL_VIDEODRIVER=x11) beside the game at its title
// (bench/window_memory runs both).
//
// The second benchmark also draws one small textured, blended quad a frame,
// as every picture the game shows is drawn: what the renderer's driver adds
// for that alone (with Mesa's software GL, its shader compiler) is part of
// any game's memory. The peak is the process's, so run one benchmark per
// process (--benchmark_filter).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <vector>

namespace {

void bareWindow(benchmark::State& st, bool texturedQuad) {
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
        SDL_Texture* texture = nullptr;
        if (texturedQuad) {
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
            const std::vector<Uint32> pixels(16 * 16, 0x80FF8040u);
            if (texture) SDL_UpdateTexture(texture, nullptr, pixels.data(), 16 * 4);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        for (int frame = 0; frame < 120; ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            if (texture) {
                const SDL_Color c{255, 255, 255, 200};
                const SDL_Vertex v[4] = {{{10, 10}, c, {0, 0}}, {{100, 10}, c, {1, 0}}, {{100, 100}, c, {1, 1}},
                                         {{10, 100}, c, {0, 1}}};
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
            }
            SDL_RenderPresent(renderer);
            SDL_Delay(16);
        }
        if (texture) SDL_DestroyTexture(texture);
        if (audio) SDL_CloseAudioDevice(audio);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    st.counters["peak_rss_mib"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void BM_BareWindowPeakMemory(benchmark::State& st) { bareWindow(st, false); }
BENCHMARK(BM_BareWindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareWindowTexturedQuadPeakMemory(benchmark::State& st) { bareWindow(st, true); }
BENCHMARK(BM_BareWindowTexturedQuadPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
