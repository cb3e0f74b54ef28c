/*
 * Starts the game once the root sprite is on the stage. postConstruct either calls init at once or
 * waits for the added-to-stage event; init drops that listener and calls setupGame. setupGame fits
 * the game size and zoom to the stage, sets the debugger toggle from the environment, and adds the
 * game object with the screen flow installed.
 */
#include "game/Main.h"
#include "game/states/InitializeState.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/GxRef.h"
#include "gx/util/GxNumber.h"
#include "platform/app/Lib.h"
#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

Main::Main() : initialState(gx::classOf<InitializeState>()) {}

void Main::postConstruct() {
    if (stage()) {
        init(nullptr);
    } else {
        _addedId = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { init(&e); });
    }
}

void Main::main() { platform::Lib::current()->addChild(gx::make<Main>()); }

void Main::init(platform::Event* event) {
    // The check keeps a direct call, made when the sprite was already on the stage, from removing
    // a listener that was never added.
    if (hasEventListener(platform::Event::ADDED_TO_STAGE)) removeEventListener(platform::Event::ADDED_TO_STAGE, _addedId);
    setupGame();
}

void Main::fitToStage(int stageWidth, int stageHeight, double& zoom, std::int32_t& gameWidth,
                      std::int32_t& gameHeight) {
    if (zoom != -1) return;
    if (stageWidth <= 0 || stageHeight <= 0) {
        zoom = 1;
        return;
    }
    // Example: a 1280x720 stage and a 640x480 game give ratios 2 and 1.5, so zoom is 1.5 and the
    // game becomes ceil(853.33) = 854 by 480.
    double ratioX = static_cast<double>(stageWidth) / gameWidth;
    double ratioY = static_cast<double>(stageHeight) / gameHeight;
    zoom = ratioY > ratioX ? ratioX : ratioY;
    gameWidth = gx::toInt32(std::ceil(stageWidth / zoom));
    gameHeight = gx::toInt32(std::ceil(stageHeight / zoom));
}

void Main::setupGame() {
    auto st = platform::Lib::current()->stage();
    int stageWidth = st ? st->stageWidth() : 0;
    int stageHeight = st ? st->stageHeight() : 0;
    fitToStage(stageWidth, stageHeight, zoom, gameWidth, gameHeight);
    // Players never meet the engine's debugger; developers open it with
    // GX_DEBUGGER=1 in the environment and the toggle keys.
    const char* debugger = std::getenv("GX_DEBUGGER");
    gx::GxG::debugger->toggleEnabled = debugger && std::string(debugger) == "1";
    // Adding the game to this sprite runs its create, and with it the first
    // state's create, before this returns.
    auto game = gx::make<gx::GxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate, skipSplash,
                                     startFullscreen);
    // The flow is installed before addChild, which runs the first state's create.
    ScreenFlow::install(*game);
    addChild(game);
}

} // namespace game
