/*
 * Checks the story text window and its small variant against a headless game driven by
 * InputFixture's frame and click helpers. The fixture puts the window's embedded pictures in place
 * before the harness starts, then adds one TextWindow whose three button callbacks record their
 * names in `opened`. Tests run the typewriter at set speed levels, with each `frame(n)` one
 * 0.016-second step. They check what the text label shows after each step, and when the page
 * reports finished and the arrow appears. Other tests cover cancel, addText, save/restore, UTF-8
 * splitting and button clicks.
 */
#include <gtest/gtest.h>

#include "game/Reg.h"
#include "game/novel/NovelScript.h"
#include "game/novel/system/MiniTextWindow.h"
#include "game/novel/system/TextWindow.h"
#include "gx/GxG.h"
#include "gx/util/GxPoint.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/TestPictures.h"

using game::MiniTextWindow;
using game::Reg;
using game::TextWindow;
using game::TypingWindow;

namespace {

// Each test starts with the message speed at level 7, where a character takes one step.
class TextWindowTest : public InputFixture {
protected:
    void SetUp() override {
        pictures.solid("textwindow", 640, 130, 0xE0102040);
        pictures.solid("arrow", 24, 24, 0xFFFFD040);
        pictures.solid("btn_save", 204, 24, 0xFF304080);
        pictures.solid("btn_load", 204, 24, 0xFF304080);
        pictures.solid("btn_options", 294, 24, 0xFF304080);
        pictures.solid("btn_skip", 204, 24, 0xFF304080);
        Reg::messageSpeedLevel = 7;
        InputFixture::SetUp();
        // The callbacks only push a name, so a test can check both which buttons fired and in what
        // order.
        window = gx::make<TextWindow>(TextWindow::Buttons{[this] { opened.push_back("save"); },
                                                          [this] { opened.push_back("load"); },
                                                          [this] { opened.push_back("options"); }});
        harness->state()->add(window);
    }
    void TearDown() override {
        InputFixture::TearDown();
    }
    // Counts whole steps until their sum reaches the length, so any part of a step counts as a
    // full one: 0.001 and 0.016 both give one step.
    static int stepsFor(double seconds) {
        double t = 0;
        int n = 0;
        while (t < seconds) t += 0.016, ++n;
        return n;
    }
    // The label puts the name line's break before the page, so a page always reads "\n" plus the
    // typed text.
    std::string shown() const { return window->textLabel()->get_text(); }

    testsupport::FreshGameGlobals fresh;
    testsupport::TestPictures pictures;
    gx::Ref<TextWindow> window;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(TextWindowTest, MembersAndStartState) {
    EXPECT_EQ(window->windowPicture()->y, 350);
    EXPECT_EQ(window->nameLabel()->x, 80);
    EXPECT_EQ(window->textLabel()->x, 130);
    EXPECT_EQ(window->textLabel()->y, 375);
    EXPECT_EQ(window->saveButton()->x, 400);
    EXPECT_EQ(window->loadButton()->x, 470);
    EXPECT_EQ(window->optionsButton()->x, 540);
    EXPECT_EQ(window->optionsButton()->frameWidth, 98);
    EXPECT_EQ(window->arrow()->x, 580);
    EXPECT_EQ(window->arrow()->y, 445);
    EXPECT_FALSE(window->arrow()->visible());
    EXPECT_TRUE(window->isFinished());
    // The text stays fixed on screen while the window picture follows the camera, so the two are
    // set apart here.
    EXPECT_EQ(window->textLabel()->scrollFactor->x, 0);
    EXPECT_EQ(window->windowPicture()->scrollFactor->x, 1);
    EXPECT_EQ(window->textLabel()->get_size(), 17);
    EXPECT_EQ(window->textLabel()->borderStyle, gx::GxText::BORDER_SHADOW);

    // Every drawable member of the mini window must stay fixed on screen too.
    auto mini = gx::make<MiniTextWindow>([] {});
    for (const auto& m : mini->members)
        if (auto o = std::dynamic_pointer_cast<gx::GxObject>(m)) {
            EXPECT_EQ(o->scrollFactor->x, 0);
        }
    EXPECT_EQ(mini->skipButton()->x, 540);
}

// Each character must appear on exactly the step its interval ends, never one step early.
TEST_F(TextWindowTest, TypesOneCharacterPerIntervalAtEachSpeed) {
    const struct {
        int level;
        double seconds;
    } speeds[] = {{1, 0.096}, {4, 0.048}, {7, 0.016}, {9, 0.001}};
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.level);
        Reg::messageSpeedLevel = s.level;
        ASSERT_EQ(Reg::getMessageSpeed(), s.seconds);
        window->setText("雪だ!", std::string("ユキ"));
        EXPECT_EQ(window->nameLabel()->get_text(), "ユキ\n");
        EXPECT_EQ(shown(), "\n");
        EXPECT_FALSE(window->isFinished());
        const int per = stepsFor(s.seconds);
        const char* expected[] = {"\n雪", "\n雪だ", "\n雪だ!"};
        for (const char* e : expected) {
            // At level 9 one interval is one step, so this is zero frames and the check compares
            // the text before the next character.
            frame(per - 1);
            EXPECT_NE(shown(), e);
            frame(1);
            EXPECT_EQ(shown(), e);
            EXPECT_FALSE(window->arrow()->visible());
        }
        // One more tick finds the pool empty and completes the page.
        frame(per - 1);
        EXPECT_FALSE(window->isFinished());
        frame(1);
        EXPECT_TRUE(window->isFinished());
        EXPECT_TRUE(window->arrow()->visible());
    }
}

// A new level is read only when the next character is scheduled.
TEST_F(TextWindowTest, SpeedChangeAppliesToThePageBeingTyped) {
    Reg::messageSpeedLevel = 1;
    window->setText("あいう");
    frame(stepsFor(0.096));
    EXPECT_EQ(shown(), "\nあ");
    Reg::messageSpeedLevel = 7;  // the next tick still waits the old interval
    frame(stepsFor(0.096));
    EXPECT_EQ(shown(), "\nあい");
    // At level 7 the third character now follows after a single step.
    frame(1);
    EXPECT_EQ(shown(), "\nあいう");
}

// Level 10 skips typing for both a new page and appended text, and later frames add nothing.
TEST_F(TextWindowTest, LevelTenShowsEverythingAtOnce) {
    Reg::messageSpeedLevel = 10;
    window->setText("一二三", std::string("サクラ"));
    EXPECT_TRUE(window->isFinished());
    EXPECT_EQ(shown(), "\n一二三");
    EXPECT_TRUE(window->arrow()->visible());
    window->addText("四五");
    EXPECT_TRUE(window->isFinished());
    EXPECT_EQ(shown(), "\n一二三四五");
    frame(5);
    EXPECT_EQ(shown(), "\n一二三四五");
}

// The first cancel shows the whole page and starts the arrow's blink at alpha 0.4.
TEST_F(TextWindowTest, CancelCompletesOnceAndAddTextContinues) {
    window->setText("はじめまして");
    frame(2);
    EXPECT_EQ(shown(), "\nはじ");
    window->cancel();
    EXPECT_EQ(shown(), "\nはじめまして");
    EXPECT_TRUE(window->isFinished());
    EXPECT_TRUE(window->arrow()->visible());
    EXPECT_EQ(window->arrow()->alpha, 0.4);
    // The blink tween is kept so the second cancel can be shown to leave it alone.
    auto blink = window->arrowTween();
    frame(3);
    double alpha = window->arrow()->alpha;
    EXPECT_GT(alpha, 0.4);
    window->cancel();  // changes nothing, not even the blinking
    EXPECT_EQ(window->arrowTween(), blink);
    EXPECT_EQ(window->arrow()->alpha, alpha);
    frame(10);
    EXPECT_EQ(shown(), "\nはじめまして");

    // addText while typing: the page completes first, the new text follows.
    window->setText("ゆき");
    // One step has typed "ゆ"; addText must first complete "ゆき" and then queue its own four
    // characters.
    frame(1);
    window->addText("やこんこ");
    EXPECT_EQ(shown(), "\nゆき");
    EXPECT_FALSE(window->isFinished());
    // The page was set without a name, so the name line holds only its break.
    EXPECT_EQ(window->nameLabel()->get_text(), "\n");
    frame(4);
    EXPECT_EQ(shown(), "\nゆきやこんこ");
    frame(1);
    EXPECT_TRUE(window->isFinished());

    // A new page while one is typing never types with two ticks at once.
    window->setText("あいうえお");
    frame(1);
    window->setText("かきくけこ");
    // Two steps give exactly two characters, so the first page's tick no longer types.
    frame(2);
    EXPECT_EQ(shown(), "\nかき");
}

// Even with nothing to type, finishing waits for one tick of the timer.
TEST_F(TextWindowTest, EmptyPageCompletesOneIntervalLater) {
    window->setText("", std::string("ユキ"));
    EXPECT_FALSE(window->isFinished());
    frame(1);
    EXPECT_TRUE(window->isFinished());
    EXPECT_TRUE(window->arrow()->visible());
    EXPECT_EQ(shown(), "\n");
    EXPECT_EQ(window->nameLabel()->get_text(), "ユキ\n");
}

// A literal "\n" in a script line becomes a line break followed by an ideographic space.
TEST_F(TextWindowTest, ScriptLineBreaksAndAppendedText) {
    game::NovelScript script("sc_t",
                             "ctext:ユキ,おはよう\\n今日も雪\r\n"
                             "text:一行目\\n二行目\r\n"
                             "etext:、三\r\n");
    auto ctext = script.next();
    window->setText(*ctext->get("text"), ctext->get("name"));
    // The ideographic space after the break is typed like any character.
    frame(5);
    EXPECT_EQ(shown(), "\nおはよう\n");
    frame(1);
    EXPECT_EQ(shown(), "\nおはよう\n\xE3\x80\x80");
    window->cancel();
    EXPECT_EQ(shown(), "\nおはよう\n\xE3\x80\x80今日も雪");

    auto text = script.next();
    // `text` has no name, so `get("name")` passes an empty optional and the name line is cleared.
    window->setText(*text->get("text"), text->get("name"));
    window->cancel();
    EXPECT_EQ(window->nameLabel()->get_text(), "\n");
    EXPECT_EQ(shown(), "\n一行目\n二行目");
    auto etext = script.next();
    window->addText(*etext->get("text"));
    frame(1);
    EXPECT_EQ(shown(), "\n一行目\n二行目、");
    window->cancel();
    EXPECT_EQ(shown(), "\n一行目\n二行目、三");
}

// Saving completes the page being typed, then writes the name line and the raw page text.
TEST_F(TextWindowTest, SaveAndRestoreShowTheSamePage) {
    window->setText("また明日", std::string("ユキ"));
    frame(2);
    gx::Dynamic data = gx::Dynamic::object();
    window->save(data);
    EXPECT_TRUE(window->isFinished());
    EXPECT_EQ(data.get("textwindow").get("name").toStr(""), "ユキ\n");
    EXPECT_EQ(data.get("textwindow").get("text").toStr(""), "また明日");

    window->setText("別のページ");
    window->restore(data);
    EXPECT_TRUE(window->isFinished());
    EXPECT_EQ(shown(), "\nまた明日");
    // After restore the name label holds the saved name line plus one more break.
    EXPECT_EQ(window->nameLabel()->get_text(), "ユキ\n\n");

    // Without a record only the page in progress completes.
    window->setText("つづき");
    // An empty record restores nothing and only completes the current page.
    window->restore(gx::Dynamic::object());
    EXPECT_EQ(shown(), "\nつづき");
    EXPECT_TRUE(window->isFinished());
}

// A well-formed UTF-8 sequence stays whole; a cut-short sequence at the end stays one piece, and
// each stray or invalid byte is a piece of its own.
TEST_F(TextWindowTest, SplitsAtCodePointsAndNeverPastTheEnd) {
    using V = std::vector<std::string>;
    const struct {
        std::string text;
        V want;
    } cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"é雪🎄", {"é", "雪", "🎄"}},
        {"a\n\xE3\x80\x80", {"a", "\n", "\xE3\x80\x80"}},
        {"x\xE3\x81", {"x", "\xE3\x81"}},        // cut short at the end
        {"\xF0\x9F", {"\xF0\x9F"}},
        {"\x80\xBF", {"\x80", "\xBF"}},          // stray continuation bytes
        {"\xF8z\xFFy", {"\xF8", "z", "\xFF", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TypingWindow::splitCharacters(c.text), c.want);

    // The cut-short sequence reaches the text field, which shows it replaced.
    window->setText("ab\xE3\x81");
    window->cancel();
    // Only the first three characters are compared, since the label shows the broken tail in
    // replaced form.
    EXPECT_EQ(shown().substr(0, 3), "\nab");
}

// Each click lands inside a button at y 375; the click at (300, 420) hits none, so `opened` must
// hold exactly three names.
TEST_F(TextWindowTest, ButtonsOpenTheOverlays) {
    frame();
    click(400 + 30, 375 + 12);
    click(470 + 30, 375 + 12);
    click(540 + 80, 375 + 12);
    click(300, 420);
    EXPECT_EQ(opened, (std::vector<std::string>{"save", "load", "options"}));

    int skips = 0;
    window->set_visible(false);  // hidden buttons never call back
    auto mini = gx::make<MiniTextWindow>([&] { ++skips; });
    harness->state()->add(mini);
    // The skip button of the mini window sits at x 540, where the hidden window's options button
    // also lies; only the skip fires.
    click(540 + 30, 375 + 12);
    EXPECT_EQ(skips, 1);
}
