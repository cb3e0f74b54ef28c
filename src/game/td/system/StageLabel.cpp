/*
 * Shows the text on a screen-fixed translucent backdrop. The text is kept in _text, so setText
 * before postConstruct still reaches the label when it is built.
 */
#include "game/td/system/StageLabel.h"

#include "gx/GxSprite.h"
#include "gx/util/GxPoint.h"

namespace game {

void StageLabel::postConstruct() {
    gx::GxGroup::postConstruct();
    auto backdrop = gx::make<gx::GxSprite>(410, 10);
    backdrop->makeGraphic(220, 50, 0xAA000033);
    backdrop->scrollFactor->set(0, 0);
    add(backdrop);

    _label = gx::make<gx::GxText>(410, 20, 220);
    add(_label);
    _label->setFormat(std::string("font_default"), 18, 0xFFFFFFFF, std::string("center"), gx::GxText::BORDER_SHADOW,
                      0xFF222222);
    _label->set_borderSize(1);
    _label->set_borderQuality(1);
    _label->scrollFactor->set(0, 0);
    // Picks up the constructor's text or any earlier setText.
    _label->set_text(_text);
}

void StageLabel::setText(const std::string& text) {
    _text = text;
    // Before postConstruct or after destroy, only _text changes.
    if (_label) _label->set_text(text);
}

void StageLabel::destroy() {
    gx::GxGroup::destroy();
    _label = nullptr;
}

} // namespace game
