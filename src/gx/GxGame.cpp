/*
 * Runs the game loop on top of the platform's display list. The constructor sets up GxG and the
 * rates. create, once the sprite is on a stage, opens the first state and hooks focus, frame and
 * resize events. Each enter-frame turns elapsed milliseconds into zero or more fixed steps and
 * then one draw. A step first applies a pending game reset, then update applies a pending state
 * switch before updating input, sound, plugins, the state and the cameras. Focus loss slows or
 * pauses the loop, and resizes pass through to the state and the scale mode.
 */
#include "gx/GxGame.h"
#include "platform/data/SharedObject.h"

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSubState.h"
#include "gx/system/GxSplash.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/system/frontEnds/PluginFrontEnd.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "gx/system/layer/TileSheetExt.h"
#include "gx/system/scaleModes/BaseScaleMode.h"
#include "gx/text/pxText/PxBitmapFont.h"
#include "gx/util/GxArrayUtil.h"
#include "gx/util/GxClass.h"
#include "gx/util/GxNumber.h"
#include "platform/events/FocusEvent.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"

namespace gx {

GxGame::GxGame(int gameWidth, int gameHeight, GxClass<GxState> initialState, double zoom, int updateFramerate,
               int drawFramerate, bool skipSplash, bool startFullscreen) {
    // The input container must exist before GxG::init, which builds the mouse on it, and the rates
    // come after init because their setters write into GxG::game. Starting the accumulator at one
    // step lets the first frame with any elapsed time run a step.
    _startFullscreen = startFullscreen;
    _inputContainer = std::make_shared<platform::Sprite>();
    GxG::init(this, gameWidth, gameHeight, zoom);
    GxG::set_updateFramerate(updateFramerate);
    GxG::set_drawFramerate(drawFramerate);
    _accumulator = _stepMS;
    _skipSplash = skipSplash;
    _initialState = initialState ? std::move(initialState) : classOf<GxState>();
    _addedId = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { create(&e); });
}

GxGame::~GxGame() {
    // Stage listeners and the frame label capture this, so both are removed before the object
    // goes; GxG::game is cleared only while it still points here.
    removeStageListeners();
    platform::Lib::setFrameLabel(nullptr);
    if (GxG::game == this) GxG::game = nullptr;
}

void GxGame::removeStageListeners() {
    if (auto s = _listenedStage.lock()) {
        s->removeEventListener(platform::FocusEvent::FOCUS_OUT, _focusOutId);
        s->removeEventListener(platform::FocusEvent::FOCUS_IN, _focusInId);
        s->removeEventListener(platform::Event::ENTER_FRAME, _enterFrameId);
        s->removeEventListener(platform::Event::RESIZE, _resizeId);
    }
    _listenedStage.reset();
}

void GxGame::create(platform::Event* event) {
    auto s = stage();
    // Not on a stage yet: the added-to-stage listener stays for a later event.
    if (!s) return;
    removeEventListener(platform::Event::ADDED_TO_STAGE, _addedId);
    _total = platform::Lib::getTimer();
    GxG::set_fullscreen(_startFullscreen);
    s->scaleMode = platform::StageScaleMode::NO_SCALE;
    s->align = platform::StageAlign::TOP_LEFT;
    s->setFrameRate(GxG::drawFramerate);
    addChild(_inputContainer);
    _listenedStage = s;
    _focusOutId = s->addEventListener(platform::FocusEvent::FOCUS_OUT, [this](platform::Event& e) { onFocusLost(&e); });
    _focusInId = s->addEventListener(platform::FocusEvent::FOCUS_IN, [this](platform::Event& e) { onFocus(&e); });
    // resetGame only requests the first state and switchState opens it at once, so the enter-frame
    // listener added next never finds the game without a state.
    resetGame();
    switchState();
    _enterFrameId = s->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(&e); });
    _resizeId = s->addEventListener(platform::Event::RESIZE, [this](platform::Event& e) { onResize(&e); });
    GxG::debugger->attach(s);
    // For the frame log: the screen and the windows open over it.
    platform::Lib::setFrameLabel([this] {
        std::string label;
        // Walks the state and its chain of substates: a state A with substate B gives A > B.
        for (GxState* st = _state.get(); st; st = st->subState.get()) {
            if (!label.empty()) label += " > ";
            label += className(typeid(*st));
        }
        return label;
    });
    auto current = platform::Lib::stage();
    if (current) resizeGame(current->stageWidth(), current->stageHeight());
}

void GxGame::onEnterFrame(platform::Event* event) {
    ticks = platform::Lib::getTimer();
    _elapsedMS = subWrap(ticks, _total);
    // _total moves on even when the frame is skipped below, so resuming after a pause counts only
    // the last frame's time, not the whole pause.
    _total = ticks;
    if (_lostFocus && GxG::autoPause) return;
    // While the VCR is paused, a frame runs only for a single-step request or for a pending state
    // switch.
    if (GxG::vcr->paused) {
        if (GxG::vcr->stepRequested) {
            GxG::vcr->stepRequested = false;
        } else if (_state == _requestedState) {
            return;
        }
    }
    if (GxG::fixedTimestep) {
        _accumulator = addWrap(_accumulator, _elapsedMS);
        if (_accumulator > _maxAccumulation) _accumulator = _maxAccumulation;
        // Strict comparison leaves an exact multiple unspent: with 16 ms steps, 16 + 17 = 33 runs
        // two steps and keeps 1 ms, while a cap of 32 runs one and keeps 16.
        while (_accumulator > _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
    GxG::debugger->update();
}

void GxGame::step() {
    if (_resetGame) {
        resetGame();
        _resetGame = false;
        GxG::vcr->onGameReset();
    }
    update();
}

void GxGame::resetGame() {
    GxG::signals->gameReset->dispatch();
    // The first reset with the splash not skipped requests the splash, stores the initial state as
    // its next state and sets _skipSplash. _gameJustStarted is set only when no splash hand-over
    // is pending, and makes the next switch dispatch gameStarted.
    if (_skipSplash || GxSplash::nextState) {
        _requestedState = _initialState.create();
        if (_requestedState) _requestedState->stateClass = _initialState;
        if (!GxSplash::nextState) _gameJustStarted = true;
    } else {
        GxSplash::nextState = _initialState;
        _requestedState = make<GxSplash>();
        _skipSplash = true;
    }
    GxG::reset();
}

void GxGame::update() {
    // An inactive or gone state also holds back a pending switch, since the switch is applied only
    // past this check.
    if (!_state || !_state->active() || !_state->exists()) return;
    if (_state != _requestedState) switchState();
    GxG::signals->preUpdate->dispatch();
    // Fixed steps always last _stepSeconds, scaled. Free steps use the frame time capped at
    // maxElapsed, so a 250 ms frame at timeScale 1 gives 0.1 seconds.
    if (GxG::fixedTimestep) {
        GxG::elapsed = _stepSeconds * GxG::timeScale;
    } else {
        GxG::elapsed = GxG::timeScale * (_elapsedMS / 1000.0);
        double cap = GxG::timeScale * GxG::maxElapsed;
        if (GxG::elapsed > cap) GxG::elapsed = cap;
    }
    updateInput();
    GxG::sound->update();
    GxG::plugins->update();
    // The local reference keeps the state alive through tryUpdate even if _state is replaced
    // meanwhile.
    Ref<GxState> state = _state;
    state->tryUpdate();
    GxG::cameras->update();
    GxG::signals->postUpdate->dispatch();
    GxArrayUtil::clearArray(GxG::swipes);
}

void GxGame::updateInput() { GxG::vcr->updateInput(); }

void GxGame::draw() {
    if (!_state || !_state->visible() || !_state->exists()) return;
    GxG::signals->preDraw->dispatch();
    TileSheetExt::_DRAWCALLS = 0;
    GxG::cameras->lock();
    GxG::plugins->draw();
    Ref<GxState> state = _state;
    state->draw();
    GxG::cameras->render();
    GxG::cameras->unlock();
    GxG::signals->postDraw->dispatch();
}

void GxGame::clearBetweenStates() {
    // What the old screen saved in the background is on disk before the next opens.
    platform::SharedObject::waitForWrites();
    PxBitmapFont::clearStorage();
    GxG::bitmap->clearCache();
    GxG::cameras->reset();
    GxG::inputs->reset();
    GxG::sound->destroy();
    GxG::plugins->onStateSwitch();
}

void GxGame::switchState() {
    clearBetweenStates();
    GxG::signals->stateSwitched->dispatch();
    // The old state is destroyed only after the front ends are cleared and listeners told. A null
    // request leaves no state, and update and draw then do nothing.
    if (_state) _state->destroy();
    _state = _requestedState;
    if (_state) createState();
    if (_gameJustStarted) gameStart();
}

void GxGame::createState() {
    try {
        _state->create();
        return;
    } catch (const std::exception& error) {
        Ref<GxState> instead = onStateCreateFailed ? onStateCreateFailed(_state, error) : nullptr;
        // With no handler or a null answer the original exception is rethrown unchanged.
        if (!instead) throw;
        // The half-made state goes as a finished one would.
        _state->destroy();
        clearBetweenStates();
        GxG::signals->stateSwitched->dispatch();
        // _requestedState is set too, so the next update sees no difference and does not switch
        // back to the failed state.
        _state = _requestedState = std::move(instead);
    }
    _state->create();
}

void GxGame::gameStart() {
    GxG::signals->gameStarted->dispatch();
    _gameJustStarted = false;
}

void GxGame::onFocusLost(platform::Event* event) {
    _lostFocus = true;
    GxG::signals->focusLost->dispatch();
    // _lostFocus is set either way, but it stops frames only under autoPause; without it only the
    // state is told. Under autoPause the state is not told and the stage drops to
    // focusLostFramerate.
    if (!GxG::autoPause) {
        if (_state) _state->onFocusLost();
        return;
    }
    if (auto s = stage()) s->setFrameRate(focusLostFramerate);
    GxG::sound->onFocusLost();
    GxG::inputs->onFocusLost();
}

void GxGame::onFocus(platform::Event* event) {
    // The platform sends one focus gain at start, which is ignored; but when
    // focus was lost before it came, it is the gain that resumes the game.
    if (!_onFocusFiredOnce) {
        _onFocusFiredOnce = true;
        if (!_lostFocus) return;
    }
    _lostFocus = false;
    GxG::signals->focusGained->dispatch();
    if (!GxG::autoPause) {
        if (_state) _state->onFocus();
        return;
    }
    if (auto s = stage()) s->setFrameRate(GxG::drawFramerate);
    GxG::sound->onFocus();
    GxG::inputs->onFocus();
}

void GxGame::onResize(platform::Event* event) {
    auto current = platform::Lib::stage();
    int width = current ? current->stageWidth() : 0;
    int height = current ? current->stageHeight() : 0;
    GxG::bitmap->onContext();
    if (_state) _state->onResize(width, height);
    GxG::plugins->onResize(width, height);
    GxG::signals->gameResized->dispatch(width, height);
    // The scale mode is measured after the state, plugins and listeners have seen the new size.
    resizeGame(width, height);
}

void GxGame::resizeGame(int width, int height) {
    GxG::_scaleMode->onMeasure(width, height);
    // The container's scale undoes the game's own: at game scale 2 it gets 0.5, a net 1, so the
    // input layers keep stage pixels.
    _inputContainer->scaleX = 1 / scaleX;
    _inputContainer->scaleY = 1 / scaleY;
}

} // namespace gx
