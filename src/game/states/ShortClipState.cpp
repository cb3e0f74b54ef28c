#include "game/states/ShortClipState.h"

#include <utility>

#include "game/MyAssets.h"
#include "game/common/KeyInput.h"
#include "game/common/SoundPlayer.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"

namespace game {

ShortClipState::ShortClipState(std::string clip, gx::Ref<gx::GxState> nextState)
    : _clip(std::move(clip)), _nextState(std::move(nextState)) {}

void ShortClipState::create() {
    gx::GxState::create();
    // Asked first: a clip the pack cannot give fails here, before its music
    // or timer start (ScreenFlow then goes on to the next screen).
    auto picture = gx::make<gx::GxSprite>(0, 0, MyAssets::getBitmapData(_clip));
    _blind = gx::make<BlindEffect>();
    _blind->fadeIn(kFade);
    _bFinished = false;
    _timer = gx::GxTimer::create(kDuration, gx::weakCallback(this, &ShortClipState::leave));
    _soundPlayer = std::make_shared<SoundPlayer>();
    _soundPlayer->tryPlayMusic(kMusic, 0, false);
    add(picture);
    add(_blind);
}

void ShortClipState::update() {
    gx::GxState::update();
    if (_bFinished || _exit.taken() || !_timer || _timer->finished) return;
    bool key = KeyInput::justPressed(gx::GxKey::ENTER) || KeyInput::justPressed(gx::GxKey::ESCAPE) ||
               KeyInput::justPressed(gx::GxKey::SPACE);
    bool clicked = gx::GxG::mouse && gx::GxG::mouse->justPressed();
    if (!key && !clicked) return;
    _timer->cancel();
    _bFinished = true;
    leave();
}

void ShortClipState::leave() {
    // The timer and a skip in the same step must not both switch.
    if (!_blind) return;
    std::weak_ptr<gx::GxBasic> weakSelf = weak_from_this();
    _exit.leave(_blind, kFade, [weakSelf]() -> gx::Ref<gx::GxState> {
        auto me = std::static_pointer_cast<ShortClipState>(weakSelf.lock());
        if (!me) return nullptr;
        // Handed over exactly once; this screen no longer holds it.
        return std::exchange(me->_nextState, nullptr);
    }, _soundPlayer, ScreenFlow::Music::StopFirst);
}

void ShortClipState::destroy() {
    gx::GxState::destroy();
    if (_timer) _timer->cancel();
    _timer = nullptr;
    _blind = nullptr;
    if (_soundPlayer) _soundPlayer->stopMusic();
    _soundPlayer = nullptr;
    // A next screen never handed over was never created; dropping it is all.
    _nextState = nullptr;
}

} // namespace game
