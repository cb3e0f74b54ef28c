#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleAssets.h"
#include "game/Reg.h"
#include "game/common/BlindEffect.h"
#include "game/common/SoundPlayer.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatDialog.h"
#include "game/states/TDGameState.h"
#include "game/td/entity/EnemyGroup.h"
#include "game/td/entity/WeaponGroup.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevel.h"
#include "game/td/system/ToastMessage.h"
#include "game/td/system/Wallet.h"
#include "game/td/system/WeaponDeployWindow.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "support/FreshGameGlobals.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"

namespace td_test {

// Remembers every effect played through the engine's sound front end.
struct RecordingSound : gx::SoundFrontEnd {
    std::vector<std::string> played;
    gx::Ref<gx::GxSound> play(const std::string& id, double volume, bool looped, bool autoDestroy,
                              std::function<void()> onComplete) override {
        played.push_back(id);
        return gx::SoundFrontEnd::play(id, volume, looped, autoDestroy, std::move(onComplete));
    }
    int count(const std::string& id) const { return static_cast<int>(std::count(played.begin(), played.end(), id)); }
};

// A battle screen on the game's real assets, with a temporary save folder
// (the briefing writes the read marks) and the effects recorded; the
// game's globals start fresh and are reset again after each test.
class BattleFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        sound = std::make_shared<RecordingSound>();
        gx::GxG::sound = sound;
    }
    // A stage without the opening pan: the view stands at the top of the
    // field, so world (x, y) is on the screen at (x + 16, y).
    gx::Ref<game::TDGameEngine> open(const std::string& stage) {
        gx::GxG::switchState(gx::make<game::TDGameState>(stage, false));
        frame();
        return engine();
    }
    gx::Ref<game::TDGameState> screen() const { return harness->stateAs<game::TDGameState>(); }
    gx::Ref<game::TDGameEngine> engine() const { return screen() ? screen()->getEngine() : nullptr; }

    testsupport::FreshGameGlobals fresh;
    testsupport::TempSaveDir saves;
    BattleAssets assets;
    std::shared_ptr<RecordingSound> sound;
};

} // namespace td_test
