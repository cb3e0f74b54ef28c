/*
 * Plays the briefing before a battle. create sets up the picture, the small text window, a blind
 * for fades, the scenario script and looping music, then fades in. Each update reads input and
 * runs script commands until one asks to wait, showing text lines and marking each command read.
 * startGame is reached when the script is used up, cannot be loaded, or the text window's callback
 * fires; it cancels the typing and fades out. When the fade ends it calls close, which runs
 * onClose once, and destroy writes the read marks.
 */
#include "game/states/sub/ShireishitsuSceneState.h"

#include "game/MyAssets.h"
#include "game/Reg.h"
#include "game/novel/ScriptCommands.h"
#include "gx/util/GxSave.h"
#include "game/common/KeyInput.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/mouse/GxMouseButton.h"
#include "gx/util/GxPoint.h"

namespace game {

ShireishitsuSceneState::ShireishitsuSceneState(std::string senario, std::function<void()> onClose)
    : _senario(std::move(senario)), _onClose(std::move(onClose)) {}

void ShireishitsuSceneState::create() {
    gx::GxSubState::create();
    set_bgColor(0xFF000000);
    auto picture = MyAssets::spriteOrNothing(0, 0, "bg_shireishitsu_teki");
    picture->scrollFactor->set(0, 0);
    add(picture);

    // The window's callback is startGame, bound through gx::weakCallback.
    _textWindow = gx::make<MiniTextWindow>(gx::weakCallback(this, &ShireishitsuSceneState::startGame));
    add(_textWindow);
    _blind = gx::make<BlindEffect>();
    add(_blind);

    // A failed load leaves _script empty, and the next update then ends the scene at once.
    try {
        _script = std::make_unique<NovelScript>(_senario);
    } catch (const gx::Error& e) {
        // The battle goes on without its briefing rather than not at all.
        MyAssets::tellGoingOnWithout(
            _senario, "Briefing \"" + _senario + "\" cannot be read; the battle starts without it", e);
    }
    _soundPlayer = std::make_shared<SoundPlayer>();
    _soundPlayer->tryPlayMusic("meka_ge_keihou01", 0, true);
    _blind->fadeIn(0.5);
    // The flags are reset here, so the scene starts with its window shown, not waiting and not
    // shutting down.
    _bWait = false;
    _bActive = true;
    _bShutdown = false;
}

void ShireishitsuSceneState::update() {
    gx::GxSubState::update();
    if (!_script) startGame();
    // Once shutting down or out of commands, no input is read and no command runs.
    if (_bShutdown || !_script || !_script->hasNext()) return;
    updateInput();
    // Several commands can run in one frame: the loop stops only at a Wait command or at the end
    // of the script.
    while (!_bWait && _script->hasNext()) {
        auto command = _script->next();
        // The briefing shows pages and waits; it passes over every other command.
        const ScriptCommand* kind = findScriptCommand(command->type());
        // Command types with no entry count as None, so they are only marked read.
        const ScriptAction action = kind ? kind->action : ScriptAction::None;
        if (action == ScriptAction::SetText)
            setTextWindowText(kind->text(*command, ScriptKey::Text), kind->text(*command, ScriptKey::Name));
        else if (action == ScriptAction::Wait) _bWait = true;
        Reg::alreadyRead(_script->getCurrentScript(), _script->getCurrentIndex());
    }
    // The loop ended either on a wait or at the end; when the script is used up, the fade-out
    // starts in this same frame.
    _bWait = true;
    if (!_script->hasNext()) startGame();
}

void ShireishitsuSceneState::setTextWindowText(const std::string& text, const std::string& name) {
    _textWindow->setText(text, name);
    Reg::addLogMessage(name + ":" + text);
}

bool ShireishitsuSceneState::advanceRequested() const {
    if (KeyInput::justPressed(gx::GxKey::ENTER) || KeyInput::justPressed(gx::GxKey::Z)) return true;
    const auto& mouse = gx::GxG::mouse;
    if (mouse) {
        if (mouse->wheel < 0) return true;
        const int32_t state = mouse->leftButton() ? mouse->leftButton()->current : 0;
        if (state == gx::GxMouseButton::JUST_PRESSED || state == gx::GxMouseButton::FAST_PRESS_RELEASE) {
            // The area has no right edge: a click at (600, 380) lies on it and does not advance,
            // while one at (600, 420) does.
            const bool onSkip = mouse->x >= kSkipLeft && mouse->y >= kSkipTop && mouse->y <= kSkipBottom;
            if (!onSkip) return true;
        }
    }
    // Holding Ctrl advances only while Reg allows skipping the next command; _script is non-null
    // here, because update returns early without it.
    return KeyInput::pressed(gx::GxKey::CONTROL) && Reg::canSkip(_script->getCurrentScript(), _script->getCurrentIndex() + 1);
}

void ShireishitsuSceneState::updateInput() {
    // Space toggles the window: while it is hidden, every other input is ignored.
    if (!_bActive) {
        // Only Space brings a hidden window back.
        if (!_textWindow->visible() && KeyInput::justPressed(gx::GxKey::SPACE)) {
            _textWindow->set_visible(true);
            _bActive = true;
        }
        return;
    }
    if (KeyInput::justPressed(gx::GxKey::SPACE)) {
        _textWindow->set_visible(false);
        _bActive = false;
        return;
    }
    if (!advanceRequested()) return;
    // The first advance finishes the typing at once; the next one releases the wait, so the loop
    // runs on.
    if (_textWindow->isFinished())
        _bWait = false;
    else
        _textWindow->cancel();
}

void ShireishitsuSceneState::startGame() {
    // The first call sets the flag; later calls return here, so the fade starts only once.
    if (_bShutdown) return;
    _bShutdown = true;
    if (_textWindow) _textWindow->cancel();
    // close runs when the fade-out ends.
    if (_blind) _blind->fadeOut(0.5, gx::weakCallback(this, &ShireishitsuSceneState::close));
}

void ShireishitsuSceneState::close() {
    if (!_bClosed) {
        _bClosed = true;
        // The callback runs on a copy, so it is unaffected if the callback clears _onClose through
        // destroy.
        auto callback = _onClose;
        if (callback) callback();
        if (_soundPlayer) _soundPlayer->stopMusic();
    }
    gx::GxSubState::close();
}

// The inner block ends the background-write scope right after the read marks are saved.
void ShireishitsuSceneState::destroy() {
    {
        // This is the step that starts the battle: it does not wait for the disk.
        gx::GxSave::WriteInBackground offTheStep;
        Reg::saveAlreadies();
    }
    // The music is stopped here as well, in case close never ran.
    if (_soundPlayer) _soundPlayer->stopMusic();
    gx::GxSubState::destroy();
    _blind = nullptr;
    _textWindow = nullptr;
    _script.reset();
    _soundPlayer = nullptr;
    _onClose = nullptr;
}

} // namespace game
