#include "platform/app/Lib.h"
#include "platform/data/SharedObject.h"
#include "platform/graphics/BitmapData.h"
#include "platform/app/InputTranslator.h"
#include "platform/events/FocusEvent.h"
#include "platform/system/PlatformError.h"
#include "platform/sound/SoundMixer.h"
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GX_LEAK_CHECKED 1
#endif
#endif

namespace platform {

namespace {

struct LibState {
    std::shared_ptr<MovieClip> current;
    std::shared_ptr<Stage> stage;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool initialized = false;
    bool eventsInit = false;
    bool videoInit = false;
    bool closeRequested = false;
    bool firstFrame = true;
    bool loopSignals = false;
    // The thread that runs the frames: the one that may pump events.
    std::thread::id loopThread;
    std::function<std::int32_t()> clock;
    std::vector<std::pair<int, Lib::SdlEventHandler>> sdlHandlers;
    std::vector<std::pair<int, Lib::FrameHandler>> frameHandlers;
    int nextHandlerId = 1;
    // Frame log (GX_FRAME_LOG): threshold in ms, 0 when off.
    double frameLogMs = 0;
    std::function<std::string()> frameLabel;
    Uint64 phase[5] = {};
};

LibState& S() {
    static LibState s;
    return s;
}

std::int32_t realClock() {
    static const auto start = std::chrono::steady_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

// The stage size is the drawable size in pixels (larger than the window size
// on high-density screens).
void drawableSize(int& w, int& h) {
    LibState& s = S();
    if (s.renderer && SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0) return;
    if (s.window) SDL_GetWindowSize(s.window, &w, &h);
}

void handleWindowEvent(const SDL_WindowEvent& we) {
    LibState& s = S();
    if (!s.stage) return;
    switch (we.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        FocusEvent e(FocusEvent::FOCUS_IN);
        s.stage->dispatchEvent(e);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        FocusEvent e(FocusEvent::FOCUS_OUT);
        s.stage->dispatchEvent(e);
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int w = we.data1, h = we.data2;
        if (s.window) {
            // Events from a real window carry window units; use pixels.
            int ww = 0, wh = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(s.window, &ww, &wh);
            drawableSize(pw, ph);
            if (ww == we.data1 && wh == we.data2) { w = pw; h = ph; }
        }
        if (w > 0 && h > 0) s.stage->setSize(w, h);
        break;
    }
    default:
        break;
    }
}

// A window makes SDL load the window system's libraries (the GL driver among
// them) and unload them again when it closes. What they keep to the end of
// the process is then held by no module the leak checker can see or name,
// and it reports those blocks as ours. Sanitized builds keep every library
// loaded so far resident instead.
void keepLoadedLibraries() {
#ifdef GX_LEAK_CHECKED
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        if (void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
#endif
}

} // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                     const std::string& version) {
    PackageRecord::setCurrent(PackageRecord{company, file, packageName, version});
}

const PackageRecord& Lib::package() { return PackageRecord::current(); }

void Lib::init(const OnLoaded& onLoaded, int width, int height, double frameRate, std::uint32_t color, int flags,
               const std::string& title, bool withWindow) {
    LibState& s = S();
    if (s.initialized) throw Error("The application is already running.");
    if (!s.loopSignals) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw Error(std::string("Could not start events: ") + SDL_GetError());
    s.eventsInit = true;
    if (withWindow) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::string err = SDL_GetError();
            shutdown();
            throw Error("Could not open the display: " + err);
        }
        s.videoInit = true;
        Uint32 wflags = SDL_WINDOW_ALLOW_HIGHDPI;
        if (flags & RESIZABLE) wflags |= SDL_WINDOW_RESIZABLE;
        if (flags & FULLSCREEN) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, wflags);
        if (!s.window) {
            std::string err = SDL_GetError();
            shutdown();
            throw Error("Could not create the window: " + err);
        }
        Uint32 rflags = 0;
        if (flags & HARDWARE) rflags |= SDL_RENDERER_ACCELERATED;
        if (flags & VSYNC) rflags |= SDL_RENDERER_PRESENTVSYNC;
        s.renderer = SDL_CreateRenderer(s.window, -1, rflags);
        if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        if (!s.renderer) {
            std::string err = SDL_GetError();
            shutdown();
            throw Error("Could not create the renderer: " + err);
        }
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        drawableSize(width, height);
        keepLoadedLibraries();
    }
    s.stage = std::make_shared<Stage>(width, height, frameRate, color & 0xffffff);
    s.stage->onDisplayStateChange = [](StageDisplayState st) {
        LibState& ls = S();
        if (!ls.window) return;
        SDL_SetWindowFullscreen(ls.window, st == StageDisplayState::NORMAL ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    };
    if (flags & FULLSCREEN) s.stage->setDisplayState(StageDisplayState::FULL_SCREEN);
    s.initialized = true;
    s.closeRequested = false;
    s.loopThread = std::this_thread::get_id();
    s.firstFrame = true;
    s.stage->addChild(current());
    InputTranslator::install();
    if (onLoaded) onLoaded();
}

bool Lib::initialized() { return S().initialized; }

namespace {
// Set from the signal handler; the loop turns it into a close request.
volatile std::sig_atomic_t gTerminate = 0;
extern "C" void onTerminateSignal(int) { gTerminate = 1; }
} // namespace

void Lib::installCloseSignals() {
    std::signal(SIGTERM, onTerminateSignal);
    std::signal(SIGINT, onTerminateSignal);
}

bool Lib::closeSignalled() { return gTerminate != 0; }

void Lib::create(const OnLoaded& onLoaded, int width, int height, double frameRate, std::uint32_t color, int flags,
                 const std::string& title) {
    // SIGINT/SIGTERM ask the real loop to close. Our handler is installed
    // before the (slow) set-up, so a signal during start-up is not fatal.
    S().loopSignals = true;
    installCloseSignals();
    init(onLoaded, width, height, frameRate, color, flags, title, true);
    try {
        run();
    } catch (...) {
        shutdown();
        throw;
    }
    shutdown();
}

void Lib::frame() {
    LibState& s = S();
    if (!s.initialized) throw Error("The application is not running.");
    std::shared_ptr<Stage> stage = s.stage; // listeners may shut down
    if (s.firstFrame) {
        s.firstFrame = false;
        FocusEvent e(FocusEvent::FOCUS_IN);
        stage->dispatchEvent(e);
    }
    const bool timed = s.frameLogMs > 0;
    if (timed) s.phase[0] = SDL_GetPerformanceCounter();
    SDL_Event ev;
    while (s.initialized && SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) s.closeRequested = true;
        else if (ev.type == SDL_WINDOWEVENT) handleWindowEvent(ev.window);
        // Copy: a handler may add or remove handlers.
        auto handlers = s.sdlHandlers;
        for (auto& [id, h] : handlers) h(ev);
    }
    if (!s.initialized) return;
    // Sound completions, queued by the audio thread, arrive like the other
    // events: on this thread, before the frame handlers.
    SoundMixer::shared()->dispatchCompletions();
    SharedObject::dispatchWriteResults();
    if (!s.initialized) return;
    if (timed) s.phase[1] = SDL_GetPerformanceCounter();
    auto frameHandlers = s.frameHandlers;
    for (auto& [id, h] : frameHandlers) h();
    stage->broadcastEnterFrame();
    if (timed) s.phase[2] = s.phase[3] = s.phase[4] = SDL_GetPerformanceCounter();
    if (s.initialized && s.renderer) {
        SDL_RenderSetClipRect(s.renderer, nullptr);
        SDL_SetRenderDrawColor(s.renderer, (stage->color >> 16) & 0xff, (stage->color >> 8) & 0xff,
                               stage->color & 0xff, 0xff);
        SDL_RenderClear(s.renderer);
        RenderContext ctx;
        ctx.renderer = s.renderer;
        stage->render(ctx);
        SDL_RenderSetClipRect(s.renderer, nullptr);
        if (timed) s.phase[3] = SDL_GetPerformanceCounter();
        SDL_RenderPresent(s.renderer);
        if (timed) s.phase[4] = SDL_GetPerformanceCounter();
    }
}

namespace {

// Present is left out of the threshold: with vsync it waits for the display.
void logSlowFrame(LibState& s, long frameNo) {
    const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    auto span = [&](int a, int b) { return static_cast<double>(s.phase[b] - s.phase[a]) * toMs; };
    double work = span(0, 3);
    if (work < s.frameLogMs) return;
    std::string label = s.frameLabel ? s.frameLabel() : std::string();
    std::fprintf(stderr, "frame %ld: %.2f ms (events %.2f, update+draw %.2f, render %.2f; present %.2f) %s\n",
                 frameNo, work, span(0, 1), span(1, 2), span(2, 3), span(3, 4), label.c_str());
    std::fflush(stderr);
}

} // namespace

void Lib::run() {
    LibState& s = S();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double next = static_cast<double>(SDL_GetPerformanceCounter());
    // With GX_READY_LINE set, the line "ready" on standard error tells a
    // script or test that the first frame is on screen.
    bool tellReady = std::getenv("GX_READY_LINE") != nullptr;
    if (const char* log = std::getenv("GX_FRAME_LOG")) {
        double ms = std::atof(log);
        s.frameLogMs = ms > 0 ? ms : 8.0;
    }
    long frameNo = 0;
    while (s.initialized && !s.closeRequested) {
        for (Uint64& p : s.phase) p = 0;
        frame();
        ++frameNo;
        if (s.frameLogMs > 0 && s.phase[2] != 0) logSlowFrame(s, frameNo);
        if (tellReady) {
            tellReady = false;
            std::fputs("ready\n", stderr);
            std::fflush(stderr);
        }
        if (gTerminate) s.closeRequested = true;
        if (!s.initialized || s.closeRequested) break;
        double period = freq / s.stage->frameRate();
        next += period;
        double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (next > now) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000.0 / freq));
        } else if (now - next > period * 4) {
            next = now; // far behind (a stall): do not race to catch up
        }
    }
}

void Lib::setFrameLabel(std::function<std::string()> label) { S().frameLabel = std::move(label); }

void Lib::close() { S().closeRequested = true; }
bool Lib::closeRequested() { return S().closeRequested; }

bool Lib::askedToClose() {
    if (gTerminate) return true;
    LibState& s = S();
    if (!s.initialized || s.loopThread != std::this_thread::get_id()) return false;
    if (s.closeRequested) return true;
    // Peeked, not taken: the loop still sees it, should it run another frame.
    SDL_PumpEvents();
    SDL_Event quit;
    if (SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) s.closeRequested = true;
    return s.closeRequested;
}

void Lib::shutdown() {
    LibState& s = S();
    InputTranslator::uninstall();
    if (s.stage && s.current && s.current->parent()) s.stage->removeChild(s.current);
    s.current.reset();
    s.stage.reset();
    // Whatever the window loaded since it opened stays too.
    if (s.window) keepLoadedLibraries();
    if (s.renderer) {
        BitmapData::rendererDestroyed(s.renderer);  // their textures die with it
        SDL_DestroyRenderer(s.renderer);
    }
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    // The queue outlives the window while sound or joysticks keep SDL up:
    // a later stage must not get this window's events.
    if (s.videoInit || s.eventsInit) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (s.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (s.eventsInit) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    s.videoInit = s.eventsInit = false;
    s.initialized = false;
    s.loopSignals = false;
    s.frameLogMs = 0;
    s.frameLabel = nullptr;
}

std::shared_ptr<MovieClip> Lib::current() {
    LibState& s = S();
    if (!s.current) s.current = std::make_shared<MovieClip>();
    return s.current;
}

std::shared_ptr<Stage> Lib::stage() { return S().stage; }

std::int32_t Lib::getTimer() {
    LibState& s = S();
    return s.clock ? s.clock() : realClock();
}

void Lib::setTimer(std::function<std::int32_t()> clock) { S().clock = std::move(clock); }

void Lib::getURL(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
    SDL_OpenURL(url.c_str());
}

int Lib::addSdlEventHandler(SdlEventHandler handler) {
    LibState& s = S();
    int id = s.nextHandlerId++;
    s.sdlHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Lib::removeSdlEventHandler(int id) {
    auto& v = S().sdlHandlers;
    std::erase_if(v, [id](const auto& p) { return p.first == id; });
}

int Lib::addFrameHandler(FrameHandler handler) {
    LibState& s = S();
    int id = s.nextHandlerId++;
    s.frameHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Lib::removeFrameHandler(int id) {
    auto& v = S().frameHandlers;
    std::erase_if(v, [id](const auto& p) { return p.first == id; });
}

SDL_Window* Lib::window() { return S().window; }
SDL_Renderer* Lib::renderer() { return S().renderer; }

} // namespace platform
