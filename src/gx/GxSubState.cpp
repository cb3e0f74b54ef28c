/*
 * Builds the overlay's background sprite after construction and colours it by writing pixel (0,0)
 * of that sprite's bitmap. close only flags the parent's pending reset, and only while this is
 * still the parent's open overlay. draw paints the background before the members.
 */
#include "gx/GxSubState.h"

#include "gx/system/GxBGSprite.h"

namespace gx {

GxSubState::GxSubState(uint32_t bgColor) : GxState(0), _initialBgColor(bgColor) {}

void GxSubState::postConstruct() {
    GxState::postConstruct();
    _bgSprite = make<GxBGSprite>();
    set_bgColor(_initialBgColor);
}

void GxSubState::close() {
    auto parent = _parentState.lock();
    if (parent && parent->subState.get() == this) parent->_requestSubStateReset = true;
}

void GxSubState::destroy() {
    GxState::destroy();
    closeCallback = nullptr;
    _parentState.reset();
    _bgSprite = nullptr;
}

void GxSubState::draw() {
    if (_bgSprite) _bgSprite->draw();
    GxState::draw();
}

uint32_t GxSubState::set_bgColor(uint32_t color) {
    if (_bgSprite) _bgSprite->pixels->setPixel32(0, 0, color);
    _bgColor = color;
    return color;
}

} // namespace gx
