/*
 * Tests GxSlider bound to a static int through GxStaticFields. Each frame the slider reads the
 * named field to place its handle and value label. While the left button is held over the track,
 * it writes whole levels back. The fixture registers Settings::level as "level" and builds a 240 x
 * 20 slider for 0 .. 10 at (200, 190).
 */
#include "gx/addons/ui/GxSlider.h"

#include <gtest/gtest.h>
#include "support/ReportLines.h"

#include "gx/util/GxColorUtil.h"
#include "gx/util/GxFields.h"
#include "gx/util/GxRect.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/InputFixture.h"

using namespace gx;

namespace {

// Storage the slider reads and writes by name. It is static, so SetUp puts it back to 5 before
// each test.
struct Settings {
    static inline int32_t level = 5;
};

class GxSliderTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Settings::level = 5;
        statics = std::make_shared<GxStaticFields>();
        statics->variable("level", &Settings::level);
        // As the options window makes them: 240 x 20, thickness 3, white.
        slider = make<GxSlider>(statics, "level", 200, 190, 0, 10, 240, 20, 3, 0xFFFFFFFF, 0xFFFFFFFF);
        harness->state()->add(slider);
    }
    void TearDown() override {
        slider = nullptr;
        InputFixture::TearDown();
    }
    // Track: x 207 .. 447, y 208 .. 228; the last handle width is 444 .. 447.
    void pressAt(int x) {
        // y 218 is the middle of the track's 208 .. 228.
        moveMouse(x, 218);
        mouseButton(SDL_BUTTON_LEFT, true);
        frame();
    }
    void release() {
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }

    std::shared_ptr<GxStaticFields> statics;
    Ref<GxSlider> slider;
};

} // namespace

// Level 5 of 0 .. 10 puts the handle halfway along 237 pixels of travel. Levels out of range are
// held to the track ends: 12 gives 447 rather than 207 + 1.2 * 237, and -3 gives 207.
TEST_F(GxSliderTest, ReadsTheFieldAndPlacesTheHandle) {
    frame();
    EXPECT_EQ(slider->value, 5);
    EXPECT_DOUBLE_EQ(slider->handle->x, 207 + 0.5 * 237);
    EXPECT_EQ(slider->valueLabel->get_text(), "5");
    EXPECT_EQ(slider->bounds()->x, 207);
    EXPECT_EQ(slider->bounds()->y, 208);
    Settings::level = 12;  // past the maximum: at most the track's right end
    frame();
    EXPECT_DOUBLE_EQ(slider->handle->x, 447);
    Settings::level = -3;
    frame();
    EXPECT_DOUBLE_EQ(slider->handle->x, 207);
}

// A position maps to (x - 207) / 237 of the range, cut to a whole level. 445 is past the travel,
// so it gives 10.
TEST_F(GxSliderTest, ClicksAndDragsWriteWholeLevels) {
    pressAt(207);  // the very left end on the first click
    EXPECT_EQ(Settings::level, 0);
    moveMouse(326, 218);
    frame();  // 119 / 237 of the way: 5.02..., stored as 5
    EXPECT_EQ(Settings::level, 5);
    EXPECT_DOUBLE_EQ(slider->handle->x, 207 + 0.5 * 237);
    EXPECT_EQ(slider->valueLabel->get_text(), "5");
    moveMouse(445, 218);
    frame();
    EXPECT_EQ(Settings::level, 10);
    moveMouse(207, 218);
    frame();
    EXPECT_EQ(Settings::level, 0);
    release();
    moveMouse(300, 300);  // off the track a held button writes nothing
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    // The previous drag left the level at 0. After a press off the track, moving onto it with the
    // button still held raises the level above 0.
    moveMouse(320, 218);
    frame();
    EXPECT_GT(Settings::level, 0);
}

TEST_F(GxSliderTest, HoverAlphaTextsAndSharedTrack) {
    moveMouse(300, 218);
    frame();
    // Hovering the track halves the alpha, and leaving restores it.
    EXPECT_DOUBLE_EQ(slider->alpha, 0.5);
    moveMouse(300, 400);
    frame();
    EXPECT_DOUBLE_EQ(slider->alpha, 1);

    // A label passed no value is hidden, while one passed a string is shown. The last argument
    // sets the value label's size.
    slider->setTexts(std::string("音量"), true, std::nullopt, std::string(""), 16);
    EXPECT_TRUE(slider->nameLabel->visible());
    EXPECT_EQ(slider->nameLabel->get_text(), "音量");
    EXPECT_FALSE(slider->minLabel->visible());
    EXPECT_TRUE(slider->maxLabel->visible());
    EXPECT_EQ(slider->valueLabel->get_size(), 16);

    Ref<GxSlider> other = make<GxSlider>(statics, "level", 0, 0, 0, 10, 240, 20, 3, 0xFFFFFFFF, 0xFFFFFFFF);
    // Sliders of the same size, colour and thickness share one cached track graphic, stored under
    // the key checked next.
    EXPECT_EQ(other->body->cachedGraphics, slider->body->cachedGraphics);
    EXPECT_EQ(*slider->body->cachedGraphics->key, "slider:W=240H=20C=" + GxColorUtil::ARGBtoHexString(0xFFFFFFFF) + "T=3");
    // The line across the middle of the track.
    auto track = slider->body->cachedGraphics->bitmap;
    // Row 10, the middle, is opaque and row 2 is clear: the track is a line of thickness 3 across
    // the middle.
    EXPECT_EQ(track->getPixel32(100, 10) >> 24, 255u);
    EXPECT_EQ(track->getPixel32(100, 2), 0u);
    other->destroy();
}

TEST_F(GxSliderTest, AnUnknownFieldIsNeitherReadNorWritten) {
    testsupport::ReportLines report;
    // An unknown name logs one error and leaves varString false. Updates then keep value 0 and its
    // label.
    Ref<GxSlider> bad = make<GxSlider>(statics, "nope", 0, 0);
    EXPECT_FALSE(bad->varString);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0].rfind("[Log] Error: Could not create GxSlider - 'nope' is not a valid field of '", 0), 0u)
        << report.lines[0];
    bad->update();
    EXPECT_EQ(bad->value, 0);
    EXPECT_EQ(bad->valueLabel->get_text(), "0");
    bad->destroy();
}
