/*
 * Checks the yes/no dialog widget and the sub-state that wraps it. The tests cover where a box of
 * a given size lands on the 640×480 screen and what its border looks like, and how an odd size is
 * rounded. They also check that the widget hides itself before its answer callback runs and can be
 * shown again, and that the sub-state answers once, calls its close callback and removes itself.
 * openDialog opens a 400×200 dialog as a sub-state whose answers log Y or N and whose close logs
 * C, then runs one frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/common/ui/FlatDialog.h"
#include "game/states/sub/DialogState.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/GxSubState.h"
#include "gx/input/mouse/GxMouse.h"
#include "support/InputFixture.h"
#include "support/SoftwareCanvas.h"
#include "support/TestPictures.h"

using game::DialogState;
using game::FlatDialog;

namespace {

class DialogTest : public InputFixture {
protected:
    void SetUp() override {
        pictures.flatStrips();
        InputFixture::SetUp();
    }
    gx::Ref<DialogState> openDialog(std::string* log, const std::string& message = "やり直しますか？") {
        auto d = gx::make<DialogState>(
            400, 200, message, [log](bool yes) { *log += yes ? "Y" : "N"; }, [log] { *log += "C"; });
        harness->state()->openSubState(d);
        frame();
        return d;
    }
    testsupport::TestPictures pictures;
};

} // namespace

TEST_F(DialogTest, TheBoxOfTheWorkedExample) {
    auto d = gx::make<FlatDialog>(400, 200, "配備を完了して防衛を開始しますか？");
    ASSERT_EQ(d->length, 4);
    auto box = gx::cast<gx::GxSprite>(d->members[0]);
    auto yes = gx::cast<game::FlatButton>(d->members[2]);
    auto no = gx::cast<game::FlatButton>(d->members[3]);
    // The 400×200 box is centred at x = (640 − 400) / 2 = 120 and y = (480 − 200) / 2 = 140. The
    // message sits 50 in and 35 down, at (170, 175). Both 80×30 buttons sit at y 140 + 200 − 65 =
    // 275, yes 50 from the left edge and no at 520 − 50 − 80 = 390.
    EXPECT_EQ(box->x, 120);
    EXPECT_EQ(box->y, 140);
    EXPECT_EQ(box->frameWidth, 400);
    EXPECT_EQ(box->frameHeight, 200);
    EXPECT_EQ(d->message()->x, 170);
    EXPECT_EQ(d->message()->y, 175);
    EXPECT_EQ(d->message()->get_size(), 16);
    EXPECT_EQ(d->message()->get_alignment(), "left");
    EXPECT_EQ(d->message()->borderStyle, gx::GxText::BORDER_SHADOW);
    EXPECT_EQ(yes->button()->x, 170);
    EXPECT_EQ(yes->button()->y, 275);
    EXPECT_EQ(yes->label()->get_text(), "はい");
    EXPECT_EQ(yes->fontSize(), 21);
    EXPECT_EQ(no->button()->x, 390);
    EXPECT_EQ(no->button()->y, 275);
    EXPECT_EQ(no->label()->get_text(), "いいえ");
    EXPECT_EQ(no->button()->width, 80);
    EXPECT_EQ(no->button()->height, 30);

    // A black box inside a 3-pixel white frame.
    auto pixels = box->get_pixels();
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(2, 100), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(3, 3), 0xFF000000u);
    EXPECT_EQ(pixels->getPixel32(396, 196), 0xFF000000u);
    EXPECT_EQ(pixels->getPixel32(397, 196), 0xFFFFFFFFu);
    // The plain white picture of that size stays plain.
    auto white = gx::make<gx::GxSprite>();
    // Made after the bordered box, a plain white graphic of the same size still reads white in the
    // middle, not the box's black.
    white->makeGraphic(400, 200, 0xFFFFFFFF);
    EXPECT_EQ(white->get_pixels()->getPixel32(200, 100), 0xFFFFFFFFu);
}

TEST_F(DialogTest, AnOddWidthPutsOnlyTheButtonsOnWholePixels) {
    auto d = gx::make<FlatDialog>(401, 201, "長い質問\\nです");
    auto box = gx::cast<gx::GxSprite>(d->members[0]);
    // At 401×201 the box sits on half pixels, (119.5, 139.5), and so does the message at 169.5.
    // The buttons drop the half: 169.5 becomes 169, 119.5 + 401 − 130 = 390.5 becomes 390, and
    // 139.5 + 201 − 65 = 275.5 becomes 275.
    EXPECT_EQ(box->x, 119.5);
    EXPECT_EQ(box->y, 139.5);
    EXPECT_EQ(d->message()->x, 169.5);
    EXPECT_EQ(gx::cast<game::FlatButton>(d->members[2])->button()->x, 169);
    EXPECT_EQ(gx::cast<game::FlatButton>(d->members[3])->button()->x, 390);
    EXPECT_EQ(gx::cast<game::FlatButton>(d->members[3])->button()->y, 275);
    // No line-break conversion in the box, and no wrapping.
    EXPECT_EQ(d->message()->get_text(), "長い質問\\nです");
    EXPECT_EQ(d->message()->get_textField()->numLines(), 1);
}

TEST_F(DialogTest, FlatDialogHidesBeforeItsCallbackAndCanBeShownAgain) {
    std::string log;
    gx::Ref<FlatDialog> d;
    d = gx::make<FlatDialog>(400, 200, "first", [&](bool yes) {
        // Records h or v for the visibility seen inside the callback. A yes answer shows the
        // dialog again from within it.
        log += d->visible() ? "v" : "h";
        log += yes ? "Y" : "N";
        if (yes) d->show();
    });
    harness->state()->add(d);
    EXPECT_FALSE(d->visible());
    EXPECT_FALSE(d->active());

    click(200, 290);  // hidden: nothing reacts
    EXPECT_EQ(log, "");

    d->show();
    EXPECT_EQ(d->message()->get_text(), "first");
    click(200, 290);
    EXPECT_EQ(log, "hY");
    EXPECT_TRUE(d->visible());
    EXPECT_TRUE(d->active());

    // Showing with a message replaces the text, and a later show without one keeps it.
    d->show("second");
    d->show();
    EXPECT_EQ(d->message()->get_text(), "second");
    click(420, 290);
    EXPECT_EQ(log, "hYhN");
    EXPECT_FALSE(d->visible());

    // Escape means nothing to the widget.
    d->show();
    tap(SDLK_ESCAPE);
    EXPECT_TRUE(d->visible());
    d = nullptr;
}

TEST_F(DialogTest, DialogStateAnswersOnceThenClosesItself) {
    const struct { const char* how; int x; const char* expected; } cases[] = {
        {"yes", 200, "YC"}, {"no", 420, "NC"}, {"escape", 0, "NC"}};
    for (const auto& c : cases) {
        std::string log;
        auto d = openDialog(&log);
        EXPECT_EQ(harness->state()->subState, d) << c.how;
        // At y 290, x 200 hits the yes button (170–249) and x 420 the no button (390–469). Escape
        // answers no.
        if (c.x) click(c.x, 290);
        else tap(SDLK_ESCAPE);
        EXPECT_EQ(log, c.expected) << c.how;
        frame();
        EXPECT_EQ(harness->state()->subState, nullptr) << c.how;
        // Once the sub-state has closed, escape no longer reaches it and the log stays as it was.
        tap(SDLK_ESCAPE);
        EXPECT_EQ(log, c.expected) << c.how;
    }
}

TEST_F(DialogTest, DialogStateLayoutAndOutsideClose) {
    std::string log;
    auto d = openDialog(&log, "タイトルに戻りますか？\n\n（セーブしていないデータは失われます）");
    EXPECT_EQ(d->get_bgColor(), 0u);
    ASSERT_TRUE(d->messageText());
    EXPECT_EQ(d->messageText()->x, 170);
    EXPECT_EQ(d->messageText()->get_textField()->numLines(), 3);
    // Closing twice calls the close callback only once, and no answer is logged.
    d->close();
    d->close();
    EXPECT_EQ(log, "C");
    frame();
    EXPECT_EQ(harness->state()->subState, nullptr);
}

TEST_F(DialogTest, DialogStateRefusesAMissingAnswerCallback) {
    EXPECT_THROW(gx::make<DialogState>(400, 200, "?", nullptr), gx::Error);
}

TEST_F(DialogTest, TheBoxAsDrawn) {
    std::string log;
    openDialog(&log, "このステージをやり直しますか？");
    gx::GxG::mouse->set_visible(false);
    moveMouse(10, 10);
    frame();
    testsupport::SoftwareCanvas canvas(640, 480, 0xFF000000);
    canvas.draw(*harness->game);
    auto shot = canvas.readBack();
    EXPECT_EQ(shot->getPixel32(121, 141), 0xFFFFFFFFu);
    // (121, 141) lies in the white frame of the box at (120, 140), and (124, 144) lies past the
    // 3-pixel frame in the black inside. (119, 141) is just outside the box, on the black stage.
    EXPECT_EQ(shot->getPixel32(124, 144), 0xFF000000u);
    EXPECT_EQ(shot->getPixel32(119, 141), 0xFF000000u);
    // Some white caption pixels inside the "はい" button.
    int lit = 0;
    for (int y = 275; y < 305; ++y)
        for (int x = 170; x < 250; ++x) lit += (shot->getPixel32(x, y) & 0xFF) > 0xC0;
    EXPECT_GT(lit, 20);
}
