#include <gtest/gtest.h>

#include <cstdlib>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/util/GxRandom.h"
#include "platform/app/Lib.h"
#include "support/GameHarness.h"
#include "support/SoftwareCanvas.h"

using namespace gx;
using Bitmap = std::shared_ptr<platform::BitmapData>;

namespace {

// A 16 x 16 picture with four coloured quarters and a white corner pixel,
// so turns and mirrors show.
Bitmap quarters(uint32_t tint = 0) {
    auto b = std::make_shared<platform::BitmapData>(16, 16, true, 0);
    const uint32_t colours[4] = {0xFFE04040u ^ tint, 0xFF40C040u ^ tint, 0xFF4060E0u ^ tint, 0xFFE0D040u ^ tint};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b->setPixel32(x, y, colours[(y / 8) * 2 + x / 8]);
    b->setPixel32(1, 1, 0xFFFFFFFF);
    return b;
}

// Frames side by side (a strip) or in a grid (a sheet), each in its own colour.
Bitmap cells(int cols, int rows) {
    const uint32_t colours[6] = {0xFFFF8000u, 0xFF00C0C0u, 0xFFC000C0u, 0xFF80FF80u, 0xFFFFFFFFu, 0xFF8080FFu};
    auto b = std::make_shared<platform::BitmapData>(cols * 16, rows * 16, true, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            b->fillRect(platform::Rectangle(c * 16 + 2, r * 16 + 2, 12, 12), colours[(r * cols + c) % 6]);
            b->setPixel32(c * 16 + 3, r * 16 + 3, 0xFF000000);
        }
    return b;
}

class Scene : public GxState {
protected:
    GX_MADE_BY_MAKE;
    Scene() = default;

public:
    void create() override {
        GxState::create();
        auto put = [this](double x, double y, const GraphicSource& g, bool animated = false, int w = 0, int h = 0) {
            auto s = make<GxSprite>(x, y);
            s->loadGraphic(g, animated, w, h);
            add(s);
            return s;
        };
        put(8, 8, GraphicSource(quarters()));
        put(32, 8, GraphicSource(cells(3, 1)), true)->animation->set_frameIndex(2);
        put(56, 8, GraphicSource(cells(2, 2)), false, 16, 16)->animation->set_frameIndex(3);
        auto solid = make<GxSprite>(80, 8);
        solid->makeGraphic(20, 12, 0xFF3080FF);
        add(solid);
        put(8, 40, GraphicSource(quarters()))->set_angle(30);
        auto big = put(40, 40, GraphicSource(quarters()));
        big->scale->set(1.5, 0.75);
        auto flipped = put(72, 40, GraphicSource(quarters()));
        flipped->set_flipX(true);
        flipped->set_flipY(true);
        put(104, 40, GraphicSource(quarters()))->set_color(0x80FF80);
        put(8, 72, GraphicSource(quarters()))->set_alpha(0.5);
        auto spin = put(40, 72, GraphicSource(quarters()));
        spin->set_angle(-60);
        spin->scale->set(2, 2);
        spin->set_color(0xFFC0C0);
        spin->set_alpha(0.75);
    }
};

} // namespace

// Left: a plain view scrolled by (-8, -4); right: the same world shaking.
void setUpCameras() {
    GxG::mouse->set_visible(false);  // the engine cursor is not part of this picture
    auto left = GxG::camera;
    left->setSize(160, 120);
    left->scroll->set(-8, -4);
    left->bgColor = 0xFF202030;
    auto right = make<GxCamera>(160, 0, 160, 120, 1);
    right->bgColor = 0xFF302020;
    GxG::cameras->add(right);
    GxRandom::set_globalSeed(2026);
    right->shake(0.05, 10);
}

TEST(GoldenScene, SpritesThroughTwoCameras) {
    test::GameOptions options;
    options.width = 320;
    options.height = 240;
    test::GameHarness h(classOf<Scene>(), options);
    setUpCameras();
    h.frames(2);
    auto right = GxG::cameras->list[1];
    EXPECT_NE(right->flashSprite->x, right->x + right->width / 2.0) << "the right view is shaken";

    testsupport::SoftwareCanvas canvas(320, 240, 0xFF000000);
    canvas.draw(*h.game);
    testsupport::expectMatchesGolden(*canvas.readBack(), "sprite_scene");
}

// The same scene in the platform's window (an X window when run under Xvfb
// with SDL_VIDEODRIVER=x11, as CI does): the window's renderer must paint
// what the headless one does. The golden picture is the software
// rasteriser's; a GPU renderer may put sub-pixel edges one pixel further,
// so CI runs the window with SDL_RENDER_DRIVER=software.
TEST(RealWindow, GoldenSceneIsTheSame) {
    test::GameOptions options;
    options.width = 320;
    options.height = 240;
    options.window = true;
    test::GameHarness h(classOf<Scene>(), options);
    ASSERT_NE(platform::Lib::renderer(), nullptr);
    setUpCameras();
    h.frames(2);
    GxG::mouse->set_visible(false);  // a real pointer event may have shown it again
    auto shot = h.readWindow();
    ASSERT_TRUE(shot);
    testsupport::expectMatchesGolden(*shot, "sprite_scene");
}
