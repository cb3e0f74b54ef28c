#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "../td/BattleAssets.h"
#include "game/Reg.h"
#include "game/states/TDGameState.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/input/mouse/GxMouse.h"
#include "support/GameHarness.h"
#include "platform/Lib.h"
#include "support/SoftwareCanvas.h"

using namespace game;

// Draws the battle screen of every stage once the fade-in is over: the
// field from its own stage picture, the frame, the label and the weather.
// With GX_SHOT_DIR set, each picture is written there (stage_N.png) for a
// developer to look at.
TEST(TDGameStatePicture, EveryStageShowsItsDressedField) {
    td_test::BattleAssets assets;
    const char* dir = std::getenv("GX_SHOT_DIR");
    for (const std::string id : {"1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(id);
        test::GameHarness h;
        gx::GxG::switchState(gx::make<TDGameState>(id, false));
        h.frames(100);
        gx::GxG::mouse->set_visible(false);
        testsupport::SoftwareCanvas canvas(640, 480);
        platform::RenderContext ctx = canvas.context();
        h.game->render(ctx);
        auto shot = canvas.readBack();
        if (dir) shot->savePNG(std::string(dir) + "/stage_" + id + ".png");

        // The right column is the frame's, the left strip too; the field
        // between them is the stage picture under the weather: light snow.
        auto px = [&](int x, int y) { return shot->getPixel32(x, y); };
        auto brightness = [](uint32_t c) { return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3; };
        int light = 0;
        for (int y = 100; y < 480; y += 20)
            for (int x = 24; x < 392; x += 16) light += brightness(px(x, y)) > 150;
        EXPECT_GT(light, 19 * 23 / 2);
        int dark = 0;
        for (int y = 100; y < 480; y += 20) dark += (brightness(px(620, y)) < 120) + (brightness(px(2, y)) < 120);
        EXPECT_GT(dark, 2 * 19 * 3 / 4);  // the navy frame at both sides
        Reg::level = nullptr;
    }
}

// A developer's look at a battle screen in a real window (under Xvfb, for
// instance): GX_REAL_WINDOW=1, GX_BATTLE_STAGE=N (default 1) and
// GX_HOLD_SECONDS=S keep the screen running in real time for S seconds, with
// the opening pan, so it can be watched, scrolled and photographed.
TEST(TDGameStatePicture, InARealWindow) {
    const char* real = std::getenv("GX_REAL_WINDOW");
    if (!real || std::string(real) != "1") GTEST_SKIP() << "needs a display (GX_REAL_WINDOW=1)";
    const char* stage = std::getenv("GX_BATTLE_STAGE");
    const char* hold = std::getenv("GX_HOLD_SECONDS");
    td_test::BattleAssets assets;
    gx::GxG::staticSetup();
    platform::Lib::init(nullptr, 640, 480, 60, 0, 0, "Drumhollowstead", true);
    auto game = std::make_shared<gx::GxGame>(640, 480, gx::classOf<gx::GxState>(), 1.0, 60, 60, true, false);
    platform::Lib::current()->addChild(game);
    gx::GxG::switchState(gx::make<TDGameState>(stage ? stage : "1", true));
    const uint32_t end = SDL_GetTicks() + static_cast<uint32_t>((hold ? std::atof(hold) : 0) * 1000);
    do {
        platform::Lib::frame();
        SDL_Delay(5);
    } while (SDL_GetTicks() < end && !platform::Lib::closeRequested());
    EXPECT_TRUE(gx::cast<TDGameState>(game->state()));
    platform::Lib::current()->removeChild(game);
    game.reset();
    platform::Lib::shutdown();
    gx::GxG::staticSetup();
    Reg::level = nullptr;
}
