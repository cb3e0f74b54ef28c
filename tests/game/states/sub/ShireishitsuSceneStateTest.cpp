#include <gtest/gtest.h>

#include <SDL.h>

#include <map>

#include "../../td/BattleAssets.h"
#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "gx/GxG.h"
#include "platform/data/SharedObject.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"

using namespace game;

namespace {

// The program's pack, with scenario texts of the test's own in front.
struct ScriptLoader : AssetLoader {
    explicit ScriptLoader(std::shared_ptr<AssetLoader> base) : base(std::move(base)) {}
    std::shared_ptr<AssetLoader> base;
    std::map<std::string, std::string> texts;
    gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name) override { return base->getBitmapData(name); }
    std::shared_ptr<platform::Sound> getSound(const std::string& name) override { return base->getSound(name); }
    std::string getText(const std::string& name) override {
        auto it = texts.find(name);
        return it != texts.end() ? it->second : base->getText(name);
    }
};

class BriefingTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        loader = std::make_shared<ScriptLoader>(MyAssets::currentLoader());
        MyAssets::setLoader(loader);
        Reg::logMessages.clear();
        Reg::alreadys.clear();
    }
    void TearDown() override {
        if (scene) scene->destroy();
        InputFixture::TearDown();
        MyAssets::setLoader(loader->base);
        Reg::logMessages.clear();
        Reg::alreadys.clear();
    }
    // Opens the scene over the running screen with a script of these lines.
    void open(const std::string& lines) {
        std::string crlf;
        for (char c : lines) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        loader->texts["sc_t"] = crlf;
        scene = gx::make<ShireishitsuSceneState>("sc_t", [this] { ++closes; });
        harness->state()->openSubState(scene);
        frame(2);
    }
    void clickText() { click(300, 200); }
    // The window keeps a line feed before the page and after the name.
    std::string shown() const { return scene->textWindow()->textLabel()->get_text().substr(1); }
    std::string speaker() const {
        std::string n = scene->textWindow()->nameLabel()->get_text();
        return n.substr(0, n.size() - 1);
    }
    int index() const { return scene->script()->getCurrentIndex(); }

    testsupport::TempSaveDir saves;
    td_test::BattleAssets assets;
    std::shared_ptr<ScriptLoader> loader;
    gx::Ref<ShireishitsuSceneState> scene;
    int closes = 0;
};

} // namespace

// Every script line ends with a line end, so the parser leaves one empty
// line after the last "wait": the scene waits for one more advance there,
// and that advance ends it in the same step.
TEST_F(BriefingTest, AClickCompletesTypingThenTheAdvanceAfterTheLastWaitEndsTheScene) {
    open("ctext:あかり,司令、敵襲です！とても長い一行を打ち込んでいるところです\nwait:\nbg-color:0xFF000000\ntext:二行目\nwait:\n");
    EXPECT_EQ(harness->state()->subState, scene);
    EXPECT_EQ(scene->soundPlayer()->musicSource(), std::optional<std::string>("meka_ge_keihou01"));
    EXPECT_EQ(scene->get_bgColor(), 0xFF000000u);
    EXPECT_EQ(index(), 1);  // waiting at the first "wait"
    EXPECT_FALSE(scene->textWindow()->isFinished());
    EXPECT_EQ(speaker(), "あかり");

    clickText();  // still typing: completed, the script stays
    EXPECT_TRUE(scene->textWindow()->isFinished());
    EXPECT_EQ(shown(), "司令、敵襲です！とても長い一行を打ち込んでいるところです");
    EXPECT_EQ(index(), 1);

    clickText();  // past the ignored command to the second line
    EXPECT_EQ(speaker(), "");
    EXPECT_EQ(index(), 4);
    EXPECT_TRUE(Reg::canSkip("sc_t", 2));  // ignored, but marked read
    EXPECT_FALSE(scene->isShuttingDown());

    clickText();  // completes the typing
    clickText();  // the last command: the end, in this step
    EXPECT_TRUE(scene->isShuttingDown());
    EXPECT_EQ(shown(), "二行目");
    EXPECT_EQ(closes, 0);
    frame(40);  // the 0.5-second fade
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(harness->state()->subState);
    EXPECT_FALSE(scene->soundPlayer() && scene->soundPlayer()->isPlaying());

    // Newest first, name and colon; a line without a speaker has only the colon.
    ASSERT_EQ(Reg::logMessages.size(), 2u);
    EXPECT_EQ(Reg::logMessages[0], ":二行目");
    EXPECT_EQ(Reg::logMessages[1], "あかり:司令、敵襲です！とても長い一行を打ち込んでいるところです");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Reg::canSkip("sc_t", i)) << i;
}

TEST_F(BriefingTest, TheSkipButtonsPlaceDoesNotAdvance) {
    open("text:一\nwait:\ntext:二\nwait:\ntext:三\nwait:\n");
    frame(60);
    ASSERT_TRUE(scene->textWindow()->isFinished());
    click(620, 375);  // beside the button, within its strip of the screen
    click(620, 399);
    EXPECT_EQ(index(), 1);
    EXPECT_FALSE(scene->isShuttingDown());
    click(620, 400);
    EXPECT_EQ(index(), 3);
    EXPECT_EQ(shown(), "二");
    // The button itself ends the scene at once; pressing again changes nothing.
    click(570, 387);
    EXPECT_TRUE(scene->isShuttingDown());
    EXPECT_EQ(shown(), "二");
    scene->startGame();
    frame(40);
    EXPECT_EQ(closes, 1);
}

TEST_F(BriefingTest, WheelAndZAdvance) {
    open("text:一\nwait:\ntext:二\nwait:\ntext:三\nwait:\ntext:四\nwait:\n");
    frame(60);
    wheel(-1);
    frame();
    EXPECT_EQ(index(), 3);
    wheel(1);  // away from the player: nothing
    frame(60);
    EXPECT_EQ(index(), 3);
    tap(SDLK_z);
    EXPECT_EQ(index(), 5);
}

TEST_F(BriefingTest, CtrlRunsThroughReadLinesOnly) {
    for (int i = 0; i <= 3; ++i) Reg::alreadyRead("sc_t", i);  // the first two lines and their waits
    open("text:一\nwait:\ntext:二\nwait:\ntext:三\nwait:\ntext:四\nwait:\n");
    key(SDLK_LCTRL, true);
    frame(20);
    // Through the read lines, stopped at the wait before the unread third.
    EXPECT_EQ(index(), 3);
    EXPECT_EQ(shown(), "二");
    key(SDLK_LCTRL, false);
    frame();
    clickText();
    EXPECT_EQ(index(), 5);
    EXPECT_FALSE(scene->textWindow()->isFinished());  // an unread line types as usual
}

TEST_F(BriefingTest, SpaceHidesTheWindowAndOnlySpaceBringsItBack) {
    open("text:一\nwait:\ntext:二\nwait:\ntext:三\nwait:\n");
    frame(60);
    tap(SDLK_SPACE);
    EXPECT_FALSE(scene->textWindow()->visible());
    EXPECT_FALSE(scene->isWindowShown());
    clickText();
    tap(SDLK_RETURN);
    EXPECT_EQ(index(), 1);
    tap(SDLK_SPACE);
    EXPECT_TRUE(scene->textWindow()->visible());
    EXPECT_EQ(index(), 1);
    clickText();
    EXPECT_EQ(index(), 3);
}

TEST_F(BriefingTest, TheReadMarksAreSavedWhenTheSceneGoes) {
    open("text:一\nwait:\n");
    scene->startGame();
    const int waited = platform::SharedObject::writesWaitedFor();
    frame(40);
    ASSERT_EQ(closes, 1);
    frame(2);
    // The scene goes in the step that starts the battle: that step does not
    // wait for the disk, and the marks are on it once the queue is done.
    EXPECT_EQ(platform::SharedObject::writesWaitedFor(), waited);
    platform::SharedObject::waitForWrites();
    const auto onDisk = platform::SharedObject::readRecordFile(saves.path() + "READ.sol").get("alreadys");
    EXPECT_TRUE(onDisk.get("sc_t#0").isBool()) << onDisk.debugString();
    Reg::alreadys.clear();
    Reg::loadAlreadies();
    EXPECT_TRUE(Reg::canSkip("sc_t", 0));
    EXPECT_TRUE(Reg::canSkip("sc_t", 1));
}
