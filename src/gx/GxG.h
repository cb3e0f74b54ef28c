#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gx/GxRef.h"

namespace platform {
class Stage;
}

namespace gx {

class GxGame;
class GxBasic;
class GxObject;
class GxSprite;
class GxState;
class GxCamera;
class GxVersion;
class GxRect;
class GxSave;
class GxSwipe;
class GxKeyboard;
class GxMouse;
class GxTouchManager;
class GxGamepadManager;
class InputFrontEnd;
class ConsoleFrontEnd;
class LogFrontEnd;
class BitmapLogFrontEnd;
class WatchFrontEnd;
class DebuggerFrontEnd;
class VCRFrontEnd;
class BitmapFrontEnd;
class CameraFrontEnd;
class PluginFrontEnd;
class SoundFrontEnd;
class SignalFrontEnd;
class BaseScaleMode;

// The engine's global registry: the one game, the game size, the time of the
// current step, the timing switches of the frame loop and one instance of
// every front end. Never instantiated.
class GxG {
    friend class GxGame;
public:
    GxG() = delete;

    static inline bool autoPause = true;
    static inline double timeScale = 1.0;
    static inline bool fixedTimestep = true;
    static inline int worldDivisions = 6;
    static inline Ref<GxVersion> VERSION;
    static inline double elapsed = 0;
    static inline double maxElapsed = 0.1;
    static inline bool fullscreen = false;
    static inline Ref<GxRect> worldBounds;
    static inline Ref<GxSave> save;
    static inline std::vector<Ref<GxSwipe>> swipes;
    static inline Ref<InputFrontEnd> inputs;
    static inline Ref<ConsoleFrontEnd> console;
    static inline Ref<LogFrontEnd> log;
    static inline Ref<BitmapLogFrontEnd> bitmapLog;
    static inline Ref<WatchFrontEnd> watch;
    static inline Ref<DebuggerFrontEnd> debugger;
    static inline Ref<VCRFrontEnd> vcr;
    static inline Ref<BitmapFrontEnd> bitmap;
    static inline Ref<CameraFrontEnd> cameras;
    static inline Ref<PluginFrontEnd> plugins;
    static inline Ref<SoundFrontEnd> sound;
    static inline Ref<SignalFrontEnd> signals;
    static inline GxGame* game = nullptr;
    static inline int width = 0;
    static inline int height = 0;
    static inline Ref<GxKeyboard> keys;
    static inline Ref<GxMouse> mouse;
    static inline Ref<GxTouchManager> touches;
    static inline Ref<GxGamepadManager> gamepads;
    static inline Ref<GxCamera> camera;
    static inline int drawFramerate = 0;

    // The class's static set-up: every field to its start value and every
    // front end made anew, in declaration order. Runs once before the first
    // game; tests run it again to start from a clean registry.
    static void staticSetup();
    static bool isSetUp() { return _setUp; }

    // Called once by the GxGame constructor.
    static void init(GxGame* game, int gameWidth, int gameHeight, double zoom);
    // Between games: caches, inputs, sounds, timing switches, world bounds.
    static void reset();

    // Deferred to the next step.
    static void switchState(const Ref<GxState>& state);
    static void resetState();
    static void resetGame();

    static void resizeGame(int width, int height);

    static Ref<GxState> state();
    static std::shared_ptr<platform::Stage> stage();

    // Steps per second as the step length gives it back (62 for 16 ms).
    static int updateFramerate();
    // Rates that could never step (0, negative, or faster than one step per
    // millisecond) are refused with an error.
    static int set_updateFramerate(int rate);
    static int set_drawFramerate(int rate);
    static bool set_fullscreen(bool value);
    static Ref<GxMouse> set_mouse(const Ref<GxMouse>& newMouse);
    static Ref<BaseScaleMode> set_scaleMode(const Ref<BaseScaleMode>& mode);
    static Ref<BaseScaleMode> scaleMode() { return _scaleMode; }

    using NotifyCallback = std::function<void(const Ref<GxObject>&, const Ref<GxObject>&)>;
    using ProcessCallback = std::function<bool(const Ref<GxObject>&, const Ref<GxObject>&)>;

    // Every overlapping pair of the first set (the current state when
    // missing) against the second (against itself when missing or the
    // same), found through the quad-tree over worldBounds. Pairs the process
    // callback accepts (all without one) go to the notify callback; true when
    // any did. A callback must not start another query: that is refused.
    static bool overlap(const Ref<GxBasic>& ObjectOrGroup1 = nullptr, const Ref<GxBasic>& ObjectOrGroup2 = nullptr,
                        NotifyCallback NotifyCallback = nullptr, ProcessCallback ProcessCallback = nullptr);
    // overlap with the object separation as process callback.
    static bool collide(const Ref<GxBasic>& ObjectOrGroup1 = nullptr, const Ref<GxBasic>& ObjectOrGroup2 = nullptr,
                        NotifyCallback NotifyCallback = nullptr);
    // GxCollision::pixelPerfectCheck.
    static bool pixelPerfectOverlap(const Ref<GxSprite>& Sprite1, const Ref<GxSprite>& Sprite2,
                                    int AlphaTolerance = 255, const Ref<GxCamera>& Camera = nullptr);

    static void openURL(const std::string& url, const std::string& target = "_blank");

private:
    static inline Ref<BaseScaleMode> _scaleMode;

    static inline bool _setUp = false;
};

} // namespace gx
