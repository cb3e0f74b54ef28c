// The reset of everything the game keeps for the whole run, as the program
// does it at start-up and every test before and after its case.
#include "game/GameReset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/AssetLoader.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/novel/system/SaveLoadBaseWindow.h"
#include "game/td/entity/Enemy.h"
#include "game/td/entity/Weapon.h"

using game::Reg;

namespace {

// The page the save and load windows share, which only the windows touch.
struct SharedSlotPage : game::SaveLoadBaseWindow {
    static int& page() { return _page; }
};

} // namespace

TEST(GameReset, ANewRunStartsFromNothingThePreviousRunLeft) {
    Reg::musicVolumeLevel = 2;
    Reg::seVolumeLevel = 0;
    Reg::messageSpeedLevel = 1;
    Reg::bClear = true;
    Reg::bEndingFlags.assign(Reg::ENDING_FLAGS, true);
    Reg::bTDClearFlags.assign(Reg::TD_CLEAR_FLAGS, true);
    Reg::bTDSkipMode = Reg::bTDMoneyMoneyMode = true;
    Reg::alreadys["sc_01#3"] = true;
    Reg::title = "第2話";
    Reg::year = 2;
    Reg::nChoose03 = 4;
    Reg::addLogMessage("あかり:こんにちは");
    game::Weapon::counter = 17;
    game::Enemy::counter = 230;
    SharedSlotPage::page() = 5;
    game::MyAssets::setLoader(std::make_shared<game::AssetLoader>());

    game::GameReset::newRun();

    EXPECT_EQ(Reg::musicVolumeLevel, 8);
    EXPECT_EQ(Reg::seVolumeLevel, 7);
    EXPECT_EQ(Reg::messageSpeedLevel, 7);
    EXPECT_FALSE(Reg::bClear);
    EXPECT_EQ(Reg::bEndingFlags, std::vector<bool>(Reg::ENDING_FLAGS, false));
    EXPECT_EQ(Reg::bTDClearFlags, std::vector<bool>(Reg::TD_CLEAR_FLAGS, false));
    EXPECT_FALSE(Reg::bTDSkipMode || Reg::bTDMoneyMoneyMode);
    EXPECT_TRUE(Reg::alreadys.empty());
    EXPECT_EQ(Reg::title, Reg::DEFAULT_TITLE);
    EXPECT_EQ(Reg::year, 0);
    EXPECT_EQ(Reg::nChoose03, 0);
    EXPECT_TRUE(Reg::logMessages.empty());
    EXPECT_EQ(game::Weapon::counter, 0);
    EXPECT_EQ(game::Enemy::counter, 0);
    EXPECT_EQ(SharedSlotPage::page(), 0);
    EXPECT_FALSE(game::MyAssets::currentLoader()) << "the pack is read again by the first screen";
}
