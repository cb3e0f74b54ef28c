/*
 * A horizontal slider that edits one numeric field of a GxFields object, named by varString.
 * postConstruct() sets defaults, places the group, validates the field name and builds the track,
 * handle and four labels in createSlider(). On every update(), a press inside the track bounds
 * moves the handle to the mouse, and updateValue() writes the matching value to the field. The
 * field is then read back, and the handle is snapped to the position of that value. So the handle
 * always shows the field's current value, even when other code changes it.
 */
#include "gx/addons/ui/GxSlider.h"

#include <algorithm>
#include <cmath>

#include "gx/GxG.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/util/GxColorUtil.h"
#include "gx/util/GxFields.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxRect.h"
#include "gx/util/GxSpriteUtil.h"
#include "gx/util/GxStringUtil.h"
#include "gx/system/frontEnds/LogFrontEnd.h"

namespace gx {

GxSlider::GxSlider(Ref<GxFields> Object, std::string VarString, double X, double Y, double MinValue, double MaxValue,
                   int Width, int Height, int Thickness, uint32_t Color, uint32_t HandleColor)
    : GxSpriteGroup(0, 0), _ctorVar(std::move(VarString)), _ctorX(X), _ctorY(Y) {
    minValue = MinValue;
    maxValue = MaxValue;
    _object = std::move(Object);
    _thickness = Thickness;
    _color = Color;
    _handleColor = HandleColor;
    _width = Width;
    _height = Height;
}

void GxSlider::postConstruct() {
    _justClicked = false;
    _justHovered = false;
    setVariable = true;
    callback = nullptr;
    decimals = 0;
    hoverAlpha = 0.5;
    GxSpriteGroup::postConstruct();
    set_x(_ctorX);
    set_y(_ctorY);
    // One more decimal than the bounds have. If getDecimals gives 0 for 0 and 1 for 1.5, the value
    // label shows 2 decimals.
    decimals = std::max(GxMath::getDecimals(minValue), GxMath::getDecimals(maxValue)) + 1;
    set_varString(_ctorVar);
    createSlider();
}

std::string GxSlider::set_varString(const std::string& Name) {
    if (_object && !_object->hasField(Name)) {
        // The slider then neither reads nor writes.
        const auto& object = *_object;
        if (GxG::log) GxG::log->error("Could not create GxSlider - '" + Name + "' is not a valid field of '" +
                        GxStringUtil::className(typeid(object), true) + "'");
        varString.reset();
    } else {
        varString = Name;
    }
    return Name;
}

void GxSlider::createSlider() {
    // The track sits 7 pixels in and 18 down, which leaves room above it for the name label.
    // _bounds is the hit area in world coordinates at creation time.
    offset->set(7, 18);
    _bounds = GxRect::get(x + 7, y + 18, _width, _height);
    // The cache key has the size, colour and thickness, so sliders that match in these share one
    // track graphic.
    std::string key = "slider:W=" + std::to_string(_width) + "H=" + std::to_string(_height) +
                      "C=" + GxColorUtil::ARGBtoHexString(_color) + "T=" + std::to_string(_thickness);
    body = make<GxSprite>(7, 18);
    body->makeGraphic(_width, _height, 0x00000000, false, key);
    GxLineStyle line;
    line.thickness = _thickness;
    line.color = _color;
    // The track is a line across the vertical middle of the body. The handle is a bar as wide as
    // the line is thick.
    GxSpriteUtil::drawLine(body, 0, _height * 0.5, _width, _height * 0.5, &line, nullptr);
    handle = make<GxSprite>(7, 18);
    handle->makeGraphic(_thickness, _height, _handleColor);
    auto label = [&](double lx, double ly, double width, std::optional<std::string> text, uint32_t colour) {
        Ref<GxText> t = make<GxText>(lx, ly, width, text);
        t->set_alignment("center");
        t->set_color(colour);
        return t;
    };
    nameLabel = label(7, 0, _width, varString, _color);
    // The value, min and max labels sit 3 pixels below the track. The min and max labels are 100
    // wide and centred on the track ends, hence the offset of 50.
    valueLabel = label(7, 18 + _height + 3, _width, std::nullopt, _handleColor);
    minLabel = label(7 - 50, 18 + _height + 3, 100, numberToString(minValue), _color);
    maxLabel = label(7 + _width - 50, 18 + _height + 3, 100, numberToString(maxValue), _color);
    add(body);
    add(handle);
    add(nameLabel);
    add(valueLabel);
    add(minLabel);
    add(maxLabel);
}

double GxSlider::get_relativePos() {
    // The handle travels the track width minus its own width. With width 100 and a handle 4 wide,
    // a handle 48 pixels from the left gives 0.5. Only the upper end is clamped.
    double pos = (handle->x - x - offset->x) / (_width - handle->width);
    return pos > 1 ? 1 : pos;
}

double GxSlider::get_expectedPos() {
    double left = x + offset->x;
    // This is the inverse of get_relativePos(). With min 0, max 10 and value 5 on the same track,
    // the handle goes 48 pixels in. The result is clamped to the track.
    double pos = left + (value - minValue) / (maxValue - minValue) * (_width - handle->width);
    if (pos > left + _width) pos = left + _width;
    if (pos < left) pos = left;
    return pos;
}

void GxSlider::updateValue() {
    double rel = get_relativePos();
    // Until something was written, position 0 counts as a change too, so a
    // first click at the track's very left end writes the minimum.
    if (rel == _lastPos && _wrote) return;
    // A relative position of 0.5 with bounds 0 and 10 writes 5. The callback still runs when
    // setVariable is off.
    if (setVariable && varString && _object) _object->setField(*varString, Dynamic(minValue + rel * (maxValue - minValue)));
    _wrote = true;
    _lastPos = rel;
    if (callback) {
        // The callback is copied, so it may replace itself while running.
        auto cb = callback;
        cb(rel);
    }
}

void GxSlider::update() {
    bool over = GxMath::mouseInGxRect(false, _bounds.get());
    bool pressed = GxG::mouse && GxG::mouse->pressed();
    if (over) {
        if (hoverAlpha != 1) set_alpha(hoverAlpha);
        // The hover sound plays once per entry into the bounds, and the click sound once per
        // press.
        if (hoverSound && !_justHovered && GxG::sound) GxG::sound->play(*hoverSound);
        _justHovered = true;
        if (pressed) {
            // The handle follows the mouse's screen x, and updateValue() turns that position into
            // a field value.
            handle->set_x(GxG::mouse->screenX);
            updateValue();
            if (clickSound && !_justClicked) {
                if (GxG::sound) GxG::sound->play(*clickSound);
                _justClicked = true;
            }
        } else {
            _justClicked = false;
        }
    } else {
        if (hoverAlpha != 1) set_alpha(1);
        _justHovered = false;
    }
    if (pressed && over) updateValue();
    if (varString && _object) {
        Dynamic v = _object->getField(*varString);
        // A null field leaves value unchanged. A non-numeric one makes it NaN.
        if (!v.isNull()) value = v.isNumber() ? v.asNumber() : std::nan("");
    }
    double expected = get_expectedPos();
    // The handle snaps to the position of the value just read, so the field, not the mouse,
    // decides where it is drawn.
    if (handle->x != expected) handle->set_x(expected);
    valueLabel->set_text(numberToString(GxMath::roundDecimal(value, decimals)));
    GxSpriteGroup::update();
}

void GxSlider::setTexts(std::optional<std::string> Name, bool ShowValue, std::optional<std::string> MinText,
                        std::optional<std::string> MaxText, int Size) {
    // An empty optional hides the label. A text sets it and shows it again.
    auto show = [](const Ref<GxText>& t, const std::optional<std::string>& text) {
        if (!t) return;
        if (!text) {
            t->set_visible(false);
        } else {
            t->set_text(*text);
            t->set_visible(true);
        }
    };
    show(nameLabel, Name);
    show(minLabel, MinText);
    show(maxLabel, MaxText);
    if (valueLabel) valueLabel->set_visible(ShowValue);
    for (const Ref<GxText>& t : {nameLabel, valueLabel, minLabel, maxLabel})
        if (t) t->set_size(Size);
}

void GxSlider::destroy() {
    // The parts are destroyed and nulled, and the bounds rectangle goes back to the pool, before
    // the group itself is destroyed.
    body = GxDestroyUtil::destroy(body);
    handle = GxDestroyUtil::destroy(handle);
    minLabel = GxDestroyUtil::destroy(minLabel);
    maxLabel = GxDestroyUtil::destroy(maxLabel);
    nameLabel = GxDestroyUtil::destroy(nameLabel);
    valueLabel = GxDestroyUtil::destroy(valueLabel);
    _bounds = GxDestroyUtil::put(_bounds);
    GxSpriteGroup::destroy();
}

} // namespace gx
