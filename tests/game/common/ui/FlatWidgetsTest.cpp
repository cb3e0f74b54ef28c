/*
 * Checks the flat button, label and picture-button widgets. The tests cover default font sizes,
 * backslash-n caption breaks, caption style and later format changes, how a button's rectangle is
 * drawn and where it takes clicks, the margin around each state colour in the button strips, and
 * the shared translucent panel behind labels. Pixel checks use screen(), which hides the mouse
 * cursor so it never shows in the shot, runs a frame, and draws the whole game into a 640×480
 * software canvas with a black background.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatLabel.h"
#include "game/common/ui/FlatSpriteButton.h"
#include "gx/GxG.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxPoint.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "support/TestPictures.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "platform/graphics/Rectangle.h"

using game::FlatButton;
using game::FlatLabel;
using game::FlatSpriteButton;

namespace {

class FlatWidgetsTest : public InputFixture {
protected:
    void SetUp() override {
        pictures.flatStrips();
        pictures.solid("icon", 60, 60, 0xFF20A040);
        InputFixture::SetUp();
    }
    // The game screen as drawn.
    std::shared_ptr<platform::BitmapData> screen() {
        gx::GxG::mouse->set_visible(false);
        frame();
        testsupport::SoftwareCanvas canvas(640, 480, 0xFF000000);
        canvas.draw(*harness->game);
        return canvas.readBack();
    }
    testsupport::TestPictures pictures;
};

} // namespace

TEST_F(FlatWidgetsTest, DefaultFontSizeIsTwoThirdsOfTheHeightTruncated) {
    // The size is two thirds of the height with the fraction dropped: 40 × 2 / 3 = 26.67 gives 26,
    // and 50 × 2 / 3 = 33.33 gives 33. An explicit size wins, and a label 30 high defaults to 18.
    const struct { int height, size; } cases[] = {{24, 16}, {30, 20}, {40, 26}, {50, 33}};
    for (const auto& c : cases) {
        auto b = gx::make<FlatButton>(0, 0, 100, c.height, "x");
        EXPECT_EQ(b->fontSize(), c.size) << c.height;
        EXPECT_EQ(b->label()->get_size(), c.size) << c.height;
    }
    EXPECT_EQ(gx::make<FlatButton>(0, 0, 100, 30, "x", 12)->fontSize(), 12);
    EXPECT_EQ(gx::make<FlatLabel>(0, 0, 100, 30, "x")->fontSize(), 18);
}

TEST_F(FlatWidgetsTest, BackslashNBreaksTheCaptionOnlyInTheWidgets) {
    auto b = gx::make<FlatButton>(0, 0, 200, 60, "雪の\\n夜");
    EXPECT_EQ(b->label()->get_text(), "雪の\n夜");
    EXPECT_EQ(b->label()->get_textField()->numLines(), 2);
    // The text is a, backslash, n, b, two backslashes, n, c. Each backslash-n pair becomes a
    // break, so the doubled backslash leaves one backslash before the second break.
    auto l = gx::make<FlatLabel>(0, 0, 200, 60, "a\\nb\\\\nc");
    EXPECT_EQ(l->label()->get_text(), "a\nb\\\nc");
    l->setText("one\\ntwo");
    EXPECT_EQ(l->label()->get_text(), "one\ntwo");
    // A plain text object keeps the backslash and n as written, on one line.
    auto plain = gx::make<gx::GxText>(0, 0, 200, std::string("雪の\\n夜"), 16);
    EXPECT_EQ(plain->get_text(), "雪の\\n夜");
    EXPECT_EQ(plain->get_textField()->numLines(), 1);
}

TEST_F(FlatWidgetsTest, CaptionStyleAndSetFormat) {
    auto b = gx::make<FlatButton>(10, 20, 200, 30, "はい", std::nullopt, nullptr, "bc_default", "left");
    auto label = b->label();
    EXPECT_EQ(label->x, 10);
    EXPECT_EQ(label->y, 20);
    EXPECT_EQ(label->get_fieldWidth(), 200);
    EXPECT_EQ(label->get_alignment(), "left");
    EXPECT_EQ(label->borderStyle, gx::GxText::BORDER_SHADOW);
    EXPECT_EQ(label->borderColor & 0xFFFFFF, 0x222222u);
    EXPECT_EQ(label->borderSize, 1);
    EXPECT_EQ(label->borderQuality, 1);
    EXPECT_EQ(label->scrollFactor->x, 0);

    // setFormat with no arguments drops the shadow border, restores size 20 for this 30-high
    // button and centres the text. Later setFormat and setText calls leave the border off.
    b->setFormat();
    EXPECT_EQ(label->borderStyle, gx::GxText::BORDER_NONE);
    EXPECT_EQ(label->get_size(), 20);
    EXPECT_EQ(label->get_alignment(), "center");
    b->setFormat("font_default", 30);
    b->setFormat("font_default", std::nullopt, 0xFFFF0000);
    EXPECT_EQ(b->fontSize(), 30);
    EXPECT_EQ(label->get_size(), 30);
    b->setText("いいえ");
    EXPECT_EQ(label->borderStyle, gx::GxText::BORDER_NONE);

    b->setBlend(platform::BlendMode::ADD);
    EXPECT_EQ(label->blend, platform::BlendMode::ADD);
    // Blend reaches the caption only, and the button rectangle keeps no blend of its own.
    EXPECT_FALSE(b->button()->blend.has_value());
}

TEST_F(FlatWidgetsTest, TheRectangleCoversExactlyItsBoxAndFollowsTheStrip) {
    int clicks = 0;
    auto b = gx::make<FlatButton>(100, 200, 120, 30, "OK", std::nullopt, [&] { ++clicks; });
    harness->state()->add(b);
    auto button = b->button();
    EXPECT_EQ(button->x, 100);
    EXPECT_EQ(button->y, 200);
    EXPECT_EQ(button->width, 120);
    EXPECT_EQ(button->height, 30);
    EXPECT_NEAR(button->alpha, 0.67, 1e-12);
    EXPECT_EQ(button->frames, 3);

    auto shot = screen();
    // Black at 0.67 over the navy-less black stage is black; edges stay out.
    moveMouse(150, 215);
    frame();
    EXPECT_EQ(button->status, gx::GxButton::HIGHLIGHT);
    shot = screen();
    // Highlight 0x616161 at alpha 0.67 over black.
    uint32_t inside = shot->getPixel32(101, 228);
    // Only the lowest byte is compared: 0x61 × 0.67 ≈ 65, within 2 either way.
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 0x61 * 0.67, 2);
    EXPECT_EQ(shot->getPixel32(99, 215) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot->getPixel32(220, 215) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot->getPixel32(150, 230) & 0xFFFFFF, 0u);

    // The box spans x 100–219 and y 200–229, so (219, 229) is its last pixel and counts. x 220 and
    // y 230 lie just outside and do not count.
    click(219, 229);
    EXPECT_EQ(clicks, 1);
    click(220, 229);
    click(150, 230);
    EXPECT_EQ(clicks, 1);

    // Disabled as a group: no click.
    b->set_active(false);
    click(150, 215);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FlatWidgetsTest, EveryStateColourIsSurroundedByItselfInThePictureDrawn) {
    // A renderer may read a texel past a frame's edge when it rounds (a window
    // renderer showed a 1-pixel line of the highlight colour under resting
    // gallery rows): whatever lies around a frame must be its own colour.
    const struct { const char* strip; int width, height; } cases[] = {
        {"bc_alpha", 470, 25}, {"bc_default", 200, 30}, {"bc_blue", 50, 50}, {"bc_alpha", 1, 1}};
    // In each case, all three frames must have the given size and a one-pixel ring around them,
    // inside the bitmap, of the same colour as the frame's top-left pixel. The 1×1 case checks the
    // smallest possible frame.
    for (const auto& c : cases) {
        auto b = gx::make<FlatButton>(150, 185, c.width, c.height, "", std::nullopt, nullptr, c.strip);
        auto button = b->button();
        ASSERT_EQ(button->frames, 3) << c.strip;
        auto pixels = button->cachedGraphics->bitmap;
        for (int f = 0; f < 3; ++f) {
            const platform::Rectangle r = *button->framesData->frames[static_cast<size_t>(f)]->frame;
            EXPECT_EQ(r.width, c.width) << c.strip;
            EXPECT_EQ(r.height, c.height) << c.strip;
            const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
            const uint32_t colour = pixels->getPixel32(x0, y0);
            for (int y = y0 - 1; y <= y0 + c.height; ++y)
                for (int x = x0 - 1; x <= x0 + c.width; ++x) {
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < pixels->width() && y < pixels->height())
                        << c.strip << " frame " << f << " has no margin at " << x << "," << y;
                    ASSERT_EQ(pixels->getPixel32(x, y), colour) << c.strip << " frame " << f << " at " << x << "," << y;
                }
        }
    }
}

TEST_F(FlatWidgetsTest, AnAlphaButtonAtRestDrawsOnlyItsCaption) {
    auto b = gx::make<FlatButton>(100, 100, 200, 40, "", std::nullopt, nullptr, "bc_alpha");
    harness->state()->add(b);
    moveMouse(500, 400);
    auto shot = screen();
    // Samples every third row and seventh column of the 200×40 box, with the mouse away from it.
    // Each sample must be the stage's opaque black, so the resting frame draws nothing visible.
    for (int y = 100; y < 140; y += 3)
        for (int x = 100; x < 300; x += 7) ASSERT_EQ(shot->getPixel32(x, y), 0xFF000000u) << x << "," << y;
}

TEST_F(FlatWidgetsTest, LabelsShareTheirPanelAndDrawItTranslucent) {
    auto a = gx::make<FlatLabel>(0, 460, 640, 20, "設定はこの画面を閉じると反映されます", 14);
    auto b = gx::make<FlatLabel>(0, 0, 640, 20, "別", 14);
    // Two labels of the same width and height get the same panel bitmap, filled with kPanelColor.
    EXPECT_EQ(a->background()->get_pixels(), b->background()->get_pixels());
    EXPECT_EQ(a->background()->get_pixels()->getPixel32(5, 5), FlatLabel::kPanelColor);
    EXPECT_EQ(a->label()->get_size(), 14);
    EXPECT_EQ(a->background()->scrollFactor->y, 0);
    a->setBlend(platform::BlendMode::ADD);
    // Blend goes to the caption, not the panel. The panel is member 0 and the caption member 1.
    EXPECT_FALSE(a->background()->blend.has_value());
    EXPECT_EQ(a->members[0], a->background());
    EXPECT_EQ(a->members[1], a->label());
}

TEST_F(FlatWidgetsTest, SpriteButtonShowsTheWholePictureButReactsOnlyInItsBox) {
    int clicks = 0;
    auto b = gx::make<FlatSpriteButton>(300, 300, 40, 40, "icon", [&] { ++clicks; });
    harness->state()->add(b);
    EXPECT_EQ(b->picture()->frameWidth, 60);
    EXPECT_EQ(b->button()->button()->width, 40);
    EXPECT_EQ(b->button()->label()->get_text(), "");
    auto shot = screen();
    // The 60×60 picture covers 300–359, so (355, 355) shows its colour. The 40×40 button box ends
    // at 339, so a click there is ignored, while (320, 320) lies inside both.
    EXPECT_EQ(shot->getPixel32(355, 355), 0xFF20A040u);
    click(355, 355);
    EXPECT_EQ(clicks, 0);
    click(320, 320);
    EXPECT_EQ(clicks, 1);
}
