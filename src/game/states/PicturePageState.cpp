/*
 * Shows picture() over a dark navy background under a blind that fades in over one second.
 * update() waits for a click or a held Enter or Escape, then fades out over one second through
 * _exit. The exit's callback builds nextState() only when the fade ends.
 */
#include "game/states/PicturePageState.h"

#include "game/MyAssets.h"
#include "game/common/KeyInput.h"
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
    add(MyAssets::spriteOrNothing(0, 0, picture()));
    add(_blind);
    _blind->fadeIn(1.0);
}

void PicturePageState::update() {
    gx::GxState::update();
    // Input is ignored once the exit is taken or after destroy() has cleared the blind.
    if (_exit.taken() || !_blind) return;
    bool clicked = gx::GxG::mouse && gx::GxG::mouse->justPressed();
    // pressed, not justPressed: a key held over from the previous screen counts.
    bool key = KeyInput::pressed(gx::GxKey::ENTER) || KeyInput::pressed(gx::GxKey::ESCAPE);
    if (!clicked && !key) return;
    // The fade holds the screen weakly: a switch made elsewhere drops it.
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    // If this page is gone by the end of the fade, the callback yields null, which go() ignores.
    // Music::Keep lets whatever is playing carry on.
    _exit.leave(_blind, 1.0, [weakSelf]() -> gx::Ref<gx::GxState> {
        auto me = std::static_pointer_cast<PicturePageState>(weakSelf.lock());
        return me ? me->nextState() : nullptr;
    }, nullptr, ScreenFlow::Music::Keep);
}

void PicturePageState::destroy() {
    gx::GxState::destroy();
    _blind = nullptr;
}

} // namespace game
