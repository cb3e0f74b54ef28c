#include "game/states/sub/SettingsState.h"

#include "game/Reg.h"
#include "game/common/KeyInput.h"
#include "game/common/SnowEffect.h"
#include "game/novel/system/OptionsWindow.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

SettingsState::SettingsState(std::function<void()> onClose, std::function<void()> onClickBackTitleButton)
    : _onClose(std::move(onClose)), _onClickBackTitleButton(std::move(onClickBackTitleButton)) {
    if (!_onClose) _onClose = [] {};
    if (!_onClickBackTitleButton) _onClickBackTitleButton = [] {};
}

void SettingsState::create() {
    gx::GxSubState::create();
    add(gx::make<SnowEffect>(true));
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    auto self = [weakSelf] { return std::static_pointer_cast<SettingsState>(weakSelf.lock()); };
    _window = gx::make<OptionsWindow>(
        [self] {
            if (auto me = self()) me->close();
        },
        [self] {
            if (auto me = self(); me && me->_onClickBackTitleButton) {
                auto cb = me->_onClickBackTitleButton;
                cb();
            }
        });
    add(_window);
}

void SettingsState::update() {
    gx::GxSubState::update();
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) close();
}

void SettingsState::close() {
    if (!_closed) {
        _closed = true;
        Reg::saveSystemData();
        if (_onClose) {
            auto cb = _onClose;
            cb();
        }
    }
    gx::GxSubState::close();
}

void SettingsState::destroy() {
    gx::GxSubState::destroy();
    _window = nullptr;
    _onClose = nullptr;
    _onClickBackTitleButton = nullptr;
}

} // namespace game
