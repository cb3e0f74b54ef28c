/*
 * Shows the yes/no overlay and delivers one answer. create() builds the box with weakly bound yes
 * and no callbacks. A button or Escape goes through onClick, which answers once and then calls
 * close(). close() runs the close callback once before the base close.
 */
#include "game/states/sub/DialogState.h"

#include "game/common/KeyInput.h"
#include "game/common/ui/FlatDialog.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"

namespace game {

DialogState::DialogState(int width, int height, std::string message, std::function<void(bool)> onClick,
                         std::function<void()> onClose)
    : _message(std::move(message)), _onClick(std::move(onClick)), _onClose(std::move(onClose)), _width(width),
      _height(height) {
    if (!_onClick) throw gx::Error("A yes/no box needs an answer callback: \"" + _message + "\"");
    // A no-op stands in for a missing close callback.
    if (!_onClose) _onClose = [] {};
}

void DialogState::create() {
    gx::GxSubState::create();
    auto answer = [this](bool value) {
        // Weak binding makes a press that arrives after the overlay is destroyed do nothing.
        return gx::weakBind(this, [value](const gx::Ref<DialogState>& me) { me->onClick(value); });
    };
    _messageText = FlatDialog::buildBox(*this, _width, _height, _message, answer(true), answer(false)).message;
}

void DialogState::update() {
    gx::GxSubState::update();
    if (KeyInput::justPressed(gx::GxKey::ESCAPE)) onClick(false);
}

void DialogState::onClick(bool answer) {
    // A button and Escape in one step still answer once.
    if (_answered || !_onClick) return;
    _answered = true;
    // The callback is copied first because it may destroy this overlay, and destroy() clears
    // _onClick while it runs.
    auto callback = _onClick;
    callback(answer);
    close();
}

void DialogState::close() {
    // _closed keeps the callback to one run; the base close is still asked each time.
    if (!_closed && _onClose) {
        _closed = true;
        auto callback = _onClose;
        callback();
    }
    gx::GxSubState::close();
}

void DialogState::destroy() {
    gx::GxSubState::destroy();
    _messageText = nullptr;
    _onClick = nullptr;
    _onClose = nullptr;
}

} // namespace game
