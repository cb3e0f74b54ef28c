/*
 * Wires the four pointer listeners in the constructor and keeps their ids so destroy can remove
 * each one. A press only sets a flag, and a later release on the button consumes it, flips the
 * toggle state and then calls the handler. Hover moves alpha by 0.2 each way, while toggle mode
 * sets alpha outright.
 */
#include "gx/system/ui/GxSystemButton.h"

#include "gx/system/ui/GxPointerRouter.h"
#include "platform/events/MouseEvent.h"

namespace gx {

GxSystemButton::GxSystemButton(std::shared_ptr<platform::BitmapData> Icon, std::function<void()> UpHandler,
                               bool ToggleMode) {
    // A null icon leaves the button with no child until changeIcon gives it one.
    if (Icon) _icon = std::make_shared<platform::Bitmap>(Icon);
    upHandler = std::move(UpHandler);
    toggleMode = ToggleMode;
    // Each id is kept so destroy can remove that exact listener.
    _upId = addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onMouseUp(e); });
    _downId = addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onMouseDown(e); });
    _outId = addEventListener(GxPointerRouter::MOUSE_OUT, [this](platform::Event& e) { onMouseOut(e); });
    _overId = addEventListener(GxPointerRouter::MOUSE_OVER, [this](platform::Event& e) { onMouseOver(e); });
}

void GxSystemButton::postConstruct() {
    // The parent check stops a second call from adding the icon twice.
    if (_icon && !_icon->parent()) addChild(_icon);
}

bool GxSystemButton::set_toggled(bool value) {
    // Toggled gives 0.3 and untoggled gives 1, which overwrites any hover offset; outside toggle
    // mode only the flag changes.
    if (toggleMode) alpha = value ? 0.3 : 1;
    _toggled = value;
    return value;
}

void GxSystemButton::changeIcon(std::shared_ptr<platform::BitmapData> icon) {
    // Only an icon still parented here is removed; a new Bitmap is made even when icon is null.
    if (_icon && _icon->parent().get() == this) removeChild(_icon);
    _icon = std::make_shared<platform::Bitmap>(std::move(icon));
    addChild(_icon);
}

void GxSystemButton::destroy() {
    removeEventListener(platform::MouseEvent::MOUSE_UP, _upId);
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, _downId);
    removeEventListener(GxPointerRouter::MOUSE_OUT, _outId);
    removeEventListener(GxPointerRouter::MOUSE_OVER, _overId);
    _icon.reset();
    upHandler = nullptr;
}

void GxSystemButton::onMouseUp(platform::Event&) {
    // A release with no press on this button before it, such as a drag onto it, does nothing.
    if (!enabled || !_mouseDown) return;
    set_toggled(!_toggled);
    _mouseDown = false;
    // The handler may destroy this button (a window's close): keep it alive.
    auto handler = upHandler;
    if (handler) handler();
}

void GxSystemButton::onMouseDown(platform::Event&) { _mouseDown = true; }
void GxSystemButton::onMouseOver(platform::Event&) { alpha -= 0.2; }
void GxSystemButton::onMouseOut(platform::Event&) { alpha += 0.2; }

} // namespace gx
