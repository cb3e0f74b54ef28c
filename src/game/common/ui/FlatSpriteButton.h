#pragma once
#include <functional>
#include <string>

#include "game/common/ui/FlatButton.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroup.h"

namespace game {

// A picture that can be clicked: an invisible "bc_alpha" button (a faint
// veil on hover and press) of width x height under the picture, which is
// shown at its natural size. Only the button's rectangle reacts.
class FlatSpriteButton final : public gx::GxGroup {
protected:
    GX_MADE_BY_MAKE;
    FlatSpriteButton(int x, int y, int width, int height, std::string graphic, std::function<void()> onClick);

public:
    void postConstruct();

    void destroy() override;

    const gx::Ref<FlatButton>& button() const { return _button; }
    const gx::Ref<gx::GxSprite>& picture() const { return _picture; }

private:
    gx::Ref<FlatButton> _button;
    gx::Ref<gx::GxSprite> _picture;

    int _x, _y, _width, _height;
    std::string _graphic;
    std::function<void()> _onClick;
};

} // namespace game
