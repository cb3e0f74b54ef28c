/*
 * Exercises the debugger overlay over a test game. Toggle keys, sent as stage key-down events,
 * show and hide it unless toggleEnabled is off or the console holds focus, and a focused console
 * turns the game's keys off until the overlay hides. Each layout puts the log and watch windows at
 * fixed places on a 640 x 480 stage, and a stage resize lays them out again. A scene test logs
 * styled lines, watches and tracks a sprite, and compares the drawn result with a stored image.
 * The input fixture feeds real mouse events and records what the game's mouse reports, showing
 * that a press begun on the overlay never reaches the game.
 */
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/debug/GxDebugger.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/ui/GxPointerRouter.h"
#include "gx/system/frontEnds/ConsoleFrontEnd.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "gx/system/frontEnds/WatchFrontEnd.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "support/GameHarness.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "support/TempSaveDir.h"

using namespace gx;

namespace {
// Looks up the key code by name in GxG::keys and dispatches a key-down on the stage, where the
// debugger's toggle handling receives it.
void pressKey(const std::string& name) {
    platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, 0, GxG::keys->getKeyCode(name));
    platform::Lib::stage()->dispatchEvent(e);
}

// Six 24 x 24 sprites 48 pixels apart, on alternating rows at y 120 and 150, with one colour byte
// set from the index; the first, at x 20, is kept as hero.
struct DebugScene : GxState {
protected:
    GX_MADE_BY_MAKE;
    DebugScene() = default;

public:
    Ref<GxSprite> hero;
    void create() override {
        GxState::create();
        set_bgColor(0xFF203040);
        for (int i = 0; i < 6; ++i) {
            auto s = make<GxSprite>(20 + i * 48, 120 + (i % 2) * 30);
            s->makeGraphic(24, 24, 0xFF000000u | (0x30u * (i + 1) << 16) | 0x80A0u);
            add(s);
            if (i == 0) hero = s;
        }
    }
};
} // namespace

TEST(GxDebugger, ToggleKeysOpenAndCloseTheOverlay) {
    testsupport::TempSaveDir dir;
    test::GameHarness h;
    // A new harness starts with the overlay hidden.
    EXPECT_FALSE(GxG::debugger->visible());
    pressKey("GRAVEACCENT");
    ASSERT_TRUE(GxG::debugger->visible());
    auto overlay = GxG::debugger->overlay();
    ASSERT_TRUE(overlay);
    auto stage = platform::Lib::stage();
    EXPECT_EQ(stage->getChildIndex(overlay), stage->numChildren() - 1);  // above the game
    EXPECT_TRUE(overlay->visible);
    // Backslash is a toggle key too, so it hides what the grave accent showed, and hiding also
    // clears the overlay's own visible flag. "A" toggles nothing.
    pressKey("BACKSLASH");
    EXPECT_FALSE(GxG::debugger->visible());
    EXPECT_FALSE(overlay->visible);
    pressKey("A");
    EXPECT_FALSE(GxG::debugger->visible());
    GxG::debugger->toggleEnabled = false;  // as a shipped game has it
    // With toggling off, the toggle key does nothing.
    pressKey("GRAVEACCENT");
    EXPECT_FALSE(GxG::debugger->visible());

    // While the console has the keyboard, the keys type instead, and the
    // game's keys are off.
    GxG::debugger->set_visible(true);
    // Giving the console focus turns off the game's keys.
    overlay->console->setFocus(true);
    EXPECT_FALSE(GxG::keys->enabled);
    // While the console holds focus the toggle key does not hide the overlay.
    pressKey("GRAVEACCENT");
    EXPECT_TRUE(GxG::debugger->visible());
    // Hiding the overlay takes focus from the console and turns the game's keys back on.
    GxG::debugger->set_visible(false);
    EXPECT_FALSE(overlay->console->hasFocus());
    EXPECT_TRUE(GxG::keys->enabled);
}

TEST(GxDebugger, LayoutsPlaceTheWindows) {
    testsupport::TempSaveDir dir;
    test::GameHarness h;
    auto overlay = GxG::debugger->overlay();
    // Expected position and window size of one window.
    struct Rect { double x, y; int w, h; };
    struct Row { DebuggerLayout layout; Rect log, watch; };
    // 640 x 480: gutter 5, bar 15, console 35 high along the bottom (y 440).
    const Row rows[] = {
        {DebuggerLayout::STANDARD, {5, 315, 313, 120}, {322, 315, 313, 120}},
        {DebuggerLayout::MICRO, {5, 375, 160, 60}, {475, 375, 160, 60}},
        {DebuggerLayout::BIG, {5, 195, 313, 240}, {322, 195, 313, 240}},
        {DebuggerLayout::TOP, {5, 20, 313, 120}, {322, 20, 313, 120}},
        {DebuggerLayout::LEFT, {5, 20, 213, 205}, {5, 230, 213, 205}},
        {DebuggerLayout::RIGHT, {422, 20, 213, 205}, {422, 230, 213, 205}},
    };
    // In the standard rows the two 313-wide windows at x 5 and 322 leave a 4-pixel gap and end at
    // 635, one gutter from the edge. The bottom layouts end at y 435, one gutter above the
    // console, and TOP starts at 20, the gutter plus the bar. The console keeps y 440 and width
    // 630, the stage less two gutters, in every layout.
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.layout));
        GxG::debugger->setLayout(r.layout);
        EXPECT_EQ(overlay->log->x, r.log.x);
        EXPECT_EQ(overlay->log->y, r.log.y);
        EXPECT_EQ(overlay->log->windowWidth(), r.log.w);
        EXPECT_EQ(overlay->log->windowHeight(), r.log.h);
        EXPECT_EQ(overlay->watch->x, r.watch.x);
        EXPECT_EQ(overlay->watch->y, r.watch.y);
        EXPECT_EQ(overlay->watch->windowWidth(), r.watch.w);
        EXPECT_EQ(overlay->watch->windowHeight(), r.watch.h);
        EXPECT_EQ(overlay->console->y, 440);
        EXPECT_EQ(overlay->console->windowWidth(), 630);
    }
    // Buttons: right-aligned from the right edge, middle ones centred.
    auto added = GxG::debugger->addButton(ButtonAlignment::LEFT, GxDebugger::glyphIcon("?"), nullptr, false, true);
    // A left-aligned button goes after the bar's caption text.
    EXPECT_GT(added->x, 60);  // after the caption
    EXPECT_LT(added->x, 200);
    auto right = overlay->buttons(ButtonAlignment::RIGHT);
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(right[0]->x, 640 - 5 - 8);  // the close cross is 8 wide
    // Removing the only added left button leaves that list empty.
    GxG::debugger->removeButton(added);
    EXPECT_TRUE(overlay->buttons(ButtonAlignment::LEFT).empty());
    // A new stage size lays them out again.
    platform::Lib::stage()->setSize(800, 600);
    EXPECT_EQ(overlay->console->y, 560);
}

TEST(GxDebugger, LogStylesWatchesAndTrackersOverAScene) {
    testsupport::TempSaveDir dir;
    test::GameOptions options;
    options.width = 320;
    options.height = 240;
    test::GameHarness h(classOf<DebugScene>(), options);
    // Hides the game's mouse and shows the overlay in the standard layout before the scene is
    // logged and drawn.
    GxG::mouse->set_visible(false);
    GxG::debugger->set_visible(true);
    GxG::debugger->setLayout(DebuggerLayout::STANDARD);
    auto overlay = GxG::debugger->overlay();
    GxG::log->advanced({"level loaded"}, LogStyle::NORMAL);
    GxG::log->advanced({"low memory"}, LogStyle::WARNING);
    GxG::log->advanced({"missing picture"}, LogStyle::ERROR);
    GxG::console->processCommand("help set");
    ASSERT_EQ(overlay->log->lines().size(), 5u);
    // A style's prefix is put before the logged text.
    EXPECT_EQ(overlay->log->lines()[1].text, "[WARNING] low memory");
    EXPECT_EQ(overlay->log->lines()[3].text, "> help set");  // the console prefix as markup shows it
    EXPECT_EQ(overlay->log->lines()[3].style, LogStyle::CONSOLE);

    auto hero = h.stateAs<DebugScene>()->hero;
    // The watch shows its entries in the order they were added, one "label: value" per line; track
    // opens a tracker window for the hero.
    GxG::watch->add(hero, "x", "hero.x");
    GxG::watch->addQuick("wave", Dynamic(3));
    auto tracker = GxG::debugger->track(hero, "hero");
    ASSERT_TRUE(tracker);
    h.frames(2);
    EXPECT_EQ(overlay->watch->contents(), "hero.x: 20\nwave: 3");
    // A changed field shows in the watch and the tracker after one more frame.
    hero->x = 44;
    h.frames(1);
    EXPECT_EQ(overlay->watch->contents(), "hero.x: 44\nwave: 3");
    EXPECT_NE(tracker->contents().find("x: 44"), std::string::npos);

    // Draws the game and then the overlay onto a black 320 x 240 software canvas and compares the
    // picture with a stored image.
    testsupport::SoftwareCanvas canvas(320, 240, 0xFF000000);
    canvas.draw(*h.game);
    canvas.draw(*overlay);
    testsupport::expectMatchesGolden(*canvas.readBack(), "debugger_overlay", 24);
}

namespace {
// The overlay shown over a game fed with real SDL mouse events.
class DebuggerInput : public InputFixture {
protected:
    // Shows the overlay in the standard layout and, after each step, appends "P" or "R" when the
    // game's mouse reports a press or release, so the test can read what reached the game.
    void SetUp() override {
        InputFixture::SetUp();
        GxG::debugger->set_visible(true);
        GxG::debugger->setLayout(DebuggerLayout::STANDARD);
        overlay = GxG::debugger->overlay();
        // What the game's mouse saw, step by step.
        onStep = [this] {
            if (GxG::mouse->get_justPressed()) seen += "P";
            if (GxG::mouse->get_justReleased()) seen += "R";
        };
    }
    void TearDown() override {
        // Drops the fixture's overlay reference before the base fixture tears down.
        overlay = nullptr;
        InputFixture::TearDown();
    }
    // Moves, sets the button, then runs one frame so the game's mouse is updated before the next
    // step.
    void press(int x, int y) {
        moveMouse(x, y);
        mouseButton(SDL_BUTTON_LEFT, true);
        frame();
    }
    void release(int x, int y) {
        moveMouse(x, y);
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }
    bool onOverlay(int x, int y) const { return GxPointerRouter::hitTest(overlay, x, y) != nullptr; }

    std::shared_ptr<GxDebugger> overlay;
    std::string seen;
};
} // namespace

TEST_F(DebuggerInput, APressOnTheOverlayNeverReachesTheGame) {
    // A point 20 pixels inside the log window, and a point that the hit test confirms is outside
    // the overlay.
    const int wx = static_cast<int>(overlay->log->x) + 20, wy = static_cast<int>(overlay->log->y) + 20;
    const int gx = 320, gy = 200;
    ASSERT_TRUE(onOverlay(wx, wy));
    ASSERT_FALSE(onOverlay(gx, gy));

    // On a window: the game sees neither the press nor its release, wherever
    // the release comes.
    press(wx, wy);
    release(wx, wy);
    press(wx, wy);
    release(gx, gy);
    EXPECT_EQ(seen, "");
    // On the game, released over a window: the game sees both.
    press(gx, gy);
    release(wx, wy);
    EXPECT_EQ(seen, "PR");

    // A click on the bar's close button hides the overlay and nothing else.
    seen.clear();
    // The first right-aligned button, the close cross that the layout puts at the right edge.
    auto close = overlay->buttons(ButtonAlignment::RIGHT).front();
    const int cx = static_cast<int>(close->x) + 5, cy = static_cast<int>(close->y) + 5;
    ASSERT_TRUE(onOverlay(cx, cy));
    press(cx, cy);
    release(cx, cy);
    EXPECT_FALSE(GxG::debugger->visible());
    EXPECT_EQ(seen, "");
    // Hidden, the overlay takes nothing.
    press(wx, wy);
    release(wx, wy);
    EXPECT_EQ(seen, "PR");
}
