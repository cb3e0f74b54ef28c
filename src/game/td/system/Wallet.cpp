#include "game/td/system/Wallet.h"

#include "gx/GxSprite.h"
#include "gx/util/GxPoint.h"

namespace game {

void Wallet::postConstruct() {
    gx::GxGroup::postConstruct();
    auto backdrop = gx::make<gx::GxSprite>(410, 340);
    backdrop->makeGraphic(220, 60, 0xAA000033);
    backdrop->scrollFactor->set(0, 0);
    add(backdrop);

    _label = gx::make<gx::GxText>(410, 345, 220);
    _label->setFormat(std::string("font_default"), kFontSize, 0xFFFFFFFF, std::string("right"), gx::GxText::BORDER_SHADOW,
                      0xFF222222);
    _label->set_borderSize(1);
    _label->set_borderQuality(1);
    _label->scrollFactor->set(0, 0);
    add(_label);
    refresh();
}

void Wallet::charge(int32_t amount) {
    // Wraps like the 32-bit integer it is, never undefined.
    _balance = static_cast<int32_t>(static_cast<uint32_t>(_balance) + static_cast<uint32_t>(amount));
    refresh();
}

void Wallet::pay(int32_t amount) {
    _balance = static_cast<int32_t>(static_cast<uint32_t>(_balance) - static_cast<uint32_t>(amount));
    refresh();
}

void Wallet::refresh() {
    if (!_label) return;
    _label->set_text(std::to_string(_balance) + kUnit);
    // Large sums (the money mode gives up to 9999999) would wrap the unit
    // onto a second line below the backdrop: shrink only what does not fit.
    if (_label->get_size() != kFontSize) _label->set_size(kFontSize);
    const auto field = _label->get_textField();
    const double room = _label->get_fieldWidth() - 4;  // the field's gutter
    for (double size = kFontSize; size > kMinFontSize && (field->numLines() > 1 || field->textWidth() > room);) {
        _label->set_size(--size);
    }
}

void Wallet::destroy() {
    gx::GxGroup::destroy();
    _label = nullptr;
}

} // namespace game
