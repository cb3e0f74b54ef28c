// A story screen restarted in place plays its next scenario exactly as a
// newly made screen would; a scenario that loops without waiting stops.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/common/BlindEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatLabel.h"
#include "game/novel/StoryFixture.h"
#include "game/novel/system/Background.h"
#include "game/novel/system/Characters.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/NovelEngine.h"
#include "game/novel/system/TextWindow.h"
#include "game/states/SimpleNovelState.h"
#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSubState.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/Crlf.h"
#include "support/HandPulledMixer.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"

using game::Reg;

namespace {

// Puts an in-memory pack with four pictures and the scenario "second" in place before the input
// fixture's own setup. TearDown undoes these steps in reverse order so that the next test starts
// from the same state.
class StoryRestartTest : public InputFixture {
protected:
    void SetUp() override {
        testsupport::handPulledMixer();
        // Resets the registry's statics, so the title and log seen in each test begin empty.
        Reg::staticSetup();
        game::DefaultAssetLibrary::install({});
        auto& p = *pack.pack;
        // Only the picture names and sizes matter to the tests: full-screen backgrounds at 640×480
        // and character pictures at 32×64.
        p.picture("bg_a", 640, 480, 0xFF203060);
        p.picture("bg_b", 640, 480, 0xFF604020);
        p.picture("ch_a", 32, 64, 0xFFE0A0A0);
        p.picture("ch_b", 32, 64, 0xFFA0E0A0);
        // "second" goes through everything restartSeen records: a background colour and picture, a
        // character that enters and exits, a title using $year, named and unnamed pages, waits and
        // a two-way choice.
        p.text("second", crlf("bg-color:0xFF112233\n"
                              "bg-image:bg_b,0.5\n"
                              "image:c,ch_b,50,60,1\n"
                              "title:第$year話\n"
                              "text:二番目\n"
                              "wait:\n"
                              "image-exit:c\n"
                              "ctext:ナナ,三番目\n"
                              "link:P,はい,Q,いいえ\n"
                              "ctext:ナナ,四番目\n"
                              "wait:\n"));
        InputFixture::SetUp();
    }
    void TearDown() override {
        InputFixture::TearDown();
        // Stops any sound still mixing after the harness is gone, so a track from one test cannot
        // be heard in the next.
        platform::SoundMixer::shared()->stopAll();
        Reg::staticSetup();
        platform::Assets::unregisterLibrary("default");
    }

    gx::Ref<game::SimpleNovelState> story() const { return harness->stateAs<game::SimpleNovelState>(); }
    // Expects the current state to be a story screen, because story() is dereferenced without a
    // check. Callers ASSERT story() first where it might be missing.
    gx::Ref<game::NovelEngine> engine() const { return story()->engine(); }

    // The press and the release go in separate frames, so each one reaches the story as its own
    // step, as a real click would.
    void clickStory() {
        moveMouse(100, 60);
        mouseButton(SDL_BUTTON_LEFT, true);
        frame();
        mouseButton(SDL_BUTTON_LEFT, false);
        frame();
    }

    // What a player could tell apart, and what the engine keeps per story.
    std::string restartSeen() const {
        std::ostringstream o;
        auto e = engine();
        // -9 stands in for the index when no script is loaded, so that case still prints a line
        // and is told apart from index 0.
        o << "script " << (e->script() ? e->script()->getCurrentScript() : "-") << " at "
          << (e->script() ? e->script()->getCurrentIndex() : -9) << " wait " << e->isWaiting() << " select "
          << e->isSelecting() << " active " << e->isActive() << " shutdown " << e->isShutdown() << " error '"
          << e->error() << "'\n";
        o << "name '" << e->textWindow()->nameLabel()->get_text() << "' page '"
          << e->textWindow()->textLabel()->get_text() << "' typed " << e->textWindow()->isFinished() << " shown "
          << e->textWindow()->visible() << "\n";
        // The background colour is printed in hex, then std::dec restores decimal, so positions
        // and counts later in the text still print as ordinary numbers.
        o << "background " << std::hex << e->background()->color() << std::dec << " picture "
          << e->background()->imageSource().value_or("-") << " finished " << e->background()->isFinished() << "\n";
        for (const std::string& id : e->characters()->ids()) {
            const auto* c = e->characters()->find(id);
            o << "character " << id << " " << c->source << " " << c->x << "," << c->y << " x" << c->scale << "\n";
        }
        o << "choices " << e->linkList()->buttons().size() << " shown " << e->linkList()->visible() << " last '"
          << e->getLastLinkId() << "'\n";
        o << "todo " << e->todo()->visible() << " blind " << e->getBlind()->alpha << " members " << e->length
          << " music " << e->soundPlayer()->musicSource().value_or("-") << "\n";
        o << "overlay " << (story()->subState != nullptr) << " camera at " << gx::GxG::camera->flashSprite->x << ","
          << gx::GxG::camera->flashSprite->y << "\n";
        o << "title " << Reg::title << " log";
        // Every log line is included, in the registry's own order, so a leftover or misordered
        // entry from the first story would show.
        for (const std::string& line : Reg::logMessages) o << " [" << line << "]";
        return o.str();
    }

    // Plays "second" from its start: what shows after the start, with the
    // first page typed, after each advance and at the choice.
    std::vector<std::string> playSecond() {
        // Four views: just after the start (2 frames), with the first page typed (after 70 more),
        // after the first advance and at the choice (each followed by 40 frames).
        std::vector<std::string> seen;
        frame(2);
        seen.push_back(restartSeen());
        frame(70);
        seen.push_back(restartSeen());
        clickStory();
        frame(40);
        seen.push_back(restartSeen());
        clickStory();
        frame(40);
        seen.push_back(restartSeen());
        return seen;
    }

    storytest::PackScope pack;
    testsupport::TempSaveDir saves;
};

TEST_F(StoryRestartTest, RestartedScreenPlaysLikeANewOne) {
    struct Case {
        const char* what;
        std::string first;
        int clicks;          // advances on the first scenario before the restart
        SDL_Keycode key;     // pressed before the restart (0: none)
    };
    const Case cases[] = {
        {"pictures, a flash and an open settings overlay at a choice",
         "bg-image:bg_a,0\nimage:a,ch_a,100,20,0.5\nimage:b,ch_b,10,10,1\nanime:a,move,300,20,2.0\n"
         "flash:\nshake:3.0\nctext:ユキ,最初\nlink:1,はい,2,いいえ\nwait:\n",
         0, SDLK_ESCAPE},
        {"a chosen answer, a todo label and a hidden window",
         "image:a,ch_a,1,2,2\ntodo:メモ\nlink:X,はい,Y,いいえ\ntext:後\nwait:\n", 0, SDLK_SPACE},
        {"a story stopped by a fault", "image:a,ch_a,1,2,1\ntext:前\ncall:noSuchFunction\n", 0, 0},
        {"a story leaving the screen after its fade", "text:さようなら\ncall:startTutorial\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen playing "second".
        Reg::staticSetup();
        gx::GxG::switchState(gx::make<game::SimpleNovelState>("second"));
        const std::vector<std::string> fresh = playSecond();

        // A screen that played another scenario first, then restarted.
        pack.pack->text("first", crlf(c.first));
        Reg::staticSetup();
        gx::GxG::switchState(gx::make<game::SimpleNovelState>("first"));
        frame(3);
        // In this case the choice is answered directly with "X" after the page has had 70 frames
        // to show, so the restart happens after a picked answer.
        if (c.first.find("link:X") != std::string::npos) {
            frame(70);
            engine()->linkList()->onClick("X");
            frame(2);
        }
        // A key of 0 means none. ESCAPE and SPACE set up the open settings overlay and the hidden
        // window that those cases describe.
        if (c.key) tap(c.key);
        frame(3);
        auto screen = story();
        ASSERT_TRUE(screen);
        // Reset again just before the restart, so that any difference from the fresh views can
        // only come from what the screen itself kept.
        Reg::staticSetup();
        screen->restart("second");
        const std::vector<std::string> restarted = playSecond();
        EXPECT_EQ(story(), screen) << "the screen was left";
        ASSERT_EQ(restarted.size(), fresh.size());
        // Each view is compared on its own, and the index in the message names which moment
        // differs.
        for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(restarted[i], fresh[i]) << "view " << i;
        // Nothing of the first story acts later (a fade's switch, a timer).
        frame(200);
        EXPECT_EQ(story(), screen);
    }
}

TEST_F(StoryRestartTest, ScenarioLoopingWithoutAWaitStopsWithAMessage) {
    // Between the label and the jump there are only a page and a picture, with no wait. A single
    // step would therefore run these commands again and again until the engine's per-step limit
    // stops it.
    pack.pack->text("loop", crlf("comment:start\nlabel:TOP\nctext:ユキ,またね\nimage:a,ch_a,1,2,1\njump:TOP\n"));
    gx::GxG::switchState(gx::make<game::SimpleNovelState>("loop"));
    frame(2);
    ASSERT_TRUE(story());
    EXPECT_TRUE(engine()->isShutdown());
    const std::string& error = engine()->error();
    // The message must name the scenario and a line, and must contain the same limit as
    // kMaxCommandsPerStep, so a change to the limit is reflected here.
    EXPECT_NE(error.find("\"loop\" line 4"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(game::NovelEngine::kMaxCommandsPerStep) + " commands ran without a wait"),
              std::string::npos)
        << error;
    EXPECT_TRUE(engine()->todo()->visible());
    // The screen still answers: a restart plays another scenario.
    story()->restart("second");
    frame(2);
    EXPECT_TRUE(engine()->error().empty());
    EXPECT_EQ(engine()->script()->getCurrentScript(), "second");
}

} // namespace
