/*
 * Tests building and tearing down the tower-defence engine inside a test harness. Building an
 * engine for a stage publishes its level in Reg::level, starts music on the given SoundPlayer and
 * adds sixteen children in a fixed drawing order. Destroying an engine takes the level's tile maps
 * with it. It clears Reg::level only when that engine's level is the one published. An unknown
 * stage id throws a gx::Error that names the id, and no level is left published.
 */
#include <gtest/gtest.h>

#include "BattleAssets.h"
#include "game/Reg.h"
#include "game/common/BlindEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatDialog.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/system/CameraController.h"
#include "game/td/system/FieldEnvironment.h"
#include "game/td/system/FieldFrame.h"
#include "game/td/system/StageLabel.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "game/td/system/ToastMessage.h"
#include "game/td/system/Wallet.h"
#include "game/td/system/WeaponDeployWindow.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "support/GameHarness.h"

using namespace game;

TEST(TDGameEngine, BuildsTheFieldInDrawingOrder) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto player = std::make_shared<SoundPlayer>();
    // The stage id is passed as a string; the checks that follow read what construction and adding
    // to the harness state set up, before any frame runs.
    auto engine = gx::make<TDGameEngine>("3", player);
    h.state()->add(engine);
    // The deployment music plays, looping from its start.
    EXPECT_EQ(player->musicSource(), std::optional<std::string>("bgm_05"));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->loopTiming(), 0);
    // Construction publishes the engine's level globally; the second test relies on this to tell
    // which engine published last.
    ASSERT_EQ(Reg::level, engine->getLevel());
    const auto& m = engine->members;
    // Exactly sixteen members in a fixed order, so adding or moving a child shifts every index
    // checked below.
    ASSERT_EQ(m.size(), 16u);
    EXPECT_EQ(m[0], Reg::level->getLevelMap()->getBackGroundTiles());
    EXPECT_EQ(m[1], engine->getEffectLayer());
    EXPECT_EQ(m[2], engine->getWeaponGroup());
    EXPECT_EQ(m[3], engine->getEnemyGroup());
    EXPECT_EQ(m[4], engine->getFieldEnvironment());
    // The frame has no getter, so only the type of its slot is checked.
    EXPECT_TRUE(gx::cast<FieldFrame>(m[5]));
    EXPECT_EQ(m[6], engine->getStageLabel());
    EXPECT_EQ(m[7], engine->getWeaponDeployWindow());
    EXPECT_EQ(m[8], engine->getWallet());
    EXPECT_EQ(m[9], engine->getReadyButton());
    EXPECT_EQ(m[10], engine->getToastMessage());
    EXPECT_EQ(m[11], engine->getCameraController());
    EXPECT_EQ(m[12], engine->getHUDLayer());
    EXPECT_EQ(m[13], engine->getDialog());
    EXPECT_EQ(m[14], engine->getDialog2());
    EXPECT_EQ(m[15], engine->getBlind());
    EXPECT_FALSE(engine->getDialog()->visible());
    EXPECT_FALSE(engine->getDialog2()->visible());
    EXPECT_EQ(engine->getReadyButton()->label()->get_text(), "配備完了");
    EXPECT_EQ(engine->getWallet()->getBalance(), Reg::level->getInitialMoney());
    EXPECT_EQ(engine->getStageLabel()->label()->get_text(), "ステージ 3");
    EXPECT_TRUE(engine->getFieldEnvironment()->snowEmitter()->on);

    // The stage fades in from black over one second.
    EXPECT_TRUE(engine->getBlind()->visible());
    EXPECT_EQ(engine->getBlind()->alpha, 1);
    h.frames(30);
    EXPECT_GT(engine->getBlind()->alpha, 0);
    h.frames(34);  // one second of game time is 62.5 steps
    // 30 + 34 = 64 steps pass the 62.5 needed, so the fade has fully ended.
    EXPECT_EQ(engine->getBlind()->alpha, 0);
    engine->destroy();
}

TEST(TDGameEngine, TheLevelGoesWithTheEngineAndTheMapIsDestroyedOnce) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    auto engine = gx::make<TDGameEngine>("1", nullptr);
    auto level = engine->getLevel();
    auto group = level->getLevelMap()->getBackGroundTiles();
    auto tiles = group->members[0];
    // The tile group and one tilemap are held outside the level so the checks can show they were
    // destroyed, not merely unlinked.
    engine->destroy();
    EXPECT_FALSE(Reg::level);
    EXPECT_FALSE(level->getLevelMap()->getBackGroundTiles());
    EXPECT_FALSE(group->membersPresent());
    EXPECT_FALSE(tiles->exists());

    // A level published by a newer engine is not cleared by an older one.
    auto first = gx::make<TDGameEngine>("1", nullptr);
    auto second = gx::make<TDGameEngine>("2", nullptr);
    // second was built after first, so Reg::level already holds second's level and destroying
    // first must leave it alone.
    first->destroy();
    EXPECT_EQ(Reg::level, second->getLevel());
    second->destroy();
    EXPECT_FALSE(Reg::level);
}

TEST(TDGameEngine, RefusesAnUnknownStage) {
    td_test::BattleAssets assets;
    test::GameHarness h;
    try {
        // The throw must come before any level is published, which the empty Reg::level afterwards
        // confirms.
        gx::make<TDGameEngine>("9", nullptr);
        ADD_FAILURE();
    } catch (const gx::Error& e) {
        // The message quotes the id, so the search includes the double quotes.
        EXPECT_NE(std::string(e.what()).find("\"9\""), std::string::npos);
    }
    EXPECT_FALSE(Reg::level);
}
