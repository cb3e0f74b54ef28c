/*
 * Runs one battle stage. The constructor checks the stage id and makes the sound player, and
 * create() hands both to the TDGameEngine. Escape opens a yes/no overlay whose answer either
 * leaves for the same stage again or just closes the overlay.
 */
#include "game/states/TDGameState.h"

#include "game/common/KeyInput.h"
#include "game/common/Palette.h"
#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/states/sub/DialogState.h"
#include "game/td/system/TDGameEngine.h"
#include "game/td/system/TDLevels.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

TDGameState::TDGameState(std::string level, bool overlook) : _overlook(overlook), _level(std::move(level)) {
    TDLevels::require(_level);
    // The player exists before create() so the engine can be given it, and so can the retry's
    // screen switch.
    _soundPlayer = std::make_shared<SoundPlayer>();
}

void TDGameState::create() {
    gx::GxState::create();
    set_bgColor(Palette::kDarkNavy);
    _engine = gx::make<TDGameEngine>(_level, _soundPlayer, _overlook);
    add(_engine);
}

void TDGameState::update() {
    gx::GxState::update();
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) {
        // The 400×200 box calls back through a weak callback, so an answer arriving after this
        // screen is gone does nothing.
        openSubState(
            gx::make<DialogState>(400, 200, kRetryQuestion, gx::weakCallback(this, &TDGameState::onRetryAnswer)));
    }
}

void TDGameState::onRetryAnswer(bool yes) {
    if (yes) {
        // No blind and a 0 duration switch at once; false turns the opening pan off, and this
        // screen's player is passed on.
        ScreenFlow::leave(nullptr, 0, ScreenFlow::battle(_level, false), _soundPlayer);
    } else {
        closeSubState();
    }
}

void TDGameState::destroy() {
    // The engine goes first: it borrows the player.
    gx::GxState::destroy();
    _engine = nullptr;
    _soundPlayer = nullptr;
}

} // namespace game
