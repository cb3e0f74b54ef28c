// A whole story page drawn headless: background picture, two characters and
// the text window with Japanese text, compared with a golden image.
#include <gtest/gtest.h>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/StoryFixture.h"
#include "game/novel/system/TextWindow.h"
#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "platform/graphics/Rectangle.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "support/TestPictures.h"

namespace {

// Paints the 640 by 480 street as three 160-pixel bands, six 60 by 80 blocks 100 pixels apart, and
// a 30 by 24 patch inside each block.
void nightStreet(platform::BitmapData& b) {
    b.fillRect(platform::Rectangle(0, 0, 640, 160), 0xFF0A1128);
    b.fillRect(platform::Rectangle(0, 160, 640, 160), 0xFF2A3F78);
    b.fillRect(platform::Rectangle(0, 320, 640, 160), 0xFFF4F8FF);
    for (int i = 0; i < 6; ++i) b.fillRect(platform::Rectangle(40 + i * 100, 240, 60, 80), 0xFF7A4E2D);
    for (int i = 0; i < 6; ++i) b.fillRect(platform::Rectangle(55 + i * 100, 260, 30, 24), 0xFFFFD36B);
}

// Draws a figure on a 160 by 300 sheet: a hair block, a face patch on top of it and a coat below.
void figure(platform::BitmapData& b, uint32_t hair, uint32_t coat) {
    b.fillRect(platform::Rectangle(40, 20, 80, 90), hair);
    b.fillRect(platform::Rectangle(52, 50, 56, 60), 0xFFFFE4D0);
    b.fillRect(platform::Rectangle(20, 110, 120, 190), coat);
}

// Sets up the pack scope and the test pictures itself, without StoryFixture, so the page holds
// only what this test puts in.
class StoryPageGoldenTest : public InputFixture {
protected:
    void SetUp() override {
        // The game's fonts, as the program registers them at start: which
        // fonts are known changes how the text is laid out.
        game::DefaultAssetLibrary::registerFonts(".");
        // The figure sheets start fully transparent, so only the painted shapes cover the street.
        platform::BitmapData street(640, 480, true, 0xFF000000), a(160, 300, true, 0), b(160, 300, true, 0);
        nightStreet(street);
        figure(a, 0xFF3A2A1A, 0xFFCC3340);
        figure(b, 0xFFE9B949, 0xFF2F7F52);
        pack.pack->picture("bg_street", street);
        pack.pack->picture("ch_a", a);
        pack.pack->picture("ch_b", b);
        pictures.solid("textwindow", 640, 130, 0xD8101B3A);
        pictures.solid("arrow", 24, 24, 0xFFE9B949);
        // Only the save, load and options pictures are made, since the window here is built with
        // no skip button.
        for (const char* id : {"btn_save", "btn_load"}) pictures.solid(id, 204, 24, 0xFF2A3F78);
        pictures.solid("btn_options", 294, 24, 0xFF2A3F78);
        // At level 7 each character takes one step, so 60 frames finish typing the page.
        game::Reg::messageSpeedLevel = 7;
        InputFixture::SetUp();
    }
    void TearDown() override {
        InputFixture::TearDown();
    }
    testsupport::FreshGameGlobals fresh;
    storytest::PackScope pack;
    testsupport::TestPictures pictures;
};

} // namespace

TEST_F(StoryPageGoldenTest, BackgroundTwoCharactersAndJapaneseText) {
    auto state = harness->state();
    auto bg = gx::make<game::Background>();
    auto chars = gx::make<game::Characters>();
    auto window = gx::make<game::TextWindow>(game::TextWindow::Buttons{});
    state->add(bg);
    state->add(chars);
    state->add(window);

    // The colour has no alpha byte; it lies under the picture that fades in over 0.3 seconds.
    bg->changeColor(0x101B3A);
    bg->changeImage("bg_street", 0.3);
    chars->setImage("yuki", "ch_a", 100, 50, 1);
    chars->setImage("sakura", "ch_b", 380, 60, 1);
    window->setText("メリークリスマス！\n\xE3\x80\x80今夜も雪が降っている。", std::string("ユキ"));
    // Sixty steps run past both the fade and the typing, which the asserts check before the shot
    // is taken.
    frame(60);
    ASSERT_TRUE(window->isFinished());
    ASSERT_TRUE(bg->isFinished());

    // The mouse cursor is hidden and one more frame drawn, so the shot holds only the story page.
    gx::GxG::mouse->set_visible(false);
    frame();
    testsupport::SoftwareCanvas canvas(640, 480, 0xFF000000);
    // The whole game is drawn into a 640 by 480 software canvas and read back for comparison with
    // the stored image.
    canvas.draw(*harness->game);
    auto shot = canvas.readBack();
    // The arrow blinks; its alpha at this step is fixed by the fake clock.
    testsupport::expectMatchesGolden(*shot, "story_page");
}
