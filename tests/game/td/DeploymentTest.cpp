/*
 * Exercises weapon deployment on a stage opened through the battle fixture: the engine's placement
 * checks and wallet, the kind panel, the cursor that tracks the pointer, the start question, the
 * grid picture and the hand-over to the briefing scene and the battle music. The helpers turn
 * field cells and buttons into screen clicks, so each test drives the engine as a player would.
 * The fixture's sound recorder and the engine's toast are cleared by hand before a step whose
 * sound or message is checked.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "BattleFixture.h"
#include "game/Reg.h"
#include "game/states/TDGameState.h"
#include "game/states/sub/ShireishitsuSceneState.h"
#include "game/td/entity/Weapons.h"
#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"

using namespace game;

namespace {

class DeploymentTest : public td_test::BattleFixture {
protected:
    gx::Ref<ShireishitsuSceneState> briefing() const {
        return screen() ? gx::cast<ShireishitsuSceneState>(screen()->subState) : nullptr;
    }
    // Clicks a cell's centre: the field sits 16 pixels right of the screen edge, so cell (3, 2)
    // becomes (3·32 + 16 + 16, 2·32 + 16) = (128, 80).
    void clickCell(int cx, int cy) { click(cx * 32 + 16 + 16, cy * 32 + 16); }
    // Clicks the middle of the button's rectangle, with the coordinates cut to whole pixels.
    void clickButton(const gx::Ref<FlatButton>& b) {
        const auto& r = b->button();
        click(static_cast<int>(r->x + r->width / 2), static_cast<int>(r->y + r->height / 2));
    }
    // Clicks the panel's button for the id; `at` throws if the panel has no such kind.
    void chooseKind(const std::string& id) {
        auto panel = engine()->getWeaponDeployWindow()->weaponSelectWindow();
        clickButton(panel->buttons().at(id)->button());
    }
    std::string toast() const { return engine()->getToastMessage()->text()->get_text(); }
};

} // namespace

// Each case's result shows which check refused it: no kind gives the choose-a-weapon toast even on
// a pad, a kind on a non-pad gives the can't-place toast, and money is only checked once both
// pass.
TEST_F(DeploymentTest, PlacementChecksRunInOrderKindCellMoney) {
    auto e = open("1");
    auto& wallet = *e->getWallet();
    EXPECT_EQ(wallet.getBalance(), 60000);
    EXPECT_EQ(wallet.label()->get_text(), "60000 Gold ");
    ASSERT_TRUE(Reg::level->isLocatabletile(3, 2));
    ASSERT_FALSE(Reg::level->isLocatabletile(0, 0));

    struct Case {
        int x, y;
        std::optional<std::string> kind;
        bool placed;
        const char* toast;
        const char* sound;
    };
    // Placing the first "A" takes cell (3, 2): from then on it is refused.
    const Case cases[] = {
        {3, 2, std::nullopt, false, "兵器を選択しよう！", "okenai"},
        {0, 0, std::nullopt, false, "兵器を選択しよう！", "okenai"},
        {0, 0, "A", false, "そこには置けない！", "okenai"},
        {3, 2, "A", true, "", "mikata_setti"},
        {3, 2, "A", false, "そこには置けない！", "okenai"},
        {3, 2, std::nullopt, false, "兵器を選択しよう！", "okenai"},
    };
    // The cases run in table order, since the fourth places the weapon that makes the fifth fail;
    // the sound log and toast are cleared so each case sees only its own call.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.kind.value_or("none"));
        const int32_t before = wallet.getBalance();
        sound->played.clear();
        e->getToastMessage()->text()->set_text("");
        EXPECT_EQ(e->setWeapon(c.x, c.y, c.kind), c.placed);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(sound->played, std::vector<std::string>{c.sound});
        // A placed "A" costs 400; a refusal takes nothing.
        EXPECT_EQ(wallet.getBalance(), before - (c.placed ? 400 : 0));
    }
    ASSERT_EQ(e->getWeaponGroup()->getWeapons().size(), 1u);
    // The sprite sits at the cell's field position (3·32, 2·32) = (96, 64), without the screen's
    // 16-pixel offset.
    EXPECT_EQ(e->getWeaponGroup()->getWeapons()[0]->getSprite()->x, 96);
    EXPECT_EQ(e->getWeaponGroup()->getWeapons()[0]->getSprite()->y, 64);

    // Money last: a free cell but too poor; then exactly enough leaves 0.
    wallet.pay(wallet.getBalance() - 2499);
    sound->played.clear();
    EXPECT_FALSE(e->setWeapon(4, 2, std::string("tech")));
    EXPECT_EQ(toast(), "お金が足りない…");
    EXPECT_EQ(sound->played, std::vector<std::string>{"okenai"});
    EXPECT_EQ(wallet.getBalance(), 2499);
    wallet.charge(1);
    EXPECT_TRUE(e->setWeapon(4, 2, std::string("tech")));
    EXPECT_EQ(wallet.getBalance(), 0);
    EXPECT_EQ(wallet.label()->get_text(), "0 Gold ");
    EXPECT_FALSE(Reg::level->isLocatabletile(4, 2));
}

TEST_F(DeploymentTest, MoneyModeFillsTheWallet) {
    // The flag is set before the stage opens, and the wallet then starts at 9999999 instead of
    // 60000.
    Reg::bTDMoneyMoneyMode = true;
    auto e = open("6");
    EXPECT_EQ(e->getWallet()->getBalance(), 9999999);
    EXPECT_EQ(e->getWallet()->label()->get_text(), "9999999 Gold ");
}

TEST_F(DeploymentTest, ChoosingAndUnchoosingAKind) {
    auto e = open("1");
    auto w = e->getWeaponDeployWindow();
    auto cursor = w->weaponCursor();
    chooseKind("C");
    EXPECT_EQ(w->currentWeapon(), std::optional<std::string>("C"));
    EXPECT_TRUE(cursor->weapon()->visible());
    EXPECT_EQ(cursor->attackRange()->width, 224);
    EXPECT_EQ(w->weaponDescribeWindow()->weaponName()->get_text(), "★ JA1型対空機関砲");
    // A second kind takes the first one's place rather than clearing the choice.
    chooseKind("B");  // replaces, no un-choosing
    EXPECT_EQ(w->currentWeapon(), std::optional<std::string>("B"));
    EXPECT_EQ(cursor->attackRange()->width, 288);
    // Each choice draws one circle on a bitmap of its own: the centre keeps
    // the fill's alpha however often kinds of one range are chosen.
    for (const char* id : {"C", "A", "C", "C2"}) chooseKind(id);
    // The range picture for C and C2 is 224 wide, so (112, 112) is its centre; circles drawn on a
    // shared bitmap would stack there above the fill's alpha of 0x44.
    EXPECT_EQ(cursor->attackRange()->get_pixels()->getPixel32(112, 112) >> 24, 0x44u);
    // Clicking the kind that is already chosen clears the choice, since C2 was the last one
    // picked.
    chooseKind("C2");
    EXPECT_FALSE(w->currentWeapon());
    EXPECT_FALSE(cursor->weapon()->visible());
    EXPECT_TRUE(w->weaponDescribeWindow()->message()->visible());
    sound->played.clear();
    clickCell(3, 2);
    EXPECT_EQ(toast(), "兵器を選択しよう！");
}

TEST_F(DeploymentTest, TheCursorFollowsThePointerOverTheField) {
    auto e = open("1");
    auto cursor = e->getWeaponDeployWindow()->weaponCursor();
    chooseKind("A");
    // The pointer at x 117, y 69 lies 16 pixels into the field's offset plus 101, 69: cell (3, 2).
    moveMouse(3 * 32 + 16 + 5, 2 * 32 + 5);  // over placeable cell (3, 2)
    frame(2);
    EXPECT_EQ(cursor->getCellCursorX(), 3);
    EXPECT_EQ(cursor->getCellCursorY(), 2);
    EXPECT_TRUE(cursor->cellFiller()->visible());
    EXPECT_EQ(cursor->cellFiller()->x, 96);
    EXPECT_TRUE(cursor->attackRange()->visible());
    // The range picture is centred on the cell: its centre 96 + 16 = 112 less A's radius of 80.
    EXPECT_EQ(cursor->attackRange()->x, 96 - 80 + 16);
    // Screen x 399 is field pixel 383, the last of twelve 32-pixel columns, so the column is 383 /
    // 32 = 11.
    moveMouse(16 + 383, 40);  // the last column's last pixel
    frame(2);
    EXPECT_EQ(cursor->getCellCursorX(), 11);
    EXPECT_FALSE(cursor->attackRange()->visible());  // (11, 1) takes no weapon
    // Field pixel 384 is past the twelfth column; the cursor reports no cell and the weapon
    // picture follows the pointer 16 pixels to its left.
    moveMouse(16 + 384, 40);  // off the field: the picture hangs on the pointer
    frame(2);
    EXPECT_EQ(cursor->getCellCursorX(), -1);
    EXPECT_FALSE(cursor->cellFiller()->visible());
    EXPECT_FALSE(cursor->attackRange()->visible());
    EXPECT_EQ(cursor->weapon()->x, gx::GxG::mouse->x - 16);
}

TEST_F(DeploymentTest, AnsweringNoToTheStartQuestionChangesNothing) {
    auto e = open("1");
    chooseKind("A");
    clickCell(3, 2);
    ASSERT_EQ(e->getWallet()->getBalance(), 59600);
    clickButton(e->getReadyButton());
    EXPECT_TRUE(e->getDialog()->visible());
    EXPECT_EQ(e->getDialog()->message()->get_text(), "配備を完了して防衛を開始しますか？");
    // The ready button stays inactive while the question is open, so it can't be pressed twice.
    EXPECT_FALSE(e->getReadyButton()->active());

    // While the box is open neither the field nor the kind buttons react.
    clickCell(4, 2);
    EXPECT_EQ(e->getWeaponGroup()->getWeapons().size(), 1u);
    chooseKind("A2");
    EXPECT_EQ(e->getWeaponDeployWindow()->currentWeapon(), std::optional<std::string>("A"));

    // The "no" button is the box's second.
    gx::Ref<FlatButton> no;
    for (auto& m : e->getDialog()->members)
        if (auto b = gx::cast<FlatButton>(m)) no = b;
    ASSERT_TRUE(no);
    clickButton(no);
    EXPECT_FALSE(e->getDialog()->visible());
    EXPECT_TRUE(e->getReadyButton()->active());
    EXPECT_FALSE(briefing());
    EXPECT_EQ(e->getWallet()->getBalance(), 59600);
    EXPECT_EQ(e->getWeaponGroup()->getWeapons().size(), 1u);
    EXPECT_EQ(e->getWeaponDeployWindow()->currentWeapon(), std::optional<std::string>("A"));
    EXPECT_TRUE(e->getWeaponDeployWindow()->grid()->visible());
    // Answering no leaves the fixture's sound recorder in place and the deployment music playing.
    EXPECT_EQ(gx::GxG::sound == sound, true);
    EXPECT_EQ(e->getSoundPlayer()->musicSource(), std::optional<std::string>("bgm_05"));
    clickCell(4, 2);  // the deployment goes on as before
    EXPECT_EQ(e->getWeaponGroup()->getWeapons().size(), 2u);
}

// The grid bitmap covers the whole field; a line drawn two pixels wide or blurred would give wrong
// alpha beside a multiple of 32.
TEST_F(DeploymentTest, GridLinesAreOneCrispPixelWide) {
    auto e = open("1");
    const auto grid = e->getWeaponDeployWindow()->grid()->get_pixels();
    ASSERT_TRUE(grid);
    const int w = grid->width(), h = grid->height();
    ASSERT_EQ(w, Reg::level->getFullWidth());
    ASSERT_EQ(h, Reg::level->getFullHeight());
    auto alpha = [&](int x, int y) { return grid->getPixel32(x, y) >> 24; };
    // Down a column between two rows, and along a row between two columns:
    // a full line at each multiple of 32 (and on the last pixel), nothing beside it.
    const int y = 16, x = 16;
    for (int px = 0; px < w; ++px) {
        const bool line = px % 32 == 0 || px == w - 1;
        EXPECT_EQ(alpha(px, y), line ? 255u : 0u) << "x " << px;
    }
    for (int py = 0; py < h; ++py) {
        const bool line = py % 32 == 0 || py == h - 1;
        EXPECT_EQ(alpha(x, py), line ? 255u : 0u) << "y " << py;
    }
}

TEST_F(DeploymentTest, StageOneFromPlacementThroughTheBriefingToTheBattleMusic) {
    auto e = open("1");
    auto w = e->getWeaponDeployWindow();
    const size_t markers = w->cursors().size();
    ASSERT_GT(markers, 0u);
    // Markers are keyed by x + 12·y, so cell (3, 2) is key 27.
    EXPECT_EQ(w->cursors().at(3 + 12 * 2)->frames, 2);

    chooseKind("A");
    sound->played.clear();
    clickCell(3, 2);
    EXPECT_EQ(e->getWallet()->getBalance(), 60000 - 400);
    EXPECT_EQ(e->getWallet()->label()->get_text(), "59600 Gold ");
    EXPECT_FALSE(w->cursors().at(3 + 12 * 2)->visible());
    EXPECT_EQ(sound->played, std::vector<std::string>{"mikata_setti"});

    sound->played.clear();
    clickCell(0, 0);  // open snow: no pad
    EXPECT_EQ(toast(), "そこには置けない！");
    EXPECT_EQ(sound->played, std::vector<std::string>{"okenai"});
    EXPECT_EQ(e->getWallet()->getBalance(), 59600);

    clickButton(e->getReadyButton());
    gx::Ref<FlatButton> yes;
    for (auto& m : e->getDialog()->members)
        if (auto b = gx::cast<FlatButton>(m); b && !yes) yes = b;
    clickButton(yes);
    // One step lets the briefing sub-state open after the answer.
    frame();
    auto scene = briefing();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->script()->getCurrentScript(), "sc_l1");
    EXPECT_FALSE(w->grid()->visible());
    for (auto& [key, m] : w->cursors()) EXPECT_FALSE(m->visible());
    EXPECT_FALSE(e->getSoundPlayer()->isPlaying());
    EXPECT_EQ(scene->soundPlayer()->musicSource(), std::optional<std::string>("meka_ge_keihou01"));
    EXPECT_FALSE(e->isGameMode());

    // Click through the briefing; it ends by itself after its last line.
    for (int i = 0; i < 40 && !scene->isShuttingDown(); ++i) click(320, 200);
    EXPECT_TRUE(scene->isShuttingDown());
    EXPECT_FALSE(Reg::logMessages.empty());
    EXPECT_EQ(Reg::logMessages.front(), "オペレーター:防衛戦、開始します！");
    // At 0.016 s a step, 40 steps are 0.64 s, past the half-second fade.
    frame(40);  // the 0.5-second fade, then the close
    EXPECT_FALSE(briefing());
    EXPECT_TRUE(e->isGameMode());
    EXPECT_EQ(e->getSoundPlayer()->musicSource(), std::optional<std::string>("bgm_02"));
    EXPECT_TRUE(e->getSoundPlayer()->isPlaying());
    EXPECT_FALSE(scene->soundPlayer() && scene->soundPlayer()->isPlaying());
    // Clicks on the field do nothing now.
    clickCell(4, 2);
    EXPECT_EQ(e->getWeaponGroup()->getWeapons().size(), 1u);
}

TEST_F(DeploymentTest, EveryStageCanBeDeployedAndBriefed) {
    // Each stage places one C on its first pad and calls readyGame and startGame directly,
    // skipping the dialog and the clicks through the briefing.
    for (const std::string id : {"1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(id);
        auto e = open(id);
        // The first pad of the field.
        int px = -1, py = -1;
        // Scans rows from the top and columns left to right, stopping at the first placeable cell.
        for (int y = 0; y < Reg::level->getLevelHeight() && px < 0; ++y)
            for (int x = 0; x < 12 && px < 0; ++x)
                if (Reg::level->isLocatabletile(x, y)) px = x, py = y;
        ASSERT_GE(px, 0);
        EXPECT_TRUE(e->setWeapon(px, py, std::string("C")));
        e->readyGame();
        frame();
        auto scene = briefing();
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->script()->getCurrentScript(), "sc_l" + id);
        scene->startGame();
        frame(40);
        EXPECT_FALSE(briefing());
        EXPECT_TRUE(e->isGameMode());
        EXPECT_EQ(e->getSoundPlayer()->musicSource(), std::optional<std::string>("bgm_02"));
    }
}
