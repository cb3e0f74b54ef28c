#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"
#include <cstdint>
#include <functional>

namespace platform {

// The root of the display list: its size is the window's drawable size in
// pixels. It receives Event.RESIZE, Event.ENTER_FRAME and the focus events;
// Lib creates the one stage and drives it.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, double frameRate, std::uint32_t color);

    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }

    StageAlign align = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
    // Background colour, 0xRRGGBB.
    std::uint32_t color = 0;

    // Frames per second the main loop paces itself to. Values that are not
    // positive numbers are ignored (the loop could never run a frame).
    double frameRate() const { return _frameRate; }
    void setFrameRate(double fps);

    StageDisplayState displayState() const { return _displayState; }
    // Switches the window between windowed and full screen (when a window
    // exists); the stage size follows with a RESIZE.
    void setDisplayState(StageDisplayState state);

    // New drawable size: stores it and dispatches Event.RESIZE to the stage
    // when it changed. Lib calls it on window resizes; tests may call it.
    void setSize(int width, int height);

    // Sends Event.ENTER_FRAME to every object of the display list that
    // listens for it (the stage first, then the tree in order).
    void broadcastEnterFrame();

    // Hook Lib installs to apply display state changes to the window.
    std::function<void(StageDisplayState)> onDisplayStateChange;

private:
    int _width, _height;
    double _frameRate;
    StageDisplayState _displayState = StageDisplayState::NORMAL;
};

} // namespace platform
