// The story played from the title with the real pack, as a player would.
#include "game/states/SimpleNovelState.h"

#include <gtest/gtest.h>

#include "game/DefaultAssetLibrary.h"
#include "game/Reg.h"
#include "game/common/SoundPlayer.h"
#include "game/novel/system/LinkList.h"
#include "game/novel/system/NovelEngine.h"
#include "game/novel/system/TextWindow.h"
#include "game/states/InitializeState.h"
#include "game/states/TitleState.h"
#include "gx/GxG.h"
#include "gx/ui/GxButton.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundMixer.h"
#include "support/TitleFixture.h"

using game::Reg;

namespace {

class StoryFromTitleTest : public testsupport::TitleFixture {
protected:
    std::shared_ptr<game::SimpleNovelState> story() const { return harness->stateAs<game::SimpleNovelState>(); }
    gx::Ref<game::NovelEngine> engine() const { return story() ? story()->engine() : nullptr; }
    std::string page() const { return engine()->textWindow()->textLabel()->get_text(); }

    // "new game", then the 2-second fade to the story screen.
    void newGame() {
        ASSERT_TRUE(harness->stateAs<game::TitleState>());
        click(240 + 83, 220 + 20);
        frame(140);
        ASSERT_TRUE(story());
        EXPECT_EQ(story()->script(), "sc_01");
    }
    // Clicks on the story (away from every button) until the choice shows.
    int clickToChoice() {
        int clicks = 0;
        while (!engine()->isSelecting() && clicks < 200 && engine()->error().empty()) {
            click(100, 60);
            ++clicks;
        }
        EXPECT_TRUE(engine()->isSelecting()) << engine()->error();
        return clicks;
    }
    void choose(int row) {
        const auto& buttons = engine()->linkList()->buttons();
        ASSERT_GT(buttons.size(), static_cast<size_t>(row));
        auto b = buttons[static_cast<size_t>(row)]->button();
        click(static_cast<int>(b->x) + 100, static_cast<int>(b->y) + 10);
        frame(40);
    }
};

TEST_F(StoryFromTitleTest, NewGamePlaysToTheChoiceAndYesLeadsToItsPage) {
    newGame();
    EXPECT_EQ(engine()->soundPlayer()->musicSource(), "bgm_01");
    EXPECT_EQ(Reg::title, "第1話　新しい司令");
    clickToChoice();
    ASSERT_EQ(engine()->linkList()->buttons().size(), 2u);
    const auto& buttons = engine()->linkList()->buttons();
    EXPECT_EQ(buttons[0]->button()->x, 20);
    EXPECT_EQ(buttons[0]->button()->y, 146);
    EXPECT_EQ(buttons[1]->button()->y, 183);
    EXPECT_TRUE(engine()->linkList()->visible());
    EXPECT_EQ(engine()->linkList()->getLastLink()->at(0).label, "はい");

    // Advancing does not pass a pending choice.
    click(100, 60);
    click(100, 60);
    EXPECT_TRUE(engine()->isSelecting());

    choose(0);
    EXPECT_FALSE(engine()->isSelecting());
    EXPECT_FALSE(engine()->linkList()->visible());
    EXPECT_EQ(engine()->getLastLinkId(), "YES");
    EXPECT_NE(page().find("ありがとうございます"), std::string::npos) << page();
    EXPECT_TRUE(engine()->error().empty());
    // The log holds the pages read, newest first.
    ASSERT_FALSE(Reg::logMessages.empty());
    EXPECT_EQ(Reg::logMessages[0].rfind("あかり:ありがとうございます", 0), 0u);
}

TEST_F(StoryFromTitleTest, AfterARestartCtrlSkipsWhatWasReadAndStopsAtTheFirstUnreadLine) {
    newGame();
    clickToChoice();
    choose(0);  // "はい"
    // Back to the title, as the options overlay's return would do.
    gx::GxG::switchState(gx::make<game::TitleState>());
    frame(2);
    ASSERT_TRUE(harness->stateAs<game::TitleState>());

    // A restart: the registry starts empty and reads the marks back.
    Reg::staticSetup();
    Reg::loadAlreadies();
    ASSERT_TRUE(Reg::canSkip("sc_01", 2));
    newGame();
    key(SDLK_LCTRL, true);
    frame(400);
    EXPECT_TRUE(engine()->isSelecting());
    choose(1);  // "いいえ": a page never read
    frame(200);
    key(SDLK_LCTRL, false);
    frame();
    EXPECT_NE(page().find("聞こえなかったことに"), std::string::npos) << page();
    EXPECT_TRUE(engine()->isWaiting());
    EXPECT_FALSE(Reg::canSkip("sc_01", engine()->script()->getCurrentIndex() + 1));
}

TEST_F(StoryFromTitleTest, OnceABranchHasBeenReadCtrlRunsThroughItToTheSceneEnd) {
    // "はい" ends in a jump to the scene's last part, "いいえ" in a jump to
    // another scenario's label: the jump's own line counts as read.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        newGame();
        clickToChoice();
        choose(row);
        for (int i = 0; i < 200 && !engine()->isShutdown(); ++i) click(100, 60);
        ASSERT_TRUE(engine()->isShutdown()) << "the scene's last call leaves it";
        gx::GxG::switchState(gx::make<game::TitleState>());
        frame(2);

        newGame();
        key(SDLK_LCTRL, true);
        for (int i = 0; i < 600 && !engine()->isSelecting(); ++i) frame();
        ASSERT_TRUE(engine()->isSelecting());
        choose(row);
        for (int i = 0; i < 600 && !engine()->isShutdown(); ++i) frame();
        EXPECT_TRUE(engine()->isShutdown())
            << "Ctrl stopped at line " << engine()->script()->getCurrentIndex() + 1 << ": " << page();
        key(SDLK_LCTRL, false);
        frame();
        gx::GxG::switchState(gx::make<game::TitleState>());
        frame(2);
    }
}

TEST_F(StoryFromTitleTest, AFullRouteFromTheMenuOfTheFirstWin) {
    // The story screen after the first battle, as the battle's win leads there.
    gx::GxG::switchState(gx::make<game::SimpleNovelState>("sc_11"));
    frame(2);
    ASSERT_TRUE(story());
    clickToChoice();
    ASSERT_EQ(engine()->linkList()->buttons().size(), 6u);
    choose(3);  // しずく
    EXPECT_EQ(Reg::nChoose04, 1);
    EXPECT_EQ(engine()->script()->getCurrentScript(), "sc_43");
    EXPECT_TRUE(Reg::canSkip("sc_11", 7));
}

TEST_F(StoryFromTitleTest, TheClickThatRevealsAChoiceDoesNotPickIt) {
    // An ordinary click held three steps, always at the same spot, which is
    // over a choice once the list shows.
    const struct {
        const char* scenario;
        std::string picked;  // the choice under (320, 201)
    } cases[] = {{"sc_01", "NO"}, {"sc_11", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        if (std::string(c.scenario) == "sc_01") {
            newGame();
        } else {
            gx::GxG::switchState(gx::make<game::SimpleNovelState>(c.scenario));
            frame(2);
        }
        ASSERT_TRUE(story());
        const auto list = engine()->linkList();
        for (int i = 0; i < 200 && !engine()->isSelecting() && list->getLast().empty(); ++i) press(320, 201, 3);
        EXPECT_TRUE(engine()->isSelecting());
        EXPECT_EQ(list->getLast(), "");
        frame(10);
        EXPECT_TRUE(engine()->isSelecting());
        // A press that begins over the choice picks it.
        press(320, 201, 3);
        EXPECT_FALSE(engine()->isSelecting());
        EXPECT_EQ(list->getLast(), c.picked);
        gx::GxG::switchState(gx::make<game::TitleState>());
        frame(2);
    }
}

TEST_F(StoryFromTitleTest, AKeyTappedBetweenTwoStepsTurnsThePage) {
    newGame();
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_z}) {
        for (int i = 0; i < 5 && !engine()->textWindow()->isFinished(); ++i) click(100, 60);
        ASSERT_TRUE(engine()->textWindow()->isFinished());
        frame(2);
        const std::string before = page();
        // Down and up both arrive before the next step.
        key(k, true);
        key(k, false);
        frame();
        EXPECT_NE(page(), before) << SDL_GetKeyName(k);
    }
}

TEST_F(StoryFromTitleTest, AMissingScenarioOrSlotFallsBackToTheErrorScene) {
    gx::GxG::switchState(gx::make<game::SimpleNovelState>("sc_nowhere"));
    frame(2);
    ASSERT_TRUE(story());
    EXPECT_EQ(engine()->script()->getCurrentScript(), "sc_error");
    gx::GxG::switchState(gx::make<game::SimpleNovelState>("sc_01", -1, 5));
    frame(2);
    ASSERT_TRUE(story());
    EXPECT_EQ(engine()->script()->getCurrentScript(), "sc_error");
    gx::GxG::switchState(gx::make<game::SimpleNovelState>());
    frame(2);
    EXPECT_EQ(engine()->script()->getCurrentScript(), "sc_error");
}

} // namespace

#include "game/states/sub/MessageLogState.h"

namespace {

TEST_F(StoryFromTitleTest, UpOpensTheLogOfThePagesReadAndEscapeClosesIt) {
    newGame();
    for (int i = 0; i < 6; ++i) click(100, 60);
    const auto entries = Reg::logMessages;
    ASSERT_GE(entries.size(), 2u);
    tap(SDLK_UP);
    frame();
    auto log = std::dynamic_pointer_cast<game::MessageLogState>(story()->subState);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->pageText()->get_text(), "1/" + std::to_string((entries.size() + 2) / 3));
    // The newest entry in the bottom row.
    const std::string& newest = entries[0];
    EXPECT_EQ(log->logTexts()[2]->get_text(), "\n" + newest.substr(newest.find(':') + 1));
    const size_t before = engine()->script()->getCurrentIndex();
    click(100, 60);  // the story beneath does not move
    EXPECT_EQ(static_cast<size_t>(engine()->script()->getCurrentIndex()), before);
    tap(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(story()->subState);
}

} // namespace

#include "game/states/sub/DialogState.h"
#include "game/states/sub/SettingsState.h"

namespace {

TEST_F(StoryFromTitleTest, EscapeOpensTheSettingsWhoseReturnToTheTitleAsksFirst) {
    newGame();
    for (int i = 0; i < 3; ++i) click(100, 60);
    tap(SDLK_ESCAPE);
    frame();
    auto settings = std::dynamic_pointer_cast<game::SettingsState>(story()->subState);
    ASSERT_TRUE(settings);
    click(320, 430);  // "タイトルに戻る"
    frame();
    auto dialog = std::dynamic_pointer_cast<game::DialogState>(settings->subState);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->messageText()->get_text().find("セーブしていない情報は失われます"), 0u);
    dialog->onClick(false);  // "no" leaves the settings open
    frame(2);
    EXPECT_FALSE(settings->subState);
    EXPECT_EQ(story()->subState, settings);
    click(320, 430);
    frame();
    dialog = std::dynamic_pointer_cast<game::DialogState>(settings->subState);
    ASSERT_TRUE(dialog);
    Reg::alreadys.clear();
    Reg::alreadyRead("sc_01", 1);
    dialog->onClick(true);
    frame(2);
    EXPECT_TRUE(harness->stateAs<game::TitleState>());
    // Leaving wrote the read marks.
    Reg::alreadys.clear();
    Reg::loadAlreadies();
    EXPECT_TRUE(Reg::canSkip("sc_01", 1));
}

} // namespace
