/*
 * Shows the load window over falling snow. The window's back button and Escape call close(), while
 * its load request goes to the load action. The overlay closes only when that action answers true.
 * close() calls onClose once and passes every call to the base.
 */
#include "game/states/sub/LoadState.h"

#include "game/common/KeyInput.h"
#include "game/common/SnowEffect.h"
#include "game/novel/system/LoadWindow.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

LoadState::LoadState(std::function<bool(int slot)> loadAction, std::function<void()> onClose)
    : _loadAction(std::move(loadAction)), _onClose(std::move(onClose)) {
    // A no-op stands in for a missing onClose.
    if (!_onClose) _onClose = [] {};
}

void LoadState::create() {
    gx::GxSubState::create();
    add(gx::make<SnowEffect>(true));
    _window = gx::make<LoadWindow>(
        gx::weakCallback(this, &LoadState::close), gx::weakBind(this, [](const gx::Ref<LoadState>& me, int slot) {
            if (!me->_loadAction) return false;
            // A local copy keeps the action alive even if it destroys this overlay, since
            // destroy() clears _loadAction.
            auto action = me->_loadAction;
            const bool loaded = action(slot);
            // On false the overlay stays open, so another slot can be picked.
            if (loaded) me->close();
            return loaded;
        }));
    add(_window);
}

void LoadState::update() {
    gx::GxSubState::update();
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) close();
}

void LoadState::close() {
    if (!_closed) {
        _closed = true;
        if (_onClose) {
            auto cb = _onClose;
            cb();
        }
    }
    gx::GxSubState::close();
}

void LoadState::destroy() {
    gx::GxSubState::destroy();
    _window = nullptr;
    _loadAction = nullptr;
    _onClose = nullptr;
}

} // namespace game
