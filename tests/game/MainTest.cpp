#include "game/ApplicationMain.h"
#include "game/DocumentClass.h"
#include "game/Main.h"
#include "game/states/InitializeState.h"
#include "game/states/TitleState.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxRef.h"
#include "platform/assets/Assets.h"
#include "platform/app/Lib.h"
#include "support/TempSaveDir.h"
#include <gtest/gtest.h>

#include <cstdlib>

#include "gx/GxG.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include <cstdint>

using game::Main;

TEST(Main, FitsTheGameToTheStage) {
    struct Case { int stageW, stageH; double zoomIn; double zoom; int gameW, gameH; };
    const Case cases[] = {
        {640, 480, -1, 1.0, 640, 480},    // the window at start
        {1000, 600, -1, 1.25, 800, 480},  // wider: the width is widened
        {1001, 600, -1, 1.25, 801, 480},  // rounded up, never cut
        {640, 960, -1, 1.0, 640, 960},    // taller: the height is widened
        {320, 240, -1, 0.5, 640, 480},
        {1000, 600, 2.0, 2.0, 640, 480},  // an explicit zoom changes nothing
        {0, 480, -1, 1.0, 640, 480},      // no area: no infinite game size
    };
    for (const Case& c : cases) {
        double zoom = c.zoomIn;
        std::int32_t w = 640, h = 480;
        Main::fitToStage(c.stageW, c.stageH, zoom, w, h);
        EXPECT_EQ(zoom, c.zoom) << c.stageW << "x" << c.stageH;
        EXPECT_EQ(w, c.gameW) << c.stageW << "x" << c.stageH;
        EXPECT_EQ(h, c.gameH) << c.stageW << "x" << c.stageH;
    }
}

namespace {
struct StageFixture : ::testing::Test {
    testsupport::TempSaveDir saves;
    std::int32_t now = 1000;
    void SetUp() override {
        platform::Lib::setTimer([this] { return now; });
        gx::GxG::staticSetup();
    }
    void TearDown() override {
        platform::Lib::shutdown();
        platform::Lib::setTimer(nullptr);
        gx::GxG::staticSetup();
        platform::Assets::unregisterLibrary("default");
    }
    static std::shared_ptr<gx::GxGame> gameOf(const std::shared_ptr<platform::DisplayObjectContainer>& main) {
        for (int i = 0; i < main->numChildren(); i++)
            if (auto g = std::dynamic_pointer_cast<gx::GxGame>(main->getChildAt(i))) return g;
        return nullptr;
    }
};
} // namespace

// The stage-ready set-up adds Main, which adds the game; the first state is
// created before the first frame, and frames then run the loop.
TEST_F(StageFixture, StartUpReachesTheFirstStateBeforeAnyFrame) {
    platform::Lib::init(&game::ApplicationMain::onStageReady, 1000, 600, 60, 0, 0, "t", false);
    auto root = platform::Lib::current();
    EXPECT_NE(root->loaderInfo, nullptr);
    ASSERT_EQ(root->numChildren(), 1);
    auto main = std::dynamic_pointer_cast<Main>(root->getChildAt(0));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->zoom, 1.25);
    EXPECT_EQ(main->gameWidth, 800);
    EXPECT_EQ(main->gameHeight, 480);
    EXPECT_FALSE(main->hasEventListener(platform::Event::ADDED_TO_STAGE)); // runs once
    auto game = gameOf(main);
    ASSERT_NE(game, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::InitializeState>(game->state()), nullptr);
    // The first state asked for the title; the switch happens at the first step.
    for (int i = 0; i < 5; i++) {
        now += 17;
        platform::Lib::frame();
    }
    EXPECT_NE(std::dynamic_pointer_cast<game::TitleState>(game->state()), nullptr);
}

TEST_F(StageFixture, MainMadeOnAStageSetsUpAtOnce) {
    platform::Lib::init(nullptr, 640, 480, 60, 0, 0, "t", false);
    // DocumentClass answers the root's stage even before it is added.
    auto doc = gx::make<game::DocumentClass>();
    EXPECT_NE(gameOf(doc), nullptr);
    EXPECT_EQ(doc->zoom, 1.0);
    // Players cannot open the engine's debugger with its keys.
    if (!std::getenv("GX_DEBUGGER")) {
        EXPECT_FALSE(gx::GxG::debugger->toggleEnabled);
    }
}
