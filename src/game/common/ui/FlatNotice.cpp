/*
 * Shows a one-button message box that reuses FlatDialog::buildBox for the frame and message, then
 * swaps its two buttons for one centred button. The box is built hidden and inactive; show sets
 * the text and reveals it. The button hides the box and then runs the close callback.
 */
#include "game/common/ui/FlatNotice.h"

#include "game/common/ui/FlatDialog.h"
#include "gx/GxG.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxSpriteUtil.h"

namespace game {

FlatNotice::FlatNotice(int width, int height, std::function<void()> onClose)
    : _onClose(std::move(onClose)), _width(width), _height(height) {}

void FlatNotice::postConstruct() {
    gx::GxGroup::postConstruct();
    // The yes/no box's frame and message; its two buttons give way to one.
    auto parts = FlatDialog::buildBox(*this, _width, _height, std::string(), nullptr, nullptr);
    // Each button is taken out of the group before it is destroyed, so the group keeps no
    // destroyed member.
    remove(parts.yes, true);
    remove(parts.no, true);
    parts.yes->destroy();
    parts.no->destroy();
    _message = parts.message;
    const double left = gx::GxG::width * 0.5 - _width * 0.5;
    const double top = gx::GxG::height * 0.5 - _height * 0.5;
    // The button is centred horizontally and sits on the same row as the dialog's buttons.
    // Example: width 300 gives left + 110, and y is top + height - 65.
    _ok = gx::make<FlatButton>(gx::toInt32(left + (_width - kButtonWidth) * 0.5), gx::toInt32(top + _height - 35 - 30),
                               kButtonWidth, 30, "OK", 21,
                               gx::weakCallback(this, &FlatNotice::onClick), "bc_alpha");
    add(_ok);
    set_visible(false);
    set_active(false);
}

void FlatNotice::show(const std::string& message) {
    // The text is set as given, with no backslash-n conversion.
    if (_message) _message->set_text(message);
    set_visible(true);
    set_active(true);
}

void FlatNotice::onClick() {
    set_visible(false);
    set_active(false);
    if (_onClose) {
        auto callback = _onClose;  // may destroy this box
        callback();
    }
}

void FlatNotice::destroy() {
    gx::GxGroup::destroy();
    _message = nullptr;
    _ok = nullptr;
    _onClose = nullptr;
}

} // namespace game
