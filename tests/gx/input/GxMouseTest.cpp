#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/input/GxSwipe.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/graphics/BitmapData.h"
#include "platform/events/Mouse.h"
#include "platform/display/Sprite.h"

using namespace gx;

namespace {

class GxMouseTest : public InputFixture {
protected:
    // What the left button reports in one step: P pressed, J just pressed,
    // R just released, '-' none; then the number of swipes of that step.
    static std::string report() {
        auto m = GxG::mouse;
        std::string s;
        s += m->get_pressed() ? "P" : "";
        s += m->get_justPressed() ? "J" : "";
        s += m->get_justReleased() ? "R" : "";
        if (s.empty()) s = "-";
        return s + std::to_string(GxG::swipes.size());
    }

    // 'd' press, 'u' release, '|' one frame with one step.
    std::vector<std::string> run(const std::string& script, Uint8 button = SDL_BUTTON_LEFT) {
        std::vector<std::string> seen;
        for (char c : script) {
            if (c == 'd') mouseButton(button, true);
            else if (c == 'u') mouseButton(button, false);
            else if (c == '|') {
                frame();
                seen.push_back(lastStepReport);
            }
        }
        return seen;
    }

    void SetUp() override {
        InputFixture::SetUp();
        // Read the mouse inside the step, where the swipes of the step exist.
        onStep = [this] { lastStepReport = report(); };
    }

    std::string lastStepReport;
};

} // namespace

TEST_F(GxMouseTest, LeftButtonAcrossSteps) {
    struct Case {
        const char* script;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"d|||u||", {"PJ0", "P0", "P0", "R1", "-0"}},
        // A press and release between two steps: one click, no swipe.
        {"du||", {"JR0", "-0"}},
        // A short click across one step is reported as just pressed once.
        {"d|u||", {"PJ0", "R1", "-0"}},
        {"dd||", {"P0", "P0"}},  // two presses: never just pressed
        {"u|", {"-0"}},
        {"d|uu||", {"PJ0", "-0", "-0"}}, // a release unseen by any step makes no swipe
    };
    for (const Case& c : cases) {
        GxG::inputs->reset();
        frame();
        EXPECT_EQ(run(c.script), c.reports) << c.script;
    }
}

TEST_F(GxMouseTest, SwipeFromPressToRelease) {
    GxG::inputs->reset();
    moveMouse(10, 20);
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    moveMouse(40, 60);
    frame();
    frame();
    Ref<GxSwipe> swipe;
    onStep = [&swipe] {
        if (!GxG::swipes.empty()) swipe = GxG::swipes.back();
    };
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->ID, GxMouseButton::LEFT);
    EXPECT_EQ(swipe->startPosition->x, 10);
    EXPECT_EQ(swipe->startPosition->y, 20);
    EXPECT_EQ(swipe->endPosition->x, 40);
    EXPECT_EQ(swipe->endPosition->y, 60);
    EXPECT_EQ(swipe->get_distance(), 50);
    EXPECT_EQ(swipe->get_duration(), 3 * kFrameMs);
    EXPECT_TRUE(GxG::swipes.empty()); // emptied at the end of the step
}

TEST_F(GxMouseTest, WheelLivesOneStepAndTheLastDeltaWins) {
    std::vector<int32_t> seen;
    onStep = [&seen] { seen.push_back(GxG::mouse->wheel); };
    wheel(1);
    wheel(-2);
    frame();
    frame();
    wheel(3);
    frame();
    EXPECT_EQ(seen, (std::vector<int32_t>{-2, 0, 3}));
}

TEST_F(GxMouseTest, LeaveReleasesMiddleAndRightOnly) {
    mouseButton(SDL_BUTTON_LEFT, true);
    mouseButton(SDL_BUTTON_MIDDLE, true);
    mouseButton(SDL_BUTTON_RIGHT, true);
    frame();
    frame();
    leaveWindow();
    frame();
    auto m = GxG::mouse;
    EXPECT_TRUE(m->get_pressed());
    EXPECT_TRUE(m->get_justReleasedMiddle());
    EXPECT_TRUE(m->get_justReleasedRight());
    EXPECT_FALSE(m->get_pressedRight());
}

TEST_F(GxMouseTest, FocusHidesTheCursorAndRegainResetsButtons) {
    auto m = GxG::mouse;
    ASSERT_TRUE(m->cursor());  // the game has started: the arrow is loaded
    EXPECT_TRUE(m->cursorContainer->visible);
    EXPECT_FALSE(platform::Mouse::isShown());
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    focus(false);
    frame();
    EXPECT_FALSE(m->cursorContainer->visible);
    EXPECT_TRUE(platform::Mouse::isShown());
    EXPECT_TRUE(m->get_pressed()); // states kept while away
    focus(true);
    frame();
    EXPECT_TRUE(m->cursorContainer->visible);
    EXPECT_FALSE(platform::Mouse::isShown());
    EXPECT_FALSE(m->get_pressed());
    mouseButton(SDL_BUTTON_LEFT, false); // its release is ignored
    frame();
    EXPECT_FALSE(m->get_justReleased());
}

TEST_F(GxMouseTest, CursorVisibilityAndSystemCursor) {
    auto m = GxG::mouse;
    m->set_visible(false);
    EXPECT_FALSE(m->cursorContainer->visible);
    EXPECT_FALSE(platform::Mouse::isShown()); // no cursor at all
    m->set_useSystemCursor(true);
    m->set_visible(true);
    EXPECT_TRUE(platform::Mouse::isShown());
    EXPECT_FALSE(m->cursorContainer->visible);
    m->set_useSystemCursor(false);
    EXPECT_FALSE(platform::Mouse::isShown());
    EXPECT_TRUE(m->cursorContainer->visible);
    // unload while shown brings the arrow back
    auto before = m->cursor();
    m->unload();
    ASSERT_TRUE(m->cursor());
    EXPECT_NE(m->cursor(), before);
    EXPECT_EQ(m->cursor()->bitmapData->width(), 24);
    EXPECT_EQ(m->cursor()->bitmapData->height(), 32);
    // The hot spot is the arrow's tip at the top-left pixel.
    EXPECT_EQ(m->cursor()->bitmapData->getPixel32(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(m->cursor()->bitmapData->getPixel32(23, 0) >> 24, 0u);
}

TEST_F(GxMouseTest, RecordOnlyWhenSomethingChanged) {
    moveMouse(5, 6);
    frame();
    ASSERT_TRUE(GxG::mouse->record());
    frame();
    EXPECT_FALSE(GxG::mouse->record());
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    auto r = GxG::mouse->record();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 5);
    EXPECT_EQ(r->y, 6);
    EXPECT_EQ(r->button, GxMouseButton::JUST_PRESSED);
}

TEST_F(GxMouseTest, PositionsThroughGameScaleCameraZoomAndScroll) {
    struct Case {
        int stageX, stageY;
        double gameScale, camX, camY, zoom, scrollX, scrollY;
        double globalX, globalY;
        int32_t screenX, screenY;
        double worldX, worldY;
    };
    const Case cases[] = {
        {30, 40, 1, 0, 0, 1, 0, 0, 30, 40, 30, 40, 30, 40},
        // Left of and above the camera: global floors, screen truncates.
        {-3, 7, 1, 10, 20, 2, 100, 50, -3, 7, -6, -6, 93.5, 43.5},
        // A scaled game: the pointer in the game sprite floors to whole pixels.
        {5, 9, 2, 0, 0, 1, 0, 0, 2, 4, 2, 4, 2, 4},
        {-1, -1, 2, 0, 0, 0.5, 0, 0, -1, -1, -2, -2, -2, -2},
    };
    auto m = GxG::mouse;
    auto cam = GxG::camera;
    ASSERT_TRUE(cam);
    for (const Case& c : cases) {
        harness->game->scaleX = harness->game->scaleY = c.gameScale;
        cam->x = c.camX;
        cam->y = c.camY;
        cam->set_zoom(c.zoom);
        cam->scroll->set(c.scrollX, c.scrollY);
        moveMouse(c.stageX, c.stageY);
        frame();
        EXPECT_EQ(m->globalScreenPosition()->x, c.globalX) << c.stageX;
        EXPECT_EQ(m->globalScreenPosition()->y, c.globalY) << c.stageY;
        EXPECT_EQ(m->screenX, c.screenX) << c.stageX;
        EXPECT_EQ(m->screenY, c.screenY) << c.stageY;
        EXPECT_EQ(m->x, c.worldX) << c.stageX;
        EXPECT_EQ(m->y, c.worldY) << c.stageY;
        auto world = m->getWorldPosition();
        EXPECT_EQ(world->x, c.worldX);
        world->put();
        // The cursor picture's origin follows the pointer in the game sprite.
        EXPECT_EQ(m->cursorContainer->x, c.globalX);
        EXPECT_EQ(m->cursorContainer->y, c.globalY);
    }
    harness->game->scaleX = harness->game->scaleY = 1;
}

TEST_F(GxMouseTest, SystemCursorChosenBeforeTheStartLoadsNoArrow) {
    auto container = std::make_shared<platform::Sprite>();
    auto mouse = gx::make<GxMouse>(container);
    EXPECT_FALSE(platform::Mouse::isShown()); // hidden from construction
    EXPECT_FALSE(mouse->cursor());             // but no picture until the start
    mouse->set_useSystemCursor(true);
    mouse->onGameStart();
    EXPECT_FALSE(mouse->cursor());
    EXPECT_TRUE(platform::Mouse::isShown());
    mouse->set_useSystemCursor(false);
    EXPECT_FALSE(platform::Mouse::isShown());
    EXPECT_TRUE(container->visible);
    EXPECT_FALSE(mouse->cursor()); // the container stays empty
    mouse->destroy();
    mouse->update(); // harmless after destroy
}

namespace {
class OnePictureLibrary : public platform::AssetLibrary {
public:
    explicit OnePictureLibrary(std::vector<uint8_t> png) : _png(std::move(png)) {}
    static bool mine(const std::string& id) {
        return id.size() >= 11 && id.compare(id.size() - 11, 11, "cursor_hand") == 0;
    }
    bool exists(const std::string& id) const override { return mine(id); }
    std::optional<std::vector<uint8_t>> getBytes(const std::string& id) override {
        if (!mine(id)) return std::nullopt;
        return _png;
    }

private:
    std::vector<uint8_t> _png;
};
} // namespace

TEST_F(GxMouseTest, LoadReplacesThePictureFromAnAssetOrABitmap) {
    auto m = GxG::mouse;
    platform::BitmapData picture(4, 6, true, 0xFF00FF00u);
    platform::Assets::registerLibrary("cursortest", std::make_shared<OnePictureLibrary>(picture.encodePNG()));
    m->load("cursortest:cursor_hand", 2, -1, -3);
    ASSERT_TRUE(m->cursor() && m->cursor()->bitmapData);
    EXPECT_EQ(m->cursor()->bitmapData->width(), 4);
    EXPECT_EQ(m->cursor()->bitmapData->getPixel32(3, 5), 0xFF00FF00u);
    EXPECT_EQ(m->cursor()->x, -1);
    EXPECT_EQ(m->cursor()->y, -3);
    EXPECT_EQ(m->cursor()->scaleX, 2);
    EXPECT_EQ(m->cursorContainer->numChildren(), 1);
    // A missing id leaves a cursor without a picture.
    m->load("cursortest:no_such_cursor");
    ASSERT_TRUE(m->cursor());
    EXPECT_FALSE(m->cursor()->bitmapData);
    auto own = std::make_shared<platform::BitmapData>(8, 8);
    m->load(own);
    EXPECT_EQ(m->cursor()->bitmapData, own);
    EXPECT_EQ(m->cursorContainer->numChildren(), 1);
    platform::Assets::unregisterLibrary("cursortest");
}

TEST_F(GxMouseTest, ArrowIsDrawnAtThePointerAboveTheCameras) {
    // The camera fills its view with red each draw.
    ASSERT_TRUE(GxG::camera);
    GxG::camera->bgColor = 0xFFFF0000u;
    moveMouse(100, 50);
    frame();
    testsupport::SoftwareCanvas canvas(640, 480);
    canvas.draw(*harness->game);
    auto pixels = canvas.readBack();
    EXPECT_EQ(pixels->getPixel32(100, 50), 0xFF101010u);  // the tip's outline
    EXPECT_EQ(pixels->getPixel32(102, 58), 0xFFF8F8F8u);  // the light body
    EXPECT_EQ(pixels->getPixel32(99, 50), 0xFFFF0000u);   // left of the tip: the game
    EXPECT_EQ(pixels->getPixel32(120, 50), 0xFFFF0000u);
    GxG::mouse->set_visible(false);
    canvas.clear(0xFF000000u);
    canvas.draw(*harness->game);
    EXPECT_EQ(canvas.readBack()->getPixel32(102, 58), 0xFFFF0000u);
}
