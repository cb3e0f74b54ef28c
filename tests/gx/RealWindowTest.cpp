#include <SDL.h>
#include <gtest/gtest.h>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"
#include "platform/Lib.h"
#include "platform/Stage.h"

// Runs the game in the platform's own window (a software renderer under the
// dummy video driver, an X window under Xvfb) and reads the window back.
namespace {

struct PictureState : gx::GxState {
    struct Tile : gx::GxBasic {
        gx::Ref<gx::CachedGraphics> graphic;
        int32_t id = 0;
        void draw() override {
            for (auto& cam : *gx::GxCamera::defaultCameras) {
                double* p = cam->getDrawStackItem(graphic, false, 0)->append(8);
                double rec[8] = {320, 240, double(id), 10, 0, 0, 10, 1};
                std::copy(rec, rec + 8, p);
            }
        }
    };
    void create() override {
        // A picture that went through PNG encoding and decoding.
        platform::BitmapData pic(16, 16, true, 0xFF00C000);
        pic.fillRect(platform::Rectangle(0, 0, 8, 16), 0xFFC00000);
        auto decoded = platform::BitmapData::fromPNG(pic.encodePNG(), "picture");
        auto tile = gx::make<Tile>();
        tile->graphic = gx::GxG::bitmap->add(decoded, false, std::string("picture"));
        tile->id = tile->graphic->get_tilesheet()
                       ->addSpriteSheetFrame(std::make_shared<platform::Rectangle>(0, 0, 16, 16), {8, 8})
                       ->tileID;
        add(tile);
        bgColor(0xFF202060);
    }
    void bgColor(uint32_t c) { gx::GxG::cameras->set_bgColor(c); }
};

uint32_t windowPixel(int x, int y) {
    SDL_Rect r{x, y, 1, 1};
    uint32_t px = 0;
    SDL_RenderReadPixels(platform::Lib::renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px | 0xFF000000u;
}

} // namespace

TEST(RealWindow, PictureThroughTheCameraAndLetterboxedAfterResize) {
    int32_t now = 1000;
    platform::Lib::setTimer([&] { return now; });
    gx::GxG::staticSetup();
    platform::Lib::init(nullptr, 640, 480, 60, 0, platform::Lib::RESIZABLE, "Drumhollowstead", true);
    if (!platform::Lib::renderer()) {
        platform::Lib::shutdown();
        GTEST_SKIP() << "no renderer";
    }
    auto game = std::make_shared<gx::GxGame>(640, 480, gx::classOf<PictureState>(), 1.0, 60, 60, true);
    platform::Lib::current()->addChild(game);
    for (int i = 0; i < 3; ++i) {
        now += 17;
        platform::Lib::frame();
    }
    EXPECT_EQ(windowPixel(250, 240), 0xFFC00000u); // left half of the picture
    EXPECT_EQ(windowPixel(390, 240), 0xFF00C000u);
    EXPECT_EQ(windowPixel(20, 20), 0xFF202060u);

    // The window grows wider than 4:3: the picture is fitted and centred.
    SDL_SetWindowSize(platform::Lib::window(), 1280, 720);
    platform::Lib::stage()->setSize(1280, 720);
    for (int i = 0; i < 3; ++i) {
        now += 17;
        platform::Lib::frame();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(platform::Lib::renderer(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(windowPixel(80, 360), 0xFF000000u); // bar
    EXPECT_EQ(windowPixel(200, 20), 0xFF202060u); // inside the game
    EXPECT_EQ(windowPixel(560, 360), 0xFFC00000u);
    EXPECT_EQ(windowPixel(720, 360), 0xFF00C000u);
    platform::Lib::current()->removeChild(game);
    game.reset();
    platform::Lib::shutdown();
    platform::Lib::setTimer(nullptr);
    gx::GxG::staticSetup();
}
