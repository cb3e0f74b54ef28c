/*
 * Runs the settings overlay: create puts snow and an options window on the sub-state, update
 * watches for Escape, and every way out goes through close. close writes the system data and runs
 * the caller's onClose on its first call only, then always closes the base sub-state. The window
 * reaches close and the back-to-title callback through gx::weakCallback and gx::weakBind instead
 * of a plain pointer to this state. destroy drops the window and both callbacks.
 */
#include "game/states/sub/SettingsState.h"

#include "game/Reg.h"
#include "gx/util/GxSave.h"
#include "game/common/KeyInput.h"
#include "game/common/SnowEffect.h"
#include "game/novel/system/OptionsWindow.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

SettingsState::SettingsState(std::function<void()> onClose, std::function<void()> onClickBackTitleButton)
    : _onClose(std::move(onClose)), _onClickBackTitleButton(std::move(onClickBackTitleButton)) {
    // Missing callbacks become empty lambdas, so a caller may pass nullptr for either one.
    if (!_onClose) _onClose = [] {};
    if (!_onClickBackTitleButton) _onClickBackTitleButton = [] {};
}

void SettingsState::create() {
    gx::GxSubState::create();
    add(gx::make<SnowEffect>(true));
    _window = gx::make<OptionsWindow>(gx::weakCallback(this, &SettingsState::close),
                                      gx::weakBind(this, [](const gx::Ref<SettingsState>& me) {
                                          // destroy assigns nullptr to this member, so a click
                                          // that arrives after destroy finds it empty and does
                                          // nothing.
                                          if (!me->_onClickBackTitleButton) return;
                                          // The call runs on a copy, so it is unaffected if the
                                          // callback itself leads to destroy clearing the member.
                                          auto cb = me->_onClickBackTitleButton;
                                          cb();
                                      }));
    add(_window);
}

void SettingsState::update() {
    gx::GxSubState::update();
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) close();
}

void SettingsState::close() {
    // The flag makes the save and onClose happen once, however many close paths fire.
    if (!_closed) {
        _closed = true;
        // Declared before the save, so it is in scope for Reg::saveSystemData and ends with this
        // block.
        gx::GxSave::WriteInBackground offTheStep;  // the closing step does not wait for the disk
        Reg::saveSystemData();
        if (_onClose) {
            auto cb = _onClose;
            cb();
        }
    }
    // The base close runs on every call, not only the first.
    gx::GxSubState::close();
}

void SettingsState::destroy() {
    gx::GxSubState::destroy();
    _window = nullptr;
    _onClose = nullptr;
    _onClickBackTitleButton = nullptr;
}

} // namespace game
