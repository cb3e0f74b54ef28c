// Every presentation piece put on screen from script lines, the way the
// interpreter hands them over.
#include <gtest/gtest.h>

#include "game/Reg.h"
#include "game/novel/NovelScript.h"
#include "game/novel/system/Animations.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/TextWindow.h"
#include "game/novel/StoryFixture.h"
#include "gx/util/GxPoint.h"

using game::NovelScript;

namespace {

// Splits at every comma and keeps empty fields: "move,300,60" gives three items, "" gives one
// empty item, and "a,,b" gives "a", "" and "b".
std::vector<std::string> splitArgs(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(',', start);
        out.push_back(s.substr(start, p == std::string::npos ? p : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// Puts the background, characters, choice list and text window on stage in that order, the way the
// interpreter would.
class ScriptDrivenTest : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Level 7 types one character per 0.016-second step, so typing keeps pace with the step
        // counts in the test.
        game::Reg::messageSpeedLevel = 7;
        bg = onStage(gx::make<game::Background>());
        chars = onStage(gx::make<game::Characters>());
        // The choice callback only records the chosen id so the test can read it.
        links = onStage(gx::make<game::LinkList>([this](const std::string& id) { chosen = id; }));
        window = onStage(gx::make<game::TextWindow>(game::TextWindow::Buttons{}));
    }

    // Runs one command as the interpreter will; answers whether it waits.
    bool run(const game::NovelCommand& c) {
        const std::string& t = c.type();
        // A key the record lacks reads as an empty string here, instead of stopping the test.
        auto s = [&](const char* key) { return c.getOr(key, ""); };
        if (t == "bg-color") bg->changeColor(static_cast<uint32_t>(NovelScript::toInt(s("color"))));
        else if (t == "bg-image") bg->changeImage(s("image"), NovelScript::toFloat(s("duration")));
        else if (t == "fade-in") bg->fadeIn(NovelScript::toFloat(s("duration")));
        else if (t == "fade-out") bg->fadeOut(NovelScript::toFloat(s("duration")));
        else if (t == "image")
            chars->setImage(s("id"), s("image"), NovelScript::toInt(s("x")), NovelScript::toInt(s("y")),
                            NovelScript::toFloat(s("scale")));
        else if (t == "anime") {
            // The animation's own arguments come from the record's "args" key, and the factory for
            // that name builds the animation for that character.
            auto args = splitArgs(s("args"));
            chars->setAnimation(s("id"), (*game::Animations::get(s("anime")))(args, s("id"), chars));
        } else if (t == "image-exit") chars->exitChara(s("id"));
        else if (t == "image-exit-all") chars->exitChara();
        else if (t == "ctext" || t == "text") window->setText(s("text"), s("name"));
        else if (t == "etext") window->addText(s("text"));
        else if (t == "link") {
            // A choice halts the run like wait does, until the player picks.
            links->setLinks(game::LinkList::parseLinks(s("links")));
            return true;
        } else if (t == "wait") return true;
        // Every other type, including any this helper does not list, runs on without waiting.
        return false;
    }
    // Runs commands until one waits or the scenario ends.
    void advance() {
        // Finishes any running fade, animation or typing first, so each batch starts from a
        // settled scene.
        bg->cancel();
        chars->cancel();
        window->cancel();
        // `next()` gives null when the scenario is done, which ends the loop.
        while (auto c = script->next())
            if (run(*c)) return;
    }

    // Each test sets the scenario before its first `advance()`.
    std::unique_ptr<NovelScript> script;
    gx::Ref<game::Background> bg;
    gx::Ref<game::Characters> chars;
    gx::Ref<game::LinkList> links;
    gx::Ref<game::TextWindow> window;
    std::string chosen;
};

} // namespace

TEST_F(ScriptDrivenTest, AScenePlaysFromItsLines) {
    script = std::make_unique<NovelScript>("sc_t",
        "bg-color:0xFF101B3A\r\n"
        "bg-image:bg_a,0.16\r\n"
        "image:yuki,ch_a,100,40,1.0\r\n"
        "image:sakura,ch_b,400,40,0.5\r\n"
        "anime:yuki,jump\r\n"
        "ctext:ユキ,雪だよ！\\nほら。\r\n"
        "wait:\r\n"
        "etext:……冷たい。\r\n"
        "anime:sakura,move,300,60,0.32\r\n"
        "wait:\r\n"
        "link:1,行く,2,行かない\r\n"
        "image-exit:yuki\r\n"
        "text:ふたりは歩き出した。\r\n"
        "fade-out:\r\n"
        "wait:\r\n"
        "image-exit-all:\r\n");
    // Runs the lines up to the first wait: colour, picture fade, two characters, the jump and the
    // spoken text.
    advance();
    // The colour read back has no alpha byte, though the line gave 0xFF101B3A.
    EXPECT_EQ(bg->color(), 0x101B3Au);
    EXPECT_FALSE(bg->isFinished());
    EXPECT_EQ(window->nameLabel()->get_text(), "ユキ\n");
    EXPECT_EQ(chars->find("sakura")->sprite->scale->x, 0.5);
    // Ten steps cover the 0.16-second picture fade.
    steps(10);
    EXPECT_TRUE(bg->isFinished());
    EXPECT_EQ(bg->current()->alpha, 1);
    EXPECT_FALSE(chars->isFinished());  // the jump began with the fade-in's end
    steps(5);
    // Five steps into the jump Yuki is 70 above her line y of 40; after 20 more she is back at 40.
    EXPECT_EQ(chars->find("yuki")->sprite->y, -30);
    steps(20);
    EXPECT_TRUE(chars->isFinished());
    EXPECT_EQ(chars->find("yuki")->sprite->y, 40);
    EXPECT_TRUE(window->isFinished());
    // The script's "\n" became a break plus an ideographic space, and level 7 has typed all of it.
    EXPECT_EQ(window->textLabel()->get_text(), "\n雪だよ！\n\xE3\x80\x80ほら。");

    // Cancel completes nothing new here; the appended text and Sakura's 0.32-second move both
    // start.
    advance();
    EXPECT_FALSE(window->isFinished());
    EXPECT_FALSE(chars->isFinished());
    steps(20);
    EXPECT_EQ(window->textLabel()->get_text(), "\n雪だよ！\n\xE3\x80\x80ほら。……冷たい。");
    // Twenty steps make 0.32 seconds, and the move ends at its x of 300.
    EXPECT_EQ(chars->find("sakura")->sprite->x, 300);

    advance();  // stops at the choice
    ASSERT_EQ(links->buttons().size(), 2u);
    EXPECT_EQ(links->buttons()[0]->button()->y, 146);
    // Clicking a choice passes its id to the callback given to the list.
    links->onClick("2");
    EXPECT_EQ(chosen, "2");

    // Runs image-exit, the unnamed text and the fade-out, then stops at the last wait.
    advance();
    EXPECT_EQ(chars->find("yuki"), nullptr);
    EXPECT_EQ(window->nameLabel()->get_text(), "\n");
    // Thirty steps are enough for the fade-out with no duration given to reach alpha 0.
    steps(30);
    EXPECT_EQ(bg->current()->alpha, 0);
    advance();
    EXPECT_TRUE(chars->ids().empty());
    EXPECT_FALSE(script->hasNext());
}
