/*
 * Tests debug windows inside a game harness with a temporary save folder. Numbered windows take
 * ids from the shared counter WINDOW_AMOUNT and keep their visibility in the save's
 * "windowSettings" array, which starts with 10 entries and grows when a higher id is written; a
 * window made with a close button takes no id of its own. Sizes clamp to a minimum and to optional
 * bounds, windows are dragged by the header and resized by the lower-right handle through the
 * pointer router, and a watch window lists labelled values that read "(gone)" when their field or
 * object is missing.
 */
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/system/debug/Tracker.h"
#include "gx/system/debug/Watch.h"
#include "gx/system/debug/Window.h"
#include "gx/system/ui/GxPointerRouter.h"
#include "gx/util/GxSave.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/app/Lib.h"
#include "support/GameHarness.h"
#include "support/TempSaveDir.h"

using namespace gx;

namespace {
struct WindowTest : ::testing::Test {
    testsupport::TempSaveDir dir;
    test::GameHarness h;
    // The stored visibility array, one entry per window id.
    Dynamic stored() { return GxG::save->data.get("windowSettings"); }
};

// Dispatches a mouse event at stage coordinates.
void mouse(const std::string& type, double x, double y) {
    platform::MouseEvent e(type, x, y);
    platform::Lib::stage()->dispatchEvent(e);
}
} // namespace

TEST_F(WindowTest, NumberedWindowsKeepTheirVisibility) {
    auto first = make<Window>("first");
    EXPECT_EQ(first->id(), 0);
    EXPECT_EQ(first->windowWidth(), 0);
    EXPECT_EQ(first->windowHeight(), 0);
    // A plain window starts 0 x 0 with no close button and visible, from the stored entry for id
    // 0.
    EXPECT_FALSE(first->closeButton());
    EXPECT_TRUE(first->visible);
    ASSERT_TRUE(stored().isArray());
    EXPECT_EQ(stored().size(), 10u);

    // With a close button the counter does not advance: this window also reports id 0 and the
    // count stays 1.
    auto closable = make<Window>("c", nullptr, 100, 50, false, std::nullopt, true);
    EXPECT_EQ(closable->id(), 0);
    EXPECT_TRUE(closable->closeButton());
    EXPECT_EQ(Window::WINDOW_AMOUNT, 1);

    std::vector<Ref<Window>> more;
    for (int i = 1; i <= 10; ++i) more.push_back(make<Tracker>("t"));  // trackers are numbered windows too
    // The ten trackers take ids 1 to 10.
    EXPECT_EQ(more.back()->id(), 10);
    EXPECT_FALSE(more.back()->visible);  // no stored entry for id 10
    EXPECT_TRUE(more.front()->visible);

    // setVisible writes at the window's id; id 10 lies past the ten stored entries, so the array
    // grows to 11.
    first->setVisible(false);
    EXPECT_FALSE(stored().at(0).asBool());
    more.back()->setVisible(true);
    EXPECT_EQ(stored().size(), 11u);
    closable->setVisible(false);  // has no entry of its own: the first window's stays
    EXPECT_FALSE(stored().at(0).asBool());
    EXPECT_TRUE(stored().at(1).asBool());

    // A new run reads the states back.
    dir.newRun();
    // A fresh save bound again reads the states back from disk, and resetting the counter gives
    // the next window id 0, which was stored hidden.
    GxG::save = std::make_shared<GxSave>();
    GxG::save->bind("gx");
    Window::WINDOW_AMOUNT = 0;
    EXPECT_FALSE(make<Window>("again")->visible);
}

TEST_F(WindowTest, SizesClampAndBoundsHoldThePosition) {
    auto w = make<Window>("w");
    // Sizes below 50 x 30 are raised to it, a negative width is taken as positive, and fractions
    // are cut: 40.9 gives 40.
    w->resize(10, 10);
    EXPECT_EQ(w->windowWidth(), 50);
    EXPECT_EQ(w->windowHeight(), 30);
    w->resize(-120, 40.9);
    EXPECT_EQ(w->windowWidth(), 120);
    EXPECT_EQ(w->windowHeight(), 40);

    // Bounds of 300 x 200 cap the size, and reposition keeps the window inside: -10 becomes 0, and
    // y 150 with a height of 200 becomes 0. At 100 x 50 the largest place is 200, 150, so 250, 190
    // is pulled back to it.
    auto b = make<Window>("b", nullptr, 0, 0, true, platform::Rectangle(0, 0, 300, 200));
    b->resize(500, 500);
    EXPECT_EQ(b->windowWidth(), 300);
    EXPECT_EQ(b->windowHeight(), 200);
    b->reposition(-10, 150);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 0);
    b->resize(100, 50);
    b->reposition(250, 190);
    EXPECT_EQ(b->x, 200);
    EXPECT_EQ(b->y, 150);
}

TEST_F(WindowTest, DraggedByTheHeaderAndResizedByTheHandle) {
    auto layer = std::make_shared<platform::Sprite>();
    platform::Lib::stage()->addChild(layer);
    GxPointerRouter router(layer);
    router.attach(platform::Lib::stage());
    auto w = make<Window>("drag", nullptr, 200, 100);
    layer->addChild(w);
    w->reposition(100, 100);
    h.frames(1);  // the window sees the stage and starts listening

    // 150, 105 is 50, 5 inside the window, on the header. Dragging keeps that grab offset, so
    // moving 30 right and 20 down puts the window at 130, 120.
    mouse(platform::MouseEvent::MOUSE_MOVE, 150, 105);
    EXPECT_TRUE(w->overHeader());
    mouse(platform::MouseEvent::MOUSE_DOWN, 150, 105);
    EXPECT_TRUE(w->dragging());
    mouse(platform::MouseEvent::MOUSE_MOVE, 180, 125);
    EXPECT_EQ(w->x, 130);
    EXPECT_EQ(w->y, 120);
    // Releasing anywhere ends the drag, and later moves leave the window where it is.
    mouse(platform::MouseEvent::MOUSE_UP, 500, 400);  // anywhere on the stage
    EXPECT_FALSE(w->dragging());
    mouse(platform::MouseEvent::MOUSE_MOVE, 190, 135);
    EXPECT_EQ(w->x, 130);

    // The handle: lower-right 10 x 10 of the window.
    mouse(platform::MouseEvent::MOUSE_MOVE, 130 + 196, 120 + 97);
    EXPECT_TRUE(w->overHandle());
    EXPECT_FALSE(w->overHeader());
    mouse(platform::MouseEvent::MOUSE_DOWN, 130 + 196, 120 + 97);
    EXPECT_TRUE(w->resizing());
    // Moving 20 right and 10 down from the grab point grows 200 x 100 to 220 x 110.
    mouse(platform::MouseEvent::MOUSE_MOVE, 130 + 216, 120 + 107);
    EXPECT_EQ(w->windowWidth(), 220);
    EXPECT_EQ(w->windowHeight(), 110);
    mouse(platform::MouseEvent::MOUSE_UP, 0, 0);

    // Once the layer is hidden, hovering sets neither the header nor the handle flag.
    layer->visible = false;
    mouse(platform::MouseEvent::MOUSE_MOVE, 150, 125);
    EXPECT_FALSE(w->overHeader());
    EXPECT_FALSE(w->overHandle());
}

TEST_F(WindowTest, CloseButtonClosesThroughThePointer) {
    auto layer = std::make_shared<platform::Sprite>();
    platform::Lib::stage()->addChild(layer);
    GxPointerRouter router(layer);
    router.attach(platform::Lib::stage());
    bool closed = false;
    auto w = make<Window>("closable", nullptr, 120, 60, false, std::nullopt, true);
    w->onClose = [&] { closed = true; };
    layer->addChild(w);
    h.frames(1);
    // The close button sits 8 + 3 pixels in from the right edge: x 109 on a 120-wide window.
    auto button = w->closeButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->x, 120 - 8 - 3);
    const double bx = button->x + 4, by = button->y + 4;
    mouse(platform::MouseEvent::MOUSE_MOVE, bx, by);
    EXPECT_DOUBLE_EQ(button->alpha, 0.6);  // 0.8 dimmed while over it
    mouse(platform::MouseEvent::MOUSE_DOWN, bx, by);
    // A full press and release calls onClose and removes the close button.
    mouse(platform::MouseEvent::MOUSE_UP, bx, by);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(w->closeButton());
    mouse(platform::MouseEvent::MOUSE_MOVE, 300, 300);  // the destroyed window stays harmless
}

TEST_F(WindowTest, WatchesFollowValuesAndSurviveVanishedFields) {
    // The label defaults to the field name, and a field the sprite lacks shows "(gone)".
    auto watch = make<Watch>("watch", nullptr, 200, 100);
    auto sprite = make<GxSprite>(3, 4);
    watch->add(sprite, "x");
    watch->add(sprite, "y", "height above");
    watch->add(sprite, "noSuchField");
    watch->addQuick("level", Dynamic(2));
    EXPECT_EQ(watch->contents(), "x: 3\nheight above: 4\nnoSuchField: (gone)\nlevel: 2");
    // Numbers show at most three decimals, rounded: 1.23456 reads 1.235. addQuick with an existing
    // name replaces the value and keeps its place.
    sprite->x = 1.23456;
    watch->addQuick("level", Dynamic("boss"));
    watch->update();
    EXPECT_EQ(watch->contents(), "x: 1.235\nheight above: 4\nnoSuchField: (gone)\nlevel: boss");
    // Once the sprite is freed, every entry on it reads "(gone)", so the watch does not keep it
    // alive.
    sprite.reset();  // the object goes away
    watch->update();
    EXPECT_EQ(watch->contents(), "x: (gone)\nheight above: (gone)\nnoSuchField: (gone)\nlevel: boss");
    // Removing the quick entry leaves the three field entries.
    watch->removeQuick("level");
    EXPECT_EQ(watch->entryCount(), 3u);
}
