/*
 * create() loads the saved settings and opens the assets, and only then requests the title, so the
 * title is made after both.
 */
#include "game/states/InitializeState.h"
#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/common/ScreenFlow.h"
#include "gx/GxG.h"
#include "gx/GxRef.h"

namespace game {

void InitializeState::create() {
    Reg::loadSystemData();
    MyAssets::initialize();
    ScreenFlow::go(ScreenFlow::title());
}

} // namespace game
