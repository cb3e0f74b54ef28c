/*
 * Tests GxButtonPlus by moving the mouse through InputFixture and stepping frames. The fixture
 * builds one labelled 80 x 20 button whose click, enter and leave callbacks append C, E and L to a
 * shared log. Each test can then check the order of callbacks as one string, next to status() and
 * the look shown. The tests cover callbacks that replace themselves, the press and release state
 * table, and releases ignored while the button is hidden, inactive or dead. They also cover
 * gradient bitmaps shared through the cache, member setters, destroy and a golden image of both
 * looks.
 */
#include "gx/addons/ui/GxButtonPlus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gx/GxCamera.h"
#include "gx/addons/display/GxExtendedSprite.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/text/GxText.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "gx/input/mouse/GxMouse.h"

using namespace gx;

namespace {

class GxButtonPlusTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The button spans x 100 .. 180 and y 100 .. 120, so over() at (140, 110) lands inside it
        // and away() at (400, 400) lands outside.
        button = make<GxButtonPlus>(100, 100, [this] { log += "C"; }, std::string("Go"), 80, 20);
        button->enterCallback = [this] { log += "E"; };
        button->leaveCallback = [this] { log += "L"; };
        // Added to the running state so that the frames stepped below update it.
        harness->state()->add(button);
    }
    void TearDown() override {
        // Releases the fixture's reference before the base class tears the harness down.
        button = nullptr;
        InputFixture::TearDown();
    }
    void over() { moveMouse(140, 110); }
    void away() { moveMouse(400, 400); }
    // Which look is shown: "N" normal, "H" highlight (sprite and label agree).
    std::string look() const {
        // The string is empty when neither sprite is shown. A "?" marks a label whose visibility
        // differs from its sprite's, and a missing label is not checked.
        std::string s;
        if (button->buttonNormal()->visible()) s += "N";
        if (button->buttonHighlight()->visible()) s += "H";
        if (button->textNormal() && button->textNormal()->visible() != button->buttonNormal()->visible()) s += "?";
        if (button->textHighlight() && button->textHighlight()->visible() != button->buttonHighlight()->visible())
            s += "?";
        return s;
    }

    Ref<GxButtonPlus> button;
    std::string log;
};

} // namespace

// There are two in-and-out rounds. The enter callback clears itself, so it counts once. The leave
// callback swaps in one that adds 10, so the first leave adds 1 and the second adds 10, giving 11.
// A use count of one shows that both lambdas holding a copy of held were destroyed.
TEST_F(GxButtonPlusTest, EnterAndLeaveCallbacksMayReplaceThemselves) {
    // Each callback reads a value it holds after dropping itself: a callback
    // freed while it runs shows under the address sanitizer.
    auto held = std::make_shared<int>(1);
    int entered = 0, left = 0;
    button->enterCallback = [&, held] {
        button->enterCallback = nullptr;
        entered += *held;
    };
    button->leaveCallback = [&, held] {
        button->leaveCallback = [&] { left += 10; };
        left += *held;
    };
    for (int i = 0; i < 2; ++i) {
        over();
        frame();
        away();
        frame();
    }
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 11);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(GxButtonPlusTest, StatesCycleAndAClickIsAPressOnItAndARelease) {
    struct Step {
        const char* action;
        int status;
        const char* look;
        const char* log;
    };
    // The log is cumulative. The button stays PRESSED after a release on it and goes NORMAL only
    // when the mouse leaves. A press begun outside is not taken up when the mouse moves on, so its
    // release gives no click. A press and release within one frame still clicks.
    const Step steps[] = {
        {"over", GxButtonPlus::HIGHLIGHT, "H", "E"},
        {"press", GxButtonPlus::PRESSED, "H", "E"},
        {"release", GxButtonPlus::PRESSED, "H", "EC"},  // stays pressed until the mouse leaves
        {"wait", GxButtonPlus::PRESSED, "H", "EC"},
        {"away", GxButtonPlus::NORMAL, "N", "ECL"},
        {"press", GxButtonPlus::NORMAL, "N", "ECL"},  // pressed outside,
        {"over", GxButtonPlus::HIGHLIGHT, "H", "ECLE"},  // moved on while held,
        {"release", GxButtonPlus::HIGHLIGHT, "H", "ECLE"},  // released: no click
        {"quick", GxButtonPlus::PRESSED, "H", "ECLEC"},  // press and release between two steps: one click
        {"wait", GxButtonPlus::PRESSED, "H", "ECLEC"},
    };
    for (const Step& s : steps) {
        // "wait" matches no branch, so only the frame runs.
        const std::string a = s.action;
        if (a == "over") over();
        else if (a == "away") away();
        else if (a == "press") mouseButton(SDL_BUTTON_LEFT, true);
        else if (a == "release") mouseButton(SDL_BUTTON_LEFT, false);
        else if (a == "quick") {
            mouseButton(SDL_BUTTON_LEFT, true);
            mouseButton(SDL_BUTTON_LEFT, false);
        }
        frame();
        EXPECT_EQ(button->status(), s.status) << a;
        EXPECT_EQ(look(), s.look) << a;
        EXPECT_EQ(log, s.log) << a;
    }
}

// Each round presses on the button, switches one property off, releases, switches it back on and
// moves away. Moving away also returns the button to NORMAL, so the next round enters afresh. No C
// in the log means none of the releases clicked.
TEST_F(GxButtonPlusTest, AHiddenInactiveOrDeadButtonIgnoresReleases) {
    using Op = void (*)(GxButtonPlus&, bool);
    const Op ops[] = {
        [](GxButtonPlus& b, bool on) { b.set_visible(on); },
        [](GxButtonPlus& b, bool on) { b.set_active(on); },
        [](GxButtonPlus& b, bool on) { b.set_exists(on); },
    };
    for (Op op : ops) {
        over();
        frame();
        mouseButton(SDL_BUTTON_LEFT, true);
        frame();
        // Each round must start from a real press, which also shows that switching the property
        // back on makes the button pressable again.
        ASSERT_EQ(button->status(), GxButtonPlus::PRESSED);
        op(*button, false);
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
        op(*button, true);
        away();
        frame();
    }
    EXPECT_EQ(log.find('C'), std::string::npos);
}

TEST_F(GxButtonPlusTest, GradientLooksAreSharedByKeyWhateverTheBorder) {
    // The key holds width x height, then each colour as its RGB integer, an underscore and its
    // alpha, each followed by ", ". So 0xFF008000 gives 32768_255.
    const std::string key = GxButtonPlus::gradientKey(80, 20, {0xFF008000, 0xFF00FF00});
    EXPECT_EQ(key, "Gradient: 80 x 20, colors: [32768_255, 65280_255, ]");
    auto picture = button->buttonNormal()->get_pixels();
    EXPECT_EQ(picture, GxG::bitmap->get(key)->bitmap);
    EXPECT_EQ(picture->width(), 80);
    // The cached bitmap has a white border at its corners around a different inside. The second
    // button below asks with a red border and still gets this same bitmap, so the key does not
    // hold the border.
    EXPECT_EQ(picture->getPixel32(0, 0), 0xFFFFFFFFu);   // the border
    EXPECT_EQ(picture->getPixel32(79, 19), 0xFFFFFFFFu);
    EXPECT_NE(picture->getPixel32(40, 10), 0xFFFFFFFFu);  // the gradient inside
    EXPECT_EQ(button->x, 100);
    EXPECT_EQ(button->buttonNormal()->x, 100);  // members placed with the group
    // The label sits 3 pixels below the button's top.
    EXPECT_EQ(button->textNormal()->y, 103);

    auto other = make<GxButtonPlus>(0, 0, nullptr, std::nullopt, 80, 20);
    other->borderColor = 0xFFFF0000;
    other->updateInactiveButtonColors({0xFF008000, 0xFF00FF00});
    EXPECT_EQ(other->buttonNormal()->get_pixels(), picture);
    // Other colours make another key, 0x80000000 giving 0_128 and 0xFF0000FF giving 255_255, and
    // so another bitmap.
    other->updateInactiveButtonColors({0x80000000, 0xFF0000FF});
    EXPECT_NE(other->buttonNormal()->get_pixels(), picture);
    EXPECT_TRUE(GxG::bitmap->checkCache("Gradient: 80 x 20, colors: [0_128, 255_255, ]"));
    // This button was never added to a state, so it is destroyed by hand.
    other->destroy();
}

TEST_F(GxButtonPlusTest, LabelsAndMemberSetters) {
    // Built with defaults, it has no label, so its group holds only the two sprites, and set_text
    // still returns the text passed.
    auto plain = make<GxButtonPlus>(0, 0);
    EXPECT_EQ(plain->textNormal(), nullptr);
    EXPECT_EQ(plain->set_text("x"), "x");  // no label: nothing happens
    EXPECT_EQ(plain->textNormal(), nullptr);
    EXPECT_EQ(plain->group->length, 2);

    button->set_text("Start");
    EXPECT_EQ(button->textNormal()->get_text(), "Start");
    EXPECT_EQ(button->textHighlight()->get_text(), "Start");

    // Setting a member to none leaves the old sprite in the group, drawn.
    Ref<GxExtendedSprite> old = plain->buttonNormal();
    plain->set_buttonNormal(nullptr);
    EXPECT_EQ(plain->buttonNormal(), nullptr);
    EXPECT_EQ(plain->group->members[0], old);
    EXPECT_TRUE(old->exists());

    // A new member takes the old one's slot; the old one is destroyed.
    Ref<GxExtendedSprite> before = button->buttonHighlight();
    auto fresh = make<GxExtendedSprite>();
    button->set_buttonHighlight(fresh);
    EXPECT_EQ(button->group->members[1], fresh);
    EXPECT_FALSE(before->exists());
    // The button is NORMAL, so the new highlight sprite stays hidden.
    EXPECT_FALSE(fresh->visible());  // not the look of the current state
    // The member already set stays alive and in use.
    button->set_buttonNormal(button->buttonNormal());
    EXPECT_TRUE(button->buttonNormal()->exists());
    plain->destroy();
}

TEST_F(GxButtonPlusTest, WithoutCamerasItStaysNormalAndDestroyDropsEverything) {
    // With an empty camera list on the normal sprite, the hover is not seen: the button stays
    // NORMAL and no enter is logged.
    button->buttonNormal()->set_cameras(std::make_shared<GxCameraList>());
    over();
    frame();
    EXPECT_EQ(button->status(), GxButtonPlus::NORMAL);
    EXPECT_EQ(log, "");

    auto normal = button->buttonNormal();
    // destroy empties the sprite and label slots, destroys the old normal sprite and drops the
    // click callback, so a release afterwards logs nothing.
    button->destroy();
    EXPECT_EQ(button->buttonNormal(), nullptr);
    EXPECT_EQ(button->textHighlight(), nullptr);
    EXPECT_FALSE(normal->exists());
    EXPECT_EQ(button->onClickCallback, nullptr);
    mouseButton(SDL_BUTTON_LEFT, false);  // the release listener is gone
    frame();
    EXPECT_EQ(log, "");
}

TEST_F(GxButtonPlusTest, LooksOfBothStates) {
    // The cursor is hidden so it stays out of the picture.
    GxG::mouse->set_visible(false);
    auto blue = make<GxButtonPlus>(100, 140, nullptr, std::string("Options"), 80, 20);
    blue->borderColor = 0xFFA0C0FF;
    blue->updateInactiveButtonColors({0xFF203060, 0xFF5080E0});
    harness->state()->add(blue);
    over();  // the first button lights up
    frame(2);
    testsupport::SoftwareCanvas canvas(200, 180, 0xFF000000);
    canvas.draw(*harness->game);
    auto shot = canvas.readBack();
    // The crop covers x 90 .. 190 and y 95 .. 165. That holds both buttons: the hovered one at y
    // 100 .. 120 and the blue one at y 140 .. 160.
    auto crop = std::make_shared<platform::BitmapData>(100, 70, true, 0);
    crop->copyPixels(*shot, platform::Rectangle(90, 95, 100, 70), platform::Point(0, 0));
    testsupport::expectMatchesGolden(*crop, "button_plus");
}
