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
#include "support/FreshGameGlobals.h"
#include "support/GameHarness.h"
#include "platform/app/Lib.h"
#include "support/SoftwareCanvas.h"

using namespace game;

namespace {

// The right column is the frame's, the left strip too; the field between
// them is the stage picture under the weather: light snow.
void expectDressedField(const platform::BitmapData& shot) {
    auto px = [&](int x, int y) { return shot.getPixel32(x, y); };
    auto brightness = [](uint32_t c) { return ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) / 3; };
    int light = 0;
    for (int y = 100; y < 480; y += 20)
        for (int x = 24; x < 392; x += 16) light += brightness(px(x, y)) > 150;
    EXPECT_GT(light, 19 * 23 / 2);
    int dark = 0;
    for (int y = 100; y < 480; y += 20) dark += (brightness(px(620, y)) < 120) + (brightness(px(2, y)) < 120);
    EXPECT_GT(dark, 2 * 19 * 3 / 4);  // the navy frame at both sides
}

} // namespace

// Draws the battle screen of every stage once the fade-in is over: the
// field from its own stage picture, the frame, the label and the weather.
// With GX_SHOT_DIR set, each picture is written there (stage_N.png) for a
// developer to look at.
TEST(TDGameStatePicture, EveryStageShowsItsDressedField) {
    testsupport::FreshGameGlobals fresh;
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
        expectDressedField(*shot);
        Reg::level = nullptr;
    }
}

// The battle screen in the platform's own window (an X window under Xvfb in
// CI), after the opening pan. A developer can watch it: GX_BATTLE_STAGE=N
// (default 1) picks the stage, GX_HOLD_SECONDS=S keeps it running in real
// time to be scrolled and photographed.
TEST(RealWindow, BattleScreenShowsItsDressedField) {
    const char* stage = std::getenv("GX_BATTLE_STAGE");
    testsupport::FreshGameGlobals fresh;
    td_test::BattleAssets assets;
    test::GameOptions options;
    options.window = true;
    test::GameHarness h(gx::classOf<gx::GxState>(), options);
    ASSERT_NE(platform::Lib::renderer(), nullptr);
    gx::GxG::switchState(gx::make<TDGameState>(stage ? stage : "1", true));
    h.frames(400);
    gx::GxG::mouse->set_visible(false);
    auto shot = h.readWindow();
    ASSERT_TRUE(shot);
    expectDressedField(*shot);
    h.holdForViewer();
}
