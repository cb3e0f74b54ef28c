#include <SDL.h>
#include <gtest/gtest.h>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"
#include "platform/display/Stage.h"
#include "platform/app/Lib.h"
#include "support/GameHarness.h"

// Runs the game in the platform's own window (a software renderer under the
// dummy video driver, an X window under Xvfb) and reads the window back.
namespace {

struct PictureState : gx::GxState {
protected:
    GX_MADE_BY_MAKE;
    PictureState() = default;

public:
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
    test::GameOptions options;
    options.window = true;
    options.windowFlags = platform::Lib::RESIZABLE;
    test::GameHarness h(gx::classOf<PictureState>(), options);
    if (!platform::Lib::renderer()) GTEST_SKIP() << "no renderer";
    h.frames(3);
    EXPECT_EQ(windowPixel(250, 240), 0xFFC00000u); // left half of the picture
    EXPECT_EQ(windowPixel(390, 240), 0xFF00C000u);
    EXPECT_EQ(windowPixel(20, 20), 0xFF202060u);

    // The window grows wider than 4:3: the picture is fitted and centred.
    SDL_SetWindowSize(platform::Lib::window(), 1280, 720);
    platform::Lib::stage()->setSize(1280, 720);
    h.frames(3);
    int w = 0, h2 = 0;
    SDL_GetRendererOutputSize(platform::Lib::renderer(), &w, &h2);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h2, 720);
    EXPECT_EQ(windowPixel(80, 360), 0xFF000000u); // bar
    EXPECT_EQ(windowPixel(200, 20), 0xFF202060u); // inside the game
    EXPECT_EQ(windowPixel(560, 360), 0xFFC00000u);
    EXPECT_EQ(windowPixel(720, 360), 0xFF00C000u);
}
