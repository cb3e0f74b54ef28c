/*
 * Puts every run-wide static the game keeps back to its start values.
 */
#include "game/GameReset.h"

#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/novel/system/SaveLoadBaseWindow.h"
#include "game/td/entity/Enemy.h"
#include "game/td/entity/Weapon.h"

namespace game {

void GameReset::newRun() {
    Reg::staticSetup();
    Weapon::counter = 0;
    Enemy::counter = 0;
    SaveLoadBaseWindow::resetPage();
    // With no loader, has() answers false and loader() throws until initialize() opens the pack
    // file again.
    MyAssets::setLoader(nullptr);
}

} // namespace game
