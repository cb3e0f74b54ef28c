#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "gx/util/GxClass.h"
#include "platform/graphics/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/graphics/BitmapData.h"
#include "platform/app/Lib.h"

namespace test {

// A GxGame on a headless stage, driven frame by frame with a fake clock.
// At the default 17 ms per frame each frame runs exactly one step.
//
//   test::GameHarness h(gx::classOf<MyState>());
//   h.frames(10);
//   auto s = std::dynamic_pointer_cast<MyState>(h.state());
struct GameOptions {
    int width = 640;
    int height = 480;
    double zoom = 1.0;
    int updateFramerate = 60;
    int drawFramerate = 60;
    bool skipSplash = true;
    // A window of the platform's own: an X window under Xvfb (with
    // SDL_VIDEODRIVER=x11), a software-rendered one under the dummy driver.
    bool window = false;
    int windowFlags = 0;  // platform::Lib::RESIZABLE, ...
};

class GameHarness {
public:
    explicit GameHarness(gx::GxClass<gx::GxState> initialState = gx::classOf<gx::GxState>(),
                         GameOptions options = GameOptions(), const std::function<void()>& beforeAdd = nullptr) {
        platform::Lib::setTimer([this] { return now; });
        gx::GxG::staticSetup();
        platform::Lib::init(nullptr, options.width, options.height, options.drawFramerate, 0, options.windowFlags,
                            "test", options.window);
        game = std::make_shared<gx::GxGame>(options.width, options.height, initialState, options.zoom,
                                            options.updateFramerate, options.drawFramerate, options.skipSplash,
                                            false);
        if (beforeAdd) beforeAdd();
        // The first state is created in here, before any frame.
        platform::Lib::current()->addChild(game);
    }

    ~GameHarness() {
        if (game && game->parent()) game->parent()->removeChild(game);
        game.reset();
        platform::Lib::shutdown();
        platform::Lib::setTimer(nullptr);
        gx::GxG::staticSetup();
    }

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Advances the clock by msPerFrame, then runs one platform frame
    // (pending events, then enter-frame), n times.
    void frames(int n, int32_t msPerFrame = 17) {
        for (int i = 0; i < n; ++i) {
            now += msPerFrame;
            platform::Lib::frame();
        }
    }

    // With the window option: draws the game into the window as a frame
    // does and reads the window back (opaque).
    std::shared_ptr<platform::BitmapData> readWindow() const {
        SDL_Renderer* r = platform::Lib::renderer();
        if (!r) return nullptr;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        platform::RenderContext ctx;
        ctx.renderer = r;
        game->render(ctx);
        SDL_RenderSetClipRect(r, nullptr);
        auto shot = std::make_shared<platform::BitmapData>(w, h, true, 0);
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->mutableData(), w * 4) != 0) return nullptr;
        for (int i = 0; i < w * h; ++i) shot->mutableData()[i] |= 0xFF000000u;
        return shot;
    }

    // For a developer watching the window (under Xvfb, say): keeps the game
    // running in real time for GX_HOLD_SECONDS seconds; nothing when unset.
    void holdForViewer() {
        const char* hold = std::getenv("GX_HOLD_SECONDS");
        if (!hold) return;
        const uint32_t end = SDL_GetTicks() + static_cast<uint32_t>(std::atof(hold) * 1000);
        while (SDL_GetTicks() < end && !platform::Lib::closeRequested()) {
            frames(1);
            SDL_Delay(17);
        }
    }

    gx::Ref<gx::GxState> state() const { return game->state(); }
    template <class S>
    std::shared_ptr<S> stateAs() const { return std::dynamic_pointer_cast<S>(game->state()); }

    int32_t now = 1000;
    std::shared_ptr<gx::GxGame> game;
};

} // namespace test
