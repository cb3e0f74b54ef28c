/*
 * Tests the background sprite: each instance gets its own one-pixel bitmap under a distinct cache
 * key, and one draw queues a stretched quad on every visible camera that covers that camera's
 * whole view whatever its scroll. The second test renders a half-transparent sub-state colour over
 * a scrolled, blue-backed camera and checks that it fills the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/GxBGSprite.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "support/GameHarness.h"

using namespace gx;

TEST(GxBGSprite, OneStretchedPixelPerCamera) {
    test::GameHarness h;
    auto bg = gx::make<GxBGSprite>();
    auto other = gx::make<GxBGSprite>();
    EXPECT_EQ(*bg->cachedGraphics->key, "bg_graphic_");
    // The first key has an empty suffix and the second gets "0", so the two sprites keep separate
    // cache entries and separate pixels.
    EXPECT_EQ(*other->cachedGraphics->key, "bg_graphic_0");
    ASSERT_EQ(bg->pixels->width(), 1);
    bg->pixels->setPixel32(0, 0, 0x80FF0000);
    EXPECT_EQ(other->pixels->getPixel32(0, 0), 0u);

    auto main = GxG::camera;
    main->scroll->set(5000, -3000); // scrolled far away: still filled
    auto small = GxG::cameras->add(gx::make<GxCamera>(10, 10, 100, 50, 1));
    auto hidden = GxG::cameras->add(gx::make<GxCamera>(0, 0, 30, 30, 1));
    hidden->set_visible(false);
    for (auto& c : GxG::cameras->list) c->clearDrawStack();
    bg->set_alpha(0.5);
    bg->draw();

    // The values follow from each camera's size: 320, 240 and 640, 480 for the 640x480 main view,
    // 50, 25 and 100, 50 for the 100x50 one, with the alpha 0.5 last.
    struct { Ref<GxCamera> cam; std::vector<double> rec; } cases[] = {
        {main, {320, 240, double(bg->frame->tileID), 640, 0, -0.0, 480, 0.5}},
        {small, {50, 25, double(bg->frame->tileID), 100, 0, -0.0, 50, 0.5}},
    };
    for (auto& c : cases) {
        auto item = c.cam->headOfDrawStack();
        ASSERT_EQ(item->position, 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(item->drawData[i], c.rec[i]) << i;
        // EXPECT_EQ treats -0.0 and 0 as equal, so the sign is checked on its own.
        EXPECT_TRUE(std::signbit(item->drawData[5]));
    }
    // A camera made invisible receives no record at all.
    EXPECT_EQ(hidden->headOfDrawStack()->position, 0);

    bg->set_color(0x336699); // coloured: 11 values
    for (auto& c : GxG::cameras->list) c->clearDrawStack();
    bg->draw();
    EXPECT_EQ(main->headOfDrawStack()->position, 11);
    // With a colour set each record grows to eleven values and index 7 holds the red component,
    // 0x33 / 255.
    EXPECT_DOUBLE_EQ(main->headOfDrawStack()->drawData[7], 0x33 / 255.0);
}

#include "gx/GxSubState.h"
#include "gx/input/mouse/GxMouse.h"
#include "support/SoftwareCanvas.h"

TEST(GxBGSprite, SubStateColourCoversTheView) {
    test::GameHarness h;
    GxG::mouse->set_visible(false);  // the engine cursor is not part of this picture
    GxG::camera->bgColor = 0xFF0000FF;
    GxG::camera->scroll->set(-700, 900);
    h.state()->openSubState(gx::make<GxSubState>(0x80FF0000));
    h.frames(2);
    testsupport::SoftwareCanvas screen(640, 480);
    screen.draw(*platform::Lib::stage());
    auto px = screen.readBack();
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}}) {
        uint32_t c = px->getPixel32(x, y);
        // Red at alpha 0x80 over opaque blue leaves both red and blue near half, 128 and 127,
        // within 2.
        EXPECT_NEAR(int(c >> 16 & 0xFF), 128, 2) << x << "," << y;
        EXPECT_NEAR(int(c & 0xFF), 127, 2);
    }
}
