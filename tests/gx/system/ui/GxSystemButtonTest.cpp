/*
 * Tests GxSystemButton by sending synthetic mouse events straight to the button's dispatchEvent. A
 * click needs an earlier press and a release while enabled; a press made before disabling still
 * counts. Hover and toggle state set alpha, and an icon given or changed becomes the button's only
 * child.
 */
#include <gtest/gtest.h>

#include "gx/system/ui/GxPointerRouter.h"
#include "gx/system/ui/GxSystemButton.h"
#include "platform/events/MouseEvent.h"

using namespace gx;

namespace {
void send(GxSystemButton& b, const std::string& type) {
    platform::MouseEvent e(type);
    b.dispatchEvent(e);
}
} // namespace

TEST(GxSystemButton, ClicksNeedAPressFirstAndAnEnabledRelease) {
    int clicks = 0;
    // The callback counts clicks; the bitmap is the icon.
    auto b = make<GxSystemButton>(std::make_shared<platform::BitmapData>(4, 4), [&] { ++clicks; });
    send(*b, platform::MouseEvent::MOUSE_UP);  // a release without a press
    EXPECT_EQ(clicks, 0);
    send(*b, platform::MouseEvent::MOUSE_DOWN);  // pressed, then released elsewhere: nothing arrives
    send(*b, platform::MouseEvent::MOUSE_UP);    // the next release over it clicks
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->toggled());  // flips outside toggle mode too
    EXPECT_EQ(b->alpha, 1);

    // A release while disabled does not click and does not clear the earlier press, as the next
    // release shows.
    b->enabled = false;
    send(*b, platform::MouseEvent::MOUSE_DOWN);
    send(*b, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->toggled());
    b->enabled = true;
    send(*b, platform::MouseEvent::MOUSE_UP);  // still pressed from before
    EXPECT_EQ(clicks, 2);

    // After destroy, presses and releases no longer click.
    b->destroy();
    send(*b, platform::MouseEvent::MOUSE_DOWN);
    send(*b, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 2);
}

TEST(GxSystemButton, HoverAndToggleSetTransparency) {
    // No icon means no children; the third argument turns toggle mode on.
    auto b = make<GxSystemButton>(nullptr, nullptr, true);
    EXPECT_EQ(b->numChildren(), 0);
    b->alpha = 0.8;
    send(*b, GxPointerRouter::MOUSE_OVER);
    // Hover lowers alpha from 0.8 to 0.6, and leaving restores the value set before.
    EXPECT_DOUBLE_EQ(b->alpha, 0.6);
    send(*b, GxPointerRouter::MOUSE_OUT);
    EXPECT_DOUBLE_EQ(b->alpha, 0.8);

    send(*b, GxPointerRouter::MOUSE_OVER);
    send(*b, platform::MouseEvent::MOUSE_DOWN);
    send(*b, platform::MouseEvent::MOUSE_UP);
    EXPECT_TRUE(b->toggled());
    // Toggled and hovered gives 0.3, toggled alone gives 0.5, and untoggled without hover gives 1.
    EXPECT_DOUBLE_EQ(b->alpha, 0.3);
    send(*b, GxPointerRouter::MOUSE_OUT);
    EXPECT_DOUBLE_EQ(b->alpha, 0.5);
    send(*b, platform::MouseEvent::MOUSE_DOWN);
    send(*b, platform::MouseEvent::MOUSE_UP);
    EXPECT_FALSE(b->toggled());
    EXPECT_DOUBLE_EQ(b->alpha, 1);

    b->changeIcon(std::make_shared<platform::BitmapData>(3, 3));
    ASSERT_EQ(b->numChildren(), 1);
    EXPECT_EQ(b->getChildAt(0), b->icon());
}
