/*
 * Puts a picture over a transparent-style FlatButton of the given size, so the button's rectangle
 * takes the clicks.
 */
#include "game/common/ui/FlatSpriteButton.h"

#include "gx/util/GxPoint.h"

namespace game {

FlatSpriteButton::FlatSpriteButton(int x, int y, int width, int height, std::string graphic,
                                   std::function<void()> onClick)
    : _x(x), _y(y), _width(width), _height(height), _graphic(std::move(graphic)), _onClick(std::move(onClick)) {}

void FlatSpriteButton::postConstruct() {
    gx::GxGroup::postConstruct();
    // The empty caption is given an explicit font size of 0, so no size is derived from the
    // height.
    _button = gx::make<FlatButton>(_x, _y, _width, _height, "", 0, std::move(_onClick), "bc_alpha");
    add(_button);
    _picture = gx::make<gx::GxSprite>(_x, _y, _graphic);
    _picture->scrollFactor->set(0, 0);
    // The picture is added after the button, so it draws on top.
    add(_picture);
}

void FlatSpriteButton::destroy() {
    gx::GxGroup::destroy();
    _button = nullptr;
    _picture = nullptr;
}

} // namespace game
