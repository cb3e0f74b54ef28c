#pragma once
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/system/PackageRecord.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

// The application: package record, the one window and its stage, the root
// clip, the millisecond timer and the main loop.
//
// Frame order (Lib::frame): on the first frame one FocusEvent.FOCUS_IN is
// sent to the stage; then every pending SDL event is taken, in arrival order,
// and handled completely (window events become stage RESIZE / FOCUS_IN /
// FOCUS_OUT, quit requests end the loop, then every SDL event handler sees
// it); then the frame handlers run; then Event.ENTER_FRAME goes to the stage
// and the display list; then the display list is drawn and presented.
//
// Tests build a stage with init(..., withWindow=false) (or with a window under
// SDL_VIDEODRIVER=dummy for pixel read-back), drive frames with frame(), set a
// fake clock with setTimer, and end with shutdown().
class Lib {
public:
    static constexpr int HARDWARE = 8;
    static constexpr int RESIZABLE = 4;
    static constexpr int VSYNC = 16;
    static constexpr int ALLOW_SHADERS = 128;
    static constexpr int FULLSCREEN = 1;

    using OnLoaded = std::function<void()>;
    using SdlEventHandler = std::function<void(const SDL_Event&)>;
    using FrameHandler = std::function<void()>;

    static void setPackage(const std::string& company, const std::string& file,
                           const std::string& packageName, const std::string& version);
    static const PackageRecord& package();

    // Creates the window and the stage, calls onLoaded once the stage exists,
    // then runs the main loop until the window is closed (or close() is
    // called, or the process gets SIGINT/SIGTERM, which SDL turns into a quit
    // request), and shuts down. Throws platform::Error when no window can be
    // made; errors thrown by listeners leave through here.
    static void create(const OnLoaded& onLoaded, int width, int height, double frameRate,
                       std::uint32_t color, int flags, const std::string& title);

    // create() without the loop. With withWindow false no window or renderer
    // is made (nothing is drawn) but SDL events still work, so tests can push
    // them. Throws platform::Error when already initialised.
    static void init(const OnLoaded& onLoaded, int width, int height, double frameRate,
                     std::uint32_t color, int flags, const std::string& title, bool withWindow);
    static bool initialized();
    // Runs one frame by hand (see the frame order above).
    static void frame();
    // Runs frames paced at the stage's frame rate until close is requested.
    static void run();
    static void close();
    // SIGINT/SIGTERM become a close request of the real loop; call first
    // thing in main so a signal during start-up is not fatal.
    static void installCloseSignals();
    // Whether SIGINT or SIGTERM came since installCloseSignals; waits outside
    // the loop (a message box) end on it too.
    static bool closeSignalled();
    static bool closeRequested();
    // Whether the program is asked to close: a close signal or close(), or,
    // looked for on the loop's thread only, the window's close waiting among
    // the events (which then ends the loop after this frame). A wait outside
    // the loop's pace (a pack that keeps moving) ends on it.
    static bool askedToClose();
    // Drops the stage, the root clip and the window; init may run again.
    static void shutdown();

    // The root clip; it is on the stage while Lib is initialised. A new one
    // is made after shutdown.
    static std::shared_ptr<MovieClip> current();
    // The stage, or none before init.
    static std::shared_ptr<Stage> stage();

    // Milliseconds since the clock started (first use). Tests replace the
    // clock with setTimer; an empty function restores the real one.
    static std::int32_t getTimer();
    static void setTimer(std::function<std::int32_t()> clock);

    // Opens an address in the user's browser (only http and https).
    static void getURL(const std::string& url);

    // Extension points for other platform parts (input translation, sound
    // completions): handlers run on the main thread in the order added.
    static int addSdlEventHandler(SdlEventHandler handler);
    static void removeSdlEventHandler(int id);
    static int addFrameHandler(FrameHandler handler);
    static void removeFrameHandler(int id);

    // With GX_FRAME_LOG in the environment (a threshold in ms; 8 when empty),
    // run() writes each frame whose work took longer to standard error, with
    // its parts and what this function says the program was doing. Off by
    // default: then frames measure nothing.
    static void setFrameLabel(std::function<std::string()> label);

    // The window and renderer, or null when headless.
    static SDL_Window* window();
    static SDL_Renderer* renderer();
};

} // namespace platform
