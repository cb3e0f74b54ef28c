/*
 * Shows the save window over falling snow. The back button and Escape close the overlay, and each
 * save request goes to the save action. Unlike loading, a successful save leaves the overlay open.
 */
#include "game/states/sub/SaveState.h"

#include "game/common/KeyInput.h"
#include "game/common/SnowEffect.h"
#include "game/novel/system/SaveWindow.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

SaveState::SaveState(std::function<bool(int slot)> saveAction) : _saveAction(std::move(saveAction)) {}

void SaveState::create() {
    gx::GxSubState::create();
    add(gx::make<SnowEffect>(true));
    _window = gx::make<SaveWindow>(
        gx::weakCallback(this, &SaveState::close), gx::weakBind(this, [](const gx::Ref<SaveState>& me, int slot) {
            if (!me->_saveAction) return false;
            // A local copy keeps the action alive even if it destroys this overlay, since
            // destroy() clears _saveAction.
            auto action = me->_saveAction;
            return action(slot);
        }));
    add(_window);
}

void SaveState::update() {
    gx::GxSubState::update();
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) close();
}

void SaveState::destroy() {
    gx::GxSubState::destroy();
    _window = nullptr;
    _saveAction = nullptr;
}

} // namespace game
