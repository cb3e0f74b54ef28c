/*
 * Implements the engine-wide registry behind GxG's static members. staticSetup builds every field
 * and front end. init binds them to the one GxGame and its input devices. reset returns caches,
 * inputs, timing switches and world bounds to their start between games. State switches, restarts
 * and game resets are only stored on the game, which applies them on a later step, while the rate
 * setters write the step length and accumulation cap straight into it. overlap and collide run one
 * quad-tree query at a time, guarded by a file-local flag.
 */
#include "gx/GxG.h"

#include <cmath>
#include <regex>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxGame.h"
#include "gx/GxState.h"
#include "gx/GxObject.h"
#include "gx/input/GxSwipe.h"
#include "gx/input/gamepad/GxGamepadManager.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/input/touch/GxTouchManager.h"
#include "gx/system/GxQuadTree.h"
#include "gx/system/GxVersion.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/debug/Window.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/frontEnds/BitmapLogFrontEnd.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/frontEnds/ConsoleFrontEnd.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/system/frontEnds/InputFrontEnd.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "gx/system/frontEnds/PluginFrontEnd.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "gx/system/frontEnds/SoundFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "gx/system/frontEnds/WatchFrontEnd.h"
#include "gx/system/scaleModes/BaseScaleMode.h"
#include "gx/system/scaleModes/RatioScaleMode.h"
#include "gx/text/pxText/PxBitmapFont.h"
#include "gx/util/GxCollision.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxRect.h"
#include "gx/util/GxSave.h"
#include "gx/util/GxNumber.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"

namespace gx {

// Gives every field its start value and builds each front end, the save and a zero-sized
// world-bounds rect anew, so a second call drops whatever the old front ends held; the game and
// input devices go back to null until init.
void GxG::staticSetup() {
    autoPause = true;
    timeScale = 1.0;
    fixedTimestep = true;
    worldDivisions = 6;
    VERSION = std::make_shared<GxVersion>(3, 3, 11);
    elapsed = 0;
    maxElapsed = 0.1;
    fullscreen = false;
    worldBounds = GxRect::get(0, 0, 0, 0);
    save = std::make_shared<GxSave>();
    swipes.clear();
    LogStyle::staticSetup();
    Window::WINDOW_AMOUNT = 0;
    inputs = std::make_shared<InputFrontEnd>();
    console = std::make_shared<ConsoleFrontEnd>();
    log = std::make_shared<LogFrontEnd>();
    bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    watch = std::make_shared<WatchFrontEnd>();
    debugger = std::make_shared<DebuggerFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    bitmap = std::make_shared<BitmapFrontEnd>();
    cameras = std::make_shared<CameraFrontEnd>();
    plugins = std::make_shared<PluginFrontEnd>();
    sound = std::make_shared<SoundFrontEnd>();
    signals = std::make_shared<SignalFrontEnd>();
    _scaleMode = std::make_shared<RatioScaleMode>();
    game = nullptr;
    width = 0;
    height = 0;
    keys = nullptr;
    mouse = nullptr;
    touches = nullptr;
    gamepads = nullptr;
    camera = nullptr;
    drawFramerate = 0;
    _setUp = true;
}

void GxG::init(GxGame* theGame, int gameWidth, int gameHeight, double zoom) {
    if (!_setUp) staticSetup();
    game = theGame;
    // Negative sizes are taken by magnitude, so -640 by 480 gives a 640 by 480 game.
    width = std::abs(gameWidth);
    height = std::abs(gameHeight);
    GxCamera::defaultZoom = zoom;
    if (auto s = stage()) _scaleMode->onMeasure(s->stageWidth(), s->stageHeight());
    keys = inputs->add(make<GxKeyboard>());
    // The mouse goes through set_mouse so that a second init without staticSetup replaces and
    // destroys the existing mouse instead of adding another. It is built on the game's input
    // container, which the GxGame constructor creates before calling here.
    set_mouse(make<GxMouse>(theGame->_inputContainer));
    touches = inputs->add(make<GxTouchManager>());
    gamepads = inputs->add(make<GxGamepadManager>());
    save->bind("gx");
    sound->loadSavedPrefs();
}

void GxG::reset() {
    PxBitmapFont::clearStorage();
    GxRandom::resetGlobalSeed();
    bitmap->clearCache();
    inputs->reset();
    sound->destroy(true);
    timeScale = 1.0;
    elapsed = 0;
    maxElapsed = 0.1;
    autoPause = true;
    fixedTimestep = true;
    // A 10-pixel margin around the game: 640 by 480 gives a rect at -10, -10 sized 660 by 500, the
    // area overlap hands to the quad-tree.
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

// Only stored: on its next step GxGame::update sees _state differ from _requestedState and
// switches then. Without a game the request is dropped.
void GxG::switchState(const Ref<GxState>& state) {
    if (game) game->_requestedState = state;
}

void GxG::resetState() {
    if (!game || !game->_state) return;
    const auto& cls = game->_state->stateClass;
    if (!cls || !*cls) throw Error("resetState: the current state was not made from a class reference");
    Ref<GxState> next = cls->create();
    // The fresh instance is tagged with the same class so the restarted state can itself be
    // restarted.
    next->stateClass = cls;
    game->_requestedState = next;
}

void GxG::resetGame() {
    if (game) game->_resetGame = true;
}

void GxG::resizeGame(int w, int h) { _scaleMode->onMeasure(w, h); }

Ref<GxState> GxG::state() { return game ? game->_state : nullptr; }

std::shared_ptr<platform::Stage> GxG::stage() { return platform::Lib::stage(); }

int GxG::updateFramerate() {
    if (!game || game->_stepMS <= 0) return 0;
    return 1000 / game->_stepMS;
}

int GxG::set_updateFramerate(int rate) {
    if (rate <= 0 || rate > 1000)
        throw Error("Invalid update rate " + std::to_string(rate) + ": it must lie between 1 and 1000 steps per second");
    // Without a game the rate is checked but stored nowhere.
    if (!game) return rate;
    game->_stepMS = toInt32(std::fabs(1000.0 / rate));
    game->_stepSeconds = game->_stepMS / 1000.0;
    // A cap of one step or less would never let the strict comparison step.
    if (game->_maxAccumulation <= game->_stepMS) game->_maxAccumulation = game->_stepMS + 1;
    return rate;
}

int GxG::set_drawFramerate(int rate) {
    if (rate <= 0) throw Error("Invalid draw rate " + std::to_string(rate) + ": it must be at least 1 frame per second");
    drawFramerate = rate;
    if (!game) return rate;
    if (game->stage()) game->stage()->setFrameRate(drawFramerate);
    // The cap is just under two draw frames: a rate of 50 gives 40 - 1 = 39 ms, so with a 10 ms
    // step one frame runs at most three steps (at 39, 29 and 19, leaving 9). It reads _stepMS,
    // which is why the GxGame constructor sets the update rate first.
    game->_maxAccumulation = toInt32(2000.0 / drawFramerate) - 1;
    if (game->_maxAccumulation <= game->_stepMS) game->_maxAccumulation = game->_stepMS + 1;
    return rate;
}

bool GxG::set_fullscreen(bool value) {
    if (auto s = stage()) s->setDisplayState(value ? platform::StageDisplayState::FULL_SCREEN
                                                   : platform::StageDisplayState::NORMAL);
    fullscreen = value;
    return value;
}

Ref<GxMouse> GxG::set_mouse(const Ref<GxMouse>& newMouse) {
    if (!mouse) {
        mouse = inputs->add(newMouse);
        return mouse;
    }
    // Later mice replace the current one inside the input front end, and the old one is destroyed
    // only once the field points at its successor. If the front end refuses the swap, the current
    // mouse stays and is returned.
    if (auto replaced = inputs->replace(mouse, newMouse)) {
        Ref<GxMouse> old = mouse;
        mouse = replaced;
        old->destroy();
        return newMouse;
    }
    return mouse;
}

Ref<BaseScaleMode> GxG::set_scaleMode(const Ref<BaseScaleMode>& mode) {
    _scaleMode = mode;
    // Re-runs the game's resize handling with no event so the new mode measures the stage at once.
    if (game) game->onResize(nullptr);
    return mode;
}

namespace {
// True while an overlap query runs; the guard in overlap clears it on every exit.
bool overlapRunning = false;
} // namespace

bool GxG::overlap(const Ref<GxBasic>& ObjectOrGroup1, const Ref<GxBasic>& ObjectOrGroup2,
                  NotifyCallback NotifyCallback, ProcessCallback ProcessCallback) {
    // The tree keeps its working state in class fields: a nested query would
    // overwrite it and hand the outer one's list cells back to the pool.
    if (overlapRunning) throw Error("GxG.overlap: a callback may not start another overlap or collide");
    Ref<GxBasic> first = ObjectOrGroup1 ? ObjectOrGroup1 : std::static_pointer_cast<GxBasic>(state());
    // A second set equal to the first is dropped, so the tree tests the set against itself, as
    // when the second is missing.
    Ref<GxBasic> second = ObjectOrGroup2 == first ? nullptr : ObjectOrGroup2;
    if (!first) return false;
    GxQuadTree::divisions = worldDivisions;
    const GxRect bounds = worldBounds ? *worldBounds : GxRect();
    GxQuadTree* quadTree = GxQuadTree::recycle(bounds.x, bounds.y, bounds.width, bounds.height);
    struct Guard {
        GxQuadTree* tree;
        // Runs whether execute returns or a callback throws, so the tree goes back and later
        // queries are not refused.
        ~Guard() {
            tree->destroy();
            overlapRunning = false;
        }
    } guard{quadTree};
    overlapRunning = true;
    quadTree->load(first, second, std::move(NotifyCallback), std::move(ProcessCallback));
    return quadTree->execute();
}

bool GxG::collide(const Ref<GxBasic>& ObjectOrGroup1, const Ref<GxBasic>& ObjectOrGroup2,
                  NotifyCallback NotifyCallback) {
    return overlap(ObjectOrGroup1, ObjectOrGroup2, std::move(NotifyCallback), &GxObject::separate);
}

bool GxG::pixelPerfectOverlap(const Ref<GxSprite>& Sprite1, const Ref<GxSprite>& Sprite2, int AlphaTolerance,
                              const Ref<GxCamera>& Camera) {
    return GxCollision::pixelPerfectCheck(Sprite1, Sprite2, AlphaTolerance, Camera);
}

void GxG::openURL(const std::string& url, const std::string& target) {
    static const std::regex scheme("^https?://");
    std::string address = std::regex_search(url, scheme) ? url : "http://" + url;
    platform::Lib::getURL(address);
}

} // namespace gx
