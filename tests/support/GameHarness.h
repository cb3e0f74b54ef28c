#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "gx/util/GxClass.h"
#include "platform/Lib.h"
#include "platform/Stage.h"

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

    gx::Ref<gx::GxState> state() const { return game->state(); }
    template <class S>
    std::shared_ptr<S> stateAs() const { return std::dynamic_pointer_cast<S>(game->state()); }

    int32_t now = 1000;
    std::shared_ptr<gx::GxGame> game;
};

} // namespace test
