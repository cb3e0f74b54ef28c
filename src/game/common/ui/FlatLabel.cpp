/*
 * Builds a screen-fixed panel sprite with a caption on top, in the button's caption style. The
 * constructor only stores arguments; postConstruct makes both parts.
 */
#include "game/common/ui/FlatLabel.h"

#include "game/common/ui/FlatButton.h"
#include "gx/util/GxPoint.h"

namespace game {

FlatLabel::FlatLabel(int x, int y, int width, int height, std::string text, int fontSize, std::string align)
    : _fontSize(fontSize), _x(x), _y(y), _width(width), _height(height), _text(std::move(text)),
      _align(std::move(align)) {}

void FlatLabel::postConstruct() {
    gx::GxGroup::postConstruct();
    // The panel is added before the caption, so the caption draws over it.
    _background = gx::make<gx::GxSprite>(_x, _y);
    // Not unique: labels of one size share the panel bitmap.
    _background->makeGraphic(_width, _height, kPanelColor);
    _background->scrollFactor->set(0, 0);
    add(_background);

    // The caption is built by FlatButton::makeCaption, so labels and buttons share one caption
    // style and line-break rule.
    _label = FlatButton::makeCaption(_x, _y, _width, _text, _fontSize, _align);
    add(_label);
    _text.clear();
}

void FlatLabel::setText(const std::string& text) {
    // A backslash-n becomes a line break here too; this is a no-op when there is no caption.
    if (_label) _label->set_text(FlatButton::convertLineBreaks(text));
}

void FlatLabel::setBlend(std::optional<platform::BlendMode> blend) {
    if (_label) _label->set_blend(blend);
}

void FlatLabel::destroy() {
    gx::GxGroup::destroy();
    _label = nullptr;
    _background = nullptr;
}

} // namespace game
