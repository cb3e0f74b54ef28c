#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "gx/GxRef.h"
#include "gx/GxState.h"
#include "gx/util/GxClass.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

namespace gx {

// The one game object: a display-list sprite that turns the platform's
// enter-frame events into fixed-length steps and one draw per frame, applies
// the deferred requests (game reset, state switch) and relays focus and
// window-size changes to the engine.
class GxGame : public platform::Sprite {
public:
    GxGame(int gameWidth = 640, int gameHeight = 480, GxClass<GxState> initialState = classOf<GxState>(),
           double zoom = 1.0, int updateFramerate = 60, int drawFramerate = 60, bool skipSplash = false,
           bool startFullscreen = false);
    ~GxGame() override;

    int32_t focusLostFramerate = 10;
    int32_t ticks = 0;

    // The running state (GxG::switchState asks for the next one).
    const Ref<GxState>& state() const { return _state; }
    // The sprite holding the input layers, above every camera.
    const std::shared_ptr<platform::Sprite>& inputContainer() const { return _inputContainer; }

    // Listeners of the platform events; the event may be absent.
    virtual void create(platform::Event* event);
    virtual void onFocus(platform::Event* event);
    virtual void onFocusLost(platform::Event* event);
    virtual void onResize(platform::Event* event);
    virtual void resizeGame(int width, int height);
    virtual void onEnterFrame(platform::Event* event);
    virtual void resetGame();
    virtual void switchState();
    // Asked when a state's create() throws: answers the state to open in its
    // place, or null to let the error go on. The answer is tried once; should
    // it fail too, its error goes on, so the two can never take turns.
    using StateCreateFailed = std::function<Ref<GxState>(const Ref<GxState>& failed, const std::exception& error)>;
    StateCreateFailed onStateCreateFailed;
    // What every screen change clears besides the screen itself; a screen
    // that starts over in place clears the same.
    void clearBetweenStates();
    virtual void gameStart();
    virtual void step();
    virtual void update();
    virtual void updateInput();
    virtual void draw();

protected:
    // GxG sets the rates and takes the requests for a state switch or reset;
    // the splash hands over to the first state when it ends.
    friend class GxG;
    friend class GxSplash;

    bool _gameJustStarted = false;
    GxClass<GxState> _initialState;
    Ref<GxState> _state;
    int32_t _total = 0;
    int32_t _accumulator = 0;
    int32_t _elapsedMS = 0;
    int32_t _stepMS = 0;
    double _stepSeconds = 0;
    int32_t _maxAccumulation = 0;
    bool _lostFocus = false;
    bool _onFocusFiredOnce = false;
    std::shared_ptr<platform::Sprite> _inputContainer;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    Ref<GxState> _requestedState;
    bool _resetGame = false;

private:
    void removeStageListeners();
    // Creates the new state; on failure, the one onStateCreateFailed names.
    void createState();
    std::weak_ptr<platform::Stage> _listenedStage;
    uint64_t _addedId = 0, _focusOutId = 0, _focusInId = 0, _enterFrameId = 0, _resizeId = 0;
};

} // namespace gx
