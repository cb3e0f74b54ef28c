#include "game/states/PicturePageState.h"

#include "game/MyAssets.h"
#include "game/common/Palette.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"

namespace game {

void PicturePageState::create() {
    gx::GxState::create();
    set_bgColor(Palette::kDarkNavy);
    _blind = gx::make<BlindEffect>();
    _blind->set_visible(true);
    add(gx::make<gx::GxSprite>(0, 0, MyAssets::getBitmapData(picture())));
    add(_blind);
    _blind->fadeIn(1.0);
}

void PicturePageState::update() {
    gx::GxState::update();
    if (_bFadeOut || !_blind) return;
    bool clicked = gx::GxG::mouse && gx::GxG::mouse->justPressed();
    bool key = gx::GxG::keys && (gx::GxG::keys->checkStatus(13, gx::GxKey::PRESSED) ||
                                 gx::GxG::keys->checkStatus(27, gx::GxKey::PRESSED));
    if (!clicked && !key) return;
    _bFadeOut = true;
    // The fade holds the screen weakly: a switch made elsewhere drops it.
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    _blind->fadeOut(1.0, [weakSelf] {
        if (auto me = std::static_pointer_cast<PicturePageState>(weakSelf.lock()))
            gx::GxG::switchState(me->nextState());
    });
}

void PicturePageState::destroy() {
    gx::GxState::destroy();
    _blind = nullptr;
}

} // namespace game
