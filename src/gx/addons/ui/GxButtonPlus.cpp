/*
 * Builds a button from two looks, normal and highlight, each with an optional label. Each look is
 * a generated gradient image or pixels taken from other sprites. The constructor only stores its
 * arguments; postConstruct() creates the sprites and texts through the member setters. Each
 * update() runs updateButton(), which moves _status between NORMAL, HIGHLIGHT and PRESSED from the
 * mouse position. It swaps which look is visible and fires the enter and leave callbacks. A stage
 * MOUSE_UP listener, registered on the first update that finds a stage, turns a release while
 * still PRESSED into a click.
 */
#include "gx/addons/ui/GxButtonPlus.h"

#include "gx/GxG.h"
#include "gx/addons/display/GxExtendedSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/mouse/GxMouseButton.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/text/GxText.h"
#include "gx/util/GxGradient.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxRect.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace gx {

GxButtonPlus::GxButtonPlus(double X, double Y, Callback callback, std::optional<std::string> Label, int32_t Width,
                           int32_t Height)
    : GxSpriteGroup(X, Y, 0),
      _ctorCallback(std::move(callback)),
      _ctorLabel(std::move(Label)),
      _ctorWidth(Width),
      _ctorHeight(Height) {}

GxButtonPlus::~GxButtonPlus() { removeStageListener(); }

void GxButtonPlus::postConstruct() {
    // The object's set-up places the group through its setters.
    GxSpriteGroup::postConstruct();
    // The stored callback is moved out, so it is used exactly once.
    onClickCallback = std::move(_ctorCallback);

    set_buttonNormal(make<GxExtendedSprite>());
    _buttonNormal->setSize(_ctorWidth, _ctorHeight);
    updateInactiveButtonColors(offColor);
    _buttonNormal->set_solid(false);

    // At this point _status is NORMAL, so the setter hides the highlight and shows the normal
    // look. set_visible(false) below repeats this explicitly.
    set_buttonHighlight(make<GxExtendedSprite>());
    _buttonHighlight->setSize(_ctorWidth, _ctorHeight);
    updateActiveButtonColors(onColor);
    _buttonHighlight->set_solid(false);
    _buttonHighlight->set_visible(false);

    add(_buttonNormal);
    add(_buttonHighlight);

    if (_ctorLabel) {
        // Both labels start at y 3 inside the button and are as wide as the button. The highlight
        // label starts hidden, like its look.
        set_textNormal(make<GxText>(0, 3, _ctorWidth, *_ctorLabel));
        _textNormal->setFormat(std::nullopt, 8, 0xFFFFFF, std::string("center"), GxText::BORDER_NONE);
        set_textHighlight(make<GxText>(0, 3, _ctorWidth, *_ctorLabel));
        _textHighlight->setFormat(std::nullopt, 8, 0xFFFFFF, std::string("center"), GxText::BORDER_NONE);
        _textHighlight->set_visible(false);
        add(_textNormal);
        add(_textHighlight);
    }
    // The label is only needed during set-up.
    _ctorLabel.reset();
}

std::string GxButtonPlus::gradientKey(double width, double height, const std::vector<uint32_t>& colors) {
    // The key has the size, then each colour as its RGB part and its alpha apart: 0xFF008000
    // contributes 0x008000 and 255. Looks that match in size and colours share one cached bitmap.
    std::string key = "Gradient: " + numberToString(width) + " x " + numberToString(height) + ", colors: [";
    for (uint32_t c : colors) key += intToString(c & 0xFFFFFF) + "_" + intToString((c >> 24) & 255) + ", ";
    return key + "]";
}

void GxButtonPlus::paintGradient(const Ref<GxSprite>& sprite, const std::vector<uint32_t>& colors) {
    if (!sprite) return;
    const double w = sprite->width, h = sprite->height;
    const std::string key = gradientKey(w, h, colors);
    if (!GxG::bitmap->checkCache(key)) {
        Ref<CachedGraphics> entry = GxG::bitmap->create(toInt32(w), toInt32(h), 0, false, key);
        if (!entry || !entry->bitmap) return;
        // The whole bitmap gets the border colour first. The gradient then covers everything but a
        // one-pixel frame: for 100 x 20 it is 98 x 18 at (1, 1).
        entry->bitmap->fillRect(platform::Rectangle(0, 0, w, h), borderColor);
        // A look too small for a border and a gradient inside keeps the border alone.
        if (toInt32(w - 2) > 0 && toInt32(h - 2) > 0 && !colors.empty())
            GxGradient::overlayGradientOnBitmapData(entry->bitmap, toInt32(w - 2), toInt32(h - 2), colors, 1, 1);
    }
    // The sprite takes the cached bitmap, whether it was made just now or earlier.
    if (Ref<CachedGraphics> entry = GxG::bitmap->get(key)) sprite->set_pixels(entry->bitmap);
}

// The colours are stored even when there is no sprite to paint yet.
void GxButtonPlus::updateInactiveButtonColors(const std::vector<uint32_t>& Colors) {
    offColor = Colors;
    paintGradient(_buttonNormal, Colors);
}

void GxButtonPlus::updateActiveButtonColors(const std::vector<uint32_t>& Colors) {
    onColor = Colors;
    paintGradient(_buttonHighlight, Colors);
}

void GxButtonPlus::loadButtonGraphic(const Ref<GxSprite>& Normal, const Ref<GxSprite>& Highlight) {
    if (_buttonNormal && Normal) _buttonNormal->set_pixels(Normal->get_pixels());
    if (_buttonHighlight && Highlight) _buttonHighlight->set_pixels(Highlight->get_pixels());
    // Only the look matching the current status stays visible. Any status other than HIGHLIGHT
    // hides the highlight look.
    const Ref<GxExtendedSprite>& hidden = _status == HIGHLIGHT ? _buttonNormal : _buttonHighlight;
    if (hidden) hidden->set_visible(false);
}

// Puts a new member in the old one's slot of the group. Setting the member
// already there changes nothing (destroying it would leave a destroyed
// sprite in use); the old member is not destroyed when it is also the twin.
template <class M>
Ref<M> GxButtonPlus::setMember(Ref<M>& slot, const Ref<M>& twin, const Ref<M>& value, bool showTwin) {
    // A null value only empties the slot. The old member is neither destroyed nor removed from the
    // group.
    if (!value) {
        slot = nullptr;
        return value;
    }
    if (value == slot) return value;
    Ref<M> old = slot;
    if (old && old != twin) old->destroy();
    if (group && old) group->replace(old, value);
    // When the status is not the one this slot shows, the new member starts hidden and its twin is
    // shown.
    if (showTwin) {
        value->set_visible(false);
        if (twin) twin->set_visible(true);
    }
    slot = value;
    return value;
}

Ref<GxExtendedSprite> GxButtonPlus::set_buttonNormal(const Ref<GxExtendedSprite>& Value) {
    return setMember(_buttonNormal, _buttonHighlight, Value, _status != NORMAL);
}

Ref<GxExtendedSprite> GxButtonPlus::set_buttonHighlight(const Ref<GxExtendedSprite>& Value) {
    return setMember(_buttonHighlight, _buttonNormal, Value, _status != HIGHLIGHT);
}

Ref<GxText> GxButtonPlus::set_textNormal(const Ref<GxText>& Value) {
    return setMember(_textNormal, _textHighlight, Value, _status != NORMAL);
}

Ref<GxText> GxButtonPlus::set_textHighlight(const Ref<GxText>& Value) {
    return setMember(_textHighlight, _textNormal, Value, _status != HIGHLIGHT);
}

const std::string& GxButtonPlus::set_text(const std::string& Value) {
    // Both labels change only when the normal label exists and holds a different text. A button
    // without labels ignores the call.
    if (_textNormal && _textNormal->get_text() != Value) {
        _textNormal->set_text(Value);
        if (_textHighlight) _textHighlight->set_text(Value);
    }
    return Value;
}

void GxButtonPlus::update() {
    // The listener is added on the first update that finds a stage. Until then, every update tries
    // again.
    if (!_initialized) {
        if (auto stage = GxG::stage()) {
            _stage = stage;
            _upListener =
                stage->addEventListener(platform::MouseEvent::MOUSE_UP, weakCallback(this, &GxButtonPlus::onMouseUp));
            _initialized = true;
        }
    }
    GxSpriteGroup::update();
    updateButton();
}

void GxButtonPlus::updateButton() {
    const int32_t previous = _status;
    GxCameraList* cams = _buttonNormal ? _buttonNormal->get_cameras() : nullptr;
    bool fastClick = false;
    // With no cameras or no mouse, the button falls back to NORMAL.
    if (!cams || cams->empty() || !GxG::mouse) {
        _status = NORMAL;
    } else {
        bool over = false;
        for (size_t i = 0; i < cams->size(); ++i) {
            if (!GxMath::mouseInGxRect(false, _buttonNormal->get_rect().get())) continue;
            over = true;
            // A fresh press over the button makes it PRESSED. While the mouse stays over it, later
            // steps keep it PRESSED, because only NORMAL turns into HIGHLIGHT.
            if (GxG::mouse->get_justPressed()) {
                _status = PRESSED;
                fastClick = GxG::mouse->leftButton() &&
                            GxG::mouse->leftButton()->current == GxMouseButton::FAST_PRESS_RELEASE;
            } else if (_status == NORMAL) {
                _status = HIGHLIGHT;
            }
        }
        // Moving off the button drops any status to NORMAL, so a later release is not a click.
        if (!over) _status = NORMAL;
    }
    // Only changes into NORMAL or HIGHLIGHT switch the looks and fire callbacks. Going from NORMAL
    // to PRESSED keeps the normal look showing.
    if (_status != previous) {
        if (_status == NORMAL) {
            if (_buttonHighlight) _buttonHighlight->set_visible(false);
            if (_buttonNormal) _buttonNormal->set_visible(true);
            if (_textNormal) {
                if (_textHighlight) _textHighlight->set_visible(false);
                _textNormal->set_visible(true);
            }
            // The callbacks may drop or replace themselves while they run.
            if (Callback leave = leaveCallback) leave();
        } else if (_status == HIGHLIGHT) {
            if (_buttonNormal) _buttonNormal->set_visible(false);
            if (_buttonHighlight) _buttonHighlight->set_visible(true);
            if (_textNormal) {
                _textNormal->set_visible(false);
                if (_textHighlight) _textHighlight->set_visible(true);
            }
            if (Callback enter = enterCallback) enter();
        }
    }
    // Pressed and released between two steps: the release event came before
    // the press was seen, so the click completes here, once.
    if (fastClick) onMouseUp();
}

void GxButtonPlus::onMouseUp() {
    // A click needs the button to still be PRESSED, and to exist, be visible and be active at the
    // release. The callback is copied so it may replace itself while running.
    if (exists() && visible() && active() && _status == PRESSED && onClickCallback) {
        Callback click = onClickCallback;
        click();
    }
}

void GxButtonPlus::removeStageListener() {
    // An id of 0 means no listener is registered. The weak stage reference skips removal when the
    // stage is already gone.
    if (_upListener == 0) return;
    if (auto stage = _stage.lock()) stage->removeEventListener(platform::MouseEvent::MOUSE_UP, _upListener);
    _upListener = 0;
}

void GxButtonPlus::destroy() {
    // The listener is removed first, so no release can click a destroyed button. Resetting
    // _initialized makes a later update register it again.
    removeStageListener();
    _initialized = false;
    if (_buttonNormal) _buttonNormal->destroy();
    if (_buttonHighlight) _buttonHighlight->destroy();
    if (_textNormal) _textNormal->destroy();
    if (_textHighlight) _textHighlight->destroy();
    _buttonNormal = nullptr;
    _buttonHighlight = nullptr;
    _textNormal = nullptr;
    _textHighlight = nullptr;
    onClickCallback = nullptr;
    enterCallback = nullptr;
    leaveCallback = nullptr;
    GxSpriteGroup::destroy();
}

} // namespace gx
