#include <gtest/gtest.h>

#include <SDL.h>

#include "BattleAssets.h"
#include "game/Reg.h"
#include "game/td/system/CameraController.h"
#include "game/td/system/TDGameEngine.h"
#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "support/InputFixture.h"

using namespace game;

namespace {

class CameraControllerTest : public InputFixture {
protected:
    // The stage's engine on the running screen, without the opening pan.
    void open(const std::string& stage, bool overlook = false) {
        engine = gx::make<TDGameEngine>(stage, nullptr, overlook);
        harness->state()->add(engine);
        camera = engine->getCameraController();
        frame();
    }
    void TearDown() override {
        engine = nullptr;
        camera = nullptr;
        InputFixture::TearDown();
    }

    td_test::BattleAssets assets;
    gx::Ref<TDGameEngine> engine;
    gx::Ref<CameraController> camera;
};

} // namespace

TEST_F(CameraControllerTest, BoundsFollowTheFieldHeight) {
    for (auto [stage, rows] : std::vector<std::pair<const char*, int>>{{"1", 30}, {"2", 25}, {"6", 40}}) {
        SCOPED_TRACE(stage);
        open(stage);
        EXPECT_EQ(camera->getLowerBound(), 240);
        EXPECT_EQ(camera->getUpperBound(), rows * 32 - 240);
        EXPECT_EQ(camera->maxVelocity->y, 960);
        EXPECT_EQ(camera->drag->y, 3840);
        // The camera keeps the field's full width on screen and cannot leave it.
        auto& cam = *gx::GxG::camera;
        EXPECT_EQ(cam.target, camera);
        EXPECT_EQ(cam.bounds->x, -16);
        EXPECT_EQ(cam.bounds->width, 640);
        EXPECT_EQ(cam.bounds->height, rows * 32 + 16);
        EXPECT_EQ(cam.scroll->x, -16);
        EXPECT_EQ(cam.scroll->y, 0);
        engine->destroy();
        harness->state()->remove(engine, true);
    }
}

TEST_F(CameraControllerTest, KeysScrollWithinTheBounds) {
    open("2");  // 25 rows: the controller moves between 240 and 560
    EXPECT_EQ(camera->y, 240);
    key(SDLK_UP, true);
    frame(10);
    EXPECT_EQ(camera->y, 240);  // already at the top
    EXPECT_EQ(camera->velocity->y, 0);
    key(SDLK_UP, false);

    key(SDLK_s, true);
    frame(5);
    EXPECT_GT(camera->y, 240);
    frame(60);
    EXPECT_EQ(camera->y, 560);
    EXPECT_EQ(camera->velocity->y, 0);
    EXPECT_NEAR(gx::GxG::camera->scroll->y, 560 - 240, 1e-9);  // the view shows the bottom edge
    key(SDLK_s, false);

    // Up and Down together: Down wins.
    key(SDLK_w, true);
    frame(20);
    const double y = camera->y;
    EXPECT_LT(y, 560);
    key(SDLK_DOWN, true);
    frame(3);
    EXPECT_GT(camera->acceleration->y, 0);
    key(SDLK_w, false);
    key(SDLK_DOWN, false);
    frame();
}

TEST_F(CameraControllerTest, TheWheelPushesOnceAndAKeyOverridesIt) {
    open("1");
    wheel(-1);  // towards the player: down the field
    frame();
    EXPECT_EQ(camera->acceleration->y, 960 * 80);
    frame();
    EXPECT_EQ(camera->acceleration->y, 0);  // one push, then it glides out
    EXPECT_GT(camera->velocity->y, 0);
    frame(30);
    EXPECT_EQ(camera->velocity->y, 0);
    const double stopped = camera->y;
    EXPECT_GT(stopped, 240);

    wheel(3);
    key(SDLK_DOWN, true);
    frame();
    EXPECT_EQ(camera->acceleration->y, 960 * 3);  // the key decides that step
    key(SDLK_DOWN, false);
    frame();
}

TEST_F(CameraControllerTest, AutoModeIgnoresInputAndBounds) {
    open("1");
    camera->setAutoMode(true);
    camera->set_y(5000);
    key(SDLK_UP, true);
    wheel(2);
    frame(5);
    EXPECT_EQ(camera->y, 5000);
    EXPECT_EQ(camera->acceleration->y, 0);
    camera->setAutoMode(false);
    key(SDLK_UP, false);
    frame();
    EXPECT_EQ(camera->y, 30 * 32 - 240);  // clamped on the first manual step
}

TEST_F(CameraControllerTest, TheOpeningPanGoesDownAndBackInSixSeconds) {
    open("1", true);
    EXPECT_TRUE(camera->isAutoMode());
    key(SDLK_UP, true);  // ignored during the pan
    // Game time runs 0.016 s a step: 3 s are 187.5 steps.
    frame(186);
    EXPECT_NEAR(camera->y, 720, 0.5);  // the bottom of the field after 3 s
    key(SDLK_UP, false);
    // The way down ends in step 188 and the way back, made in its
    // completion, moves from step 189: it ends in step 376.
    frame(188);
    EXPECT_TRUE(camera->isAutoMode());
    frame();
    EXPECT_FALSE(camera->isAutoMode());
    EXPECT_EQ(camera->y, 240);  // back at the top, where the enemies come in
}
