// The interpreter on small scripts: what each command does, what waits,
// what an advance completes, read marks, the log and script faults.
#include "game/novel/system/NovelEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/common/ui/FlatLabel.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/system/Functions.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/TextWindow.h"
#include "game/common/ScreenFlow.h"
#include "game/common/ui/FlatNotice.h"
#include "game/states/SimpleNovelState.h"
#include "game/states/TitleState.h"
#include "game/states/sub/MessageLogState.h"
#include "game/states/sub/SaveState.h"
#include "game/novel/StoryFixture.h"
#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/util/GxSave.h"
#include "gx/util/GxTrace.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"
#include "support/TraceLines.h"
#include "support/Crlf.h"
#include "support/HandPulledMixer.h"

using game::NovelEngine;
using game::Reg;

namespace {

class NovelEngineTest : public InputFixture {
protected:
    void SetUp() override {
        testsupport::handPulledMixer();
        game::DefaultAssetLibrary::install({});
        auto& p = *pack.pack;
        p.picture("bg_a", 640, 480, 0xFF203060);
        p.picture("bg_b", 640, 480, 0xFF604020);
        p.picture("ch_a", 32, 64, 0xFFE0A0A0);
        p.picture("ch_b", 32, 64, 0xFFA0E0A0);
        InputFixture::SetUp();
    }
    void TearDown() override {
        InputFixture::TearDown();
        platform::SoundMixer::shared()->stopAll();
        platform::Assets::unregisterLibrary("default");
    }

    // Plays the script (LF lines, given CR LF here) as "t" on a story screen.
    void play(const std::string& script, const std::map<std::string, std::string>& others = {}) {
        pack.pack->text("t", crlf(script));
        for (const auto& [id, text] : others) pack.pack->text(id, crlf(text));
        gx::GxG::switchState(gx::make<game::SimpleNovelState>("t"));
        frame(2);
        ASSERT_TRUE(harness->stateAs<game::SimpleNovelState>());
    }
    gx::Ref<NovelEngine> engine() const { return harness->stateAs<game::SimpleNovelState>()->engine(); }
    int cursor() const { return engine()->script()->getCurrentIndex(); }
    // The page once typed out.
    std::string page() {
        frame(40);
        return engine()->textWindow()->textLabel()->get_text();
    }
    void click(int x = 100, int y = 60) {
        moveMouse(x, y);
        mouseButton(SDL_BUTTON_LEFT, true);
        frame();
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }

    testsupport::FreshGameGlobals fresh;
    storytest::PackScope pack;
    testsupport::TempSaveDir saves;
};

TEST_F(NovelEngineTest, CommandsRunInOneStepUntilOneWaits) {
    Reg::year = 3;
    play("comment line\n"
         "title:第$year話・$year年目\n"
         "bg-color:0xFF102030\n"
         "bg-image:bg_a,0.5\n"
         "image:a,ch_a,100,20,0.5\n"
         "anime:a,move,200,20,0.5\n"
         "sound:se_pi\n"
         "todo:メモ\n"
         "unknown:x\n"
         "ctext:ユキ,こんにちは\\n世界\n"
         "etext:！\n"
         "shake:0.2\n"
         "flash:\n"
         "wait:\n"
         "text:a:b,c\n"
         "wait:\n");
    EXPECT_EQ(cursor(), 13);
    EXPECT_TRUE(engine()->isWaiting());
    EXPECT_EQ(Reg::title, "第3話・3年目");
    EXPECT_EQ(engine()->background()->color(), 0x102030u);
    EXPECT_FALSE(engine()->background()->isFinished());
    ASSERT_TRUE(engine()->characters()->find("a"));
    EXPECT_TRUE(engine()->todo()->visible());
    EXPECT_EQ(engine()->textWindow()->nameLabel()->get_text(), "ユキ\n");
    ASSERT_EQ(Reg::logMessages.size(), 1u);
    EXPECT_EQ(Reg::logMessages[0], "ユキ:こんにちは\n\xE3\x80\x80世界！");
    // Every command run is marked read, the unknown one too, the wait itself included.
    for (int i = 0; i <= 13; ++i) EXPECT_TRUE(Reg::canSkip("t", i)) << i;
    EXPECT_FALSE(Reg::canSkip("t", 14));

    // The first advance completes every running effect; the second runs on.
    click();
    EXPECT_EQ(cursor(), 13);
    EXPECT_TRUE(engine()->textWindow()->isFinished());
    EXPECT_TRUE(engine()->background()->isFinished());
    EXPECT_TRUE(engine()->characters()->isFinished());
    EXPECT_EQ(engine()->characters()->find("a")->sprite->x, 200);
    click();
    EXPECT_EQ(cursor(), 15);
    EXPECT_FALSE(engine()->todo()->visible());
    EXPECT_EQ(Reg::logMessages[0], ":a:b,c");
    // Running off the end (the empty rest after the last line end is one
    // more comment) leaves it waiting, and an advance runs nothing.
    for (int i = 0; i < 4; ++i) click();
    EXPECT_EQ(cursor(), 16);
    EXPECT_EQ(engine()->script()->getLength(), 17);
    EXPECT_TRUE(engine()->error().empty());
}

TEST_F(NovelEngineTest, InputKeysAndTheButtonArea) {
    play("text:1\nwait:\ntext:2\nwait:\ntext:3\nwait:\ntext:4\nwait:\ntext:5\nwait:\n");
    frame(10);
    EXPECT_EQ(cursor(), 1);
    // The text window's buttons are not an advance; below them is.
    click(450, 380);
    frame(2);
    EXPECT_EQ(cursor(), 1);
    // That was the save button: its overlay is open and goes on Escape.
    ASSERT_TRUE(std::dynamic_pointer_cast<game::SaveState>(harness->state()->subState));
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(harness->state()->subState);
    click(450, 420);
    EXPECT_EQ(cursor(), 3);
    frame(10);
    tap(SDLK_RETURN);
    EXPECT_EQ(cursor(), 5);
    frame(10);
    tap(SDLK_z);
    EXPECT_EQ(cursor(), 7);
    frame(10);
    // Space hides the windows; nothing advances until Space shows them again.
    tap(SDLK_SPACE);
    EXPECT_FALSE(engine()->textWindow()->visible());
    tap(SDLK_RETURN);
    EXPECT_EQ(cursor(), 7);
    tap(SDLK_SPACE);
    EXPECT_TRUE(engine()->textWindow()->visible());
    wheel(-1);
    frame();
    EXPECT_EQ(cursor(), 9);
}

TEST_F(NovelEngineTest, AChoiceWaitsForItsClickAndBranches) {
    play("link:YES,はい,NO,いいえ,X\n"
         "call:UNCHICCHI1\n"
         "label:YES_UNCHI\n"
         "text:yes\n"
         "wait:\n"
         "label:NO_UNCHI\n"
         "text:no\n"
         "wait:\n");
    EXPECT_TRUE(engine()->isSelecting());
    ASSERT_EQ(engine()->linkList()->buttons().size(), 2u);  // the odd last element is ignored
    tap(SDLK_RETURN);
    key(SDLK_LCTRL, true);
    frame(5);
    key(SDLK_LCTRL, false);
    EXPECT_EQ(cursor(), 0);
    engine()->linkList()->onClick("NO");
    frame();
    EXPECT_EQ(page(), "\nno");
    EXPECT_EQ(cursor(), 7);
}

TEST_F(NovelEngineTest, SjumpLoadsTheOtherScenarioAndWritesTheReadMarks) {
    play("text:here\nsjump:u,L\n", {{"u", "text:skipped\nlabel:L\ntext:there\nwait:\n"}});
    EXPECT_EQ(engine()->script()->getCurrentScript(), "u");
    EXPECT_EQ(page(), "\nthere");
    gx::GxSave save;
    ASSERT_TRUE(save.bind("READ"));
    auto marks = save.data.get("alreadys");
    // Written by the jump itself: what was read before it.
    EXPECT_TRUE(marks.get("t#0").toBool(false));
    EXPECT_FALSE(marks.has("t#1"));
    // The sjump's own line is marked, not the line before the label, which
    // was never shown.
    EXPECT_TRUE(Reg::canSkip("t", 1));
    EXPECT_FALSE(Reg::canSkip("u", 0));
    EXPECT_TRUE(Reg::canSkip("u", 1));
}

TEST_F(NovelEngineTest, ScriptFaultsStopTheStoryWithScenarioAndLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump:NOWHERE", "NOWHERE"},
        {"sjump:sc_missing,TOP", "sc_missing"},
        {"call:noSuchFunction", "noSuchFunction"},
        {"anime:a,spin", "spin"},
        {"anime:a,move,1,2", "move"},
        {"link:only", "choice"},
        {"call:gotoStaffRoll,9", "ending number"},
    };
    for (const auto& c : cases) {
        play(std::string("text:before\nimage:a,ch_a,0,0,1\n") + c.line + "\ntext:after\nwait:\n");
        const std::string error = engine()->error();
        EXPECT_NE(error.find("\"t\" line 3"), std::string::npos) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
        EXPECT_TRUE(engine()->isShutdown());
        EXPECT_TRUE(engine()->todo()->visible());
        click();
        EXPECT_EQ(page(), "\nbefore") << c.line;
        ASSERT_EQ(Reg::logMessages.size(), 1u);
        Reg::logMessages.clear();
    }
}

// A scenario the pack cannot read any more is no fault of the script that
// jumps to it: the title says why, in place of the script-error screen,
// which stays for a label the other scenario lacks.
TEST_F(NovelEngineTest, AJumpThePackCannotReadGoesToTheTitleAMissingLabelStops) {
    pack.pack->unreadable("gone");
    const struct {
        const char* line;
        bool packFault;
    } cases[] = {{"sjump:gone,TOP", true}, {"sjump:u,NOWHERE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testsupport::TraceLines traces;
        play(std::string("text:before\nwait:\n") + c.line + "\ntext:after\nwait:\n", {{"u", "label:TOP\n"}});
        EXPECT_EQ(page(), "\nbefore");
        click();
        frame(2);
        const auto scriptErrors = std::count_if(traces.lines.begin(), traces.lines.end(), [](const std::string& l) {
            return l.find("Script error") != std::string::npos;
        });
        if (c.packFault) {
            auto title = harness->stateAs<game::TitleState>();
            ASSERT_TRUE(title);
            ASSERT_TRUE(title->notice());
            EXPECT_EQ(title->notice()->message()->get_text(), game::ScreenFlow::packChangedMessage());
            EXPECT_EQ(scriptErrors, 0);
        } else {
            ASSERT_TRUE(harness->stateAs<game::SimpleNovelState>());
            EXPECT_NE(engine()->error().find("NOWHERE"), std::string::npos) << engine()->error();
            EXPECT_TRUE(engine()->todo()->visible());
            EXPECT_EQ(scriptErrors, 1);
        }
    }
}

// An unknown command is skipped and marked as read like any other, and the
// log says so once for each line, naming scenario and line, however often
// the story passes it.
TEST_F(NovelEngineTest, UnknownCommandsAreSkippedAndLoggedOncePerLine) {
    std::vector<std::string> traces;
    auto savedTrace = gx::GxTrace::function;
    gx::GxTrace::function = [&](const std::string& line, const gx::GxTraceInfo*) { traces.push_back(line); };
    play("label:TOP\nfade-inn:1\ntext:one\nwait:\nmystery\n:odd\njump:TOP\n");
    EXPECT_EQ(page(), "\none");
    for (int pass = 0; pass < 3; ++pass) {
        click();
        frame(5);
    }
    gx::GxTrace::function = savedTrace;
    EXPECT_TRUE(engine()->error().empty()) << engine()->error();
    EXPECT_TRUE(Reg::canSkip("t", 1));
    EXPECT_TRUE(Reg::canSkip("t", 5));
    std::vector<std::string> unknown;
    for (const auto& t : traces)
        if (t.find("unknown command") != std::string::npos) unknown.push_back(t);
    // "mystery" has no colon: a comment, not a command.
    EXPECT_EQ(unknown, (std::vector<std::string>{"Script: \"t\" line 2: unknown command \"fade-inn\" skipped",
                                                 "Script: \"t\" line 6: unknown command \"\" skipped"}));
}

TEST_F(NovelEngineTest, RoutesAndEndings) {
    const std::string route = "label:TOP\ntext:route\nwait:\n";
    std::map<std::string, std::string> scenes;
    for (const char* id : {"sc_12", "sc_13", "sc_53", "sc_71", "sc_17", "sc_27", "sc_54"}) scenes[id] = route;
    // Route 5 has one scene: a second offer is a script fault, counter unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        play("link:5,five\ncall:gotoTargetSenario\ntext:not here\nwait:\n", scenes);
        engine()->linkList()->onClick("5");
        frame();
        if (pass == 0) {
            EXPECT_EQ(engine()->script()->getCurrentScript(), "sc_53");
            EXPECT_EQ(Reg::nChoose05, 1);
        } else {
            EXPECT_NE(engine()->error().find("route 5"), std::string::npos) << engine()->error();
            EXPECT_EQ(Reg::nChoose05, 1);
        }
    }
    play("link:0,zero,7,seven\ncall:gotoTargetSenario\ntext:stay\nwait:\n", scenes);
    engine()->linkList()->onClick("7");
    frame();
    EXPECT_EQ(page(), "\nstay");

    const struct {
        int c[5];
        const char* ending;
    } endings[] = {{{1, 0, 0, 0, 0}, "sc_17"}, {{2, 2, 0, 0, 0}, "sc_27"}, {{0, 0, 0, 0, 1}, "sc_54"},
                   {{5, 4, 3, 2, 1}, "sc_17"}, {{0, 0, 0, 0, 0}, "sc_17"}};
    for (const auto& e : endings) {
        Reg::bEndingFlags.assign(5, false);
        int32_t* counters[] = {&Reg::nChoose01, &Reg::nChoose02, &Reg::nChoose03, &Reg::nChoose04, &Reg::nChoose05};
        for (int k = 0; k < 5; ++k) *counters[k] = e.c[k];
        play("call:gotoCharaEnding\n", scenes);
        EXPECT_EQ(engine()->script()->getCurrentScript(), e.ending);
        EXPECT_EQ(page(), "\nroute");
    }
    EXPECT_TRUE(Reg::bEndingFlags[0]);

    for (const auto& name : game::Functions::names()) EXPECT_TRUE(engine()->hasFunction(name)) << name;

    Reg::year = 4;
    play("call:incrementYear\ntitle:$year年\nwait:\n");
    EXPECT_EQ(Reg::year, 5);
    EXPECT_EQ(Reg::title, "5年");
}

TEST_F(NovelEngineTest, TheMessageLogPages) {
    Reg::logMessages = {"d:4", "c:3:x", "no colon", ":a"};  // newest first
    play("wait:\n");
    tap(SDLK_UP);
    frame();
    auto log = std::dynamic_pointer_cast<game::MessageLogState>(harness->state()->subState);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->pageText()->get_text(), "1/2");
    EXPECT_EQ(log->logNames()[2]->get_text(), "d");
    EXPECT_EQ(log->logTexts()[2]->get_text(), "\n4");
    EXPECT_EQ(log->logNames()[1]->get_text(), "c");
    EXPECT_EQ(log->logTexts()[1]->get_text(), "\n3:x");
    EXPECT_EQ(log->logNames()[0]->get_text(), "");
    EXPECT_EQ(log->logTexts()[0]->get_text(), "\nno colon");
    log->onClickPageDown();
    EXPECT_EQ(log->pageText()->get_text(), "2/2");
    EXPECT_EQ(log->logTexts()[2]->get_text(), "\na");
    EXPECT_EQ(log->logTexts()[0]->get_text(), "");
    log->onClickPageDown();  // the last page stays
    EXPECT_EQ(log->page(), 1);
    tap(SDLK_DOWN);
    EXPECT_EQ(log->page(), 0);
    tap(SDLK_DOWN);  // past the newest page: closes
    frame();
    EXPECT_FALSE(harness->state()->subState);

    Reg::logMessages.clear();
    tap(SDLK_UP);
    frame();
    log = std::dynamic_pointer_cast<game::MessageLogState>(harness->state()->subState);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->pageText()->get_text(), "1/1");
    tap(SDLK_RETURN);
    frame();
    EXPECT_FALSE(harness->state()->subState);
}

} // namespace
