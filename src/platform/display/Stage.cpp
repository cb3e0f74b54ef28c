/*
 * Keeps the stage's size, frame rate and display state, and sends RESIZE or ENTER_FRAME when they
 * change or a frame begins.
 */
#include "platform/display/Stage.h"
#include <cmath>

namespace platform {

Stage::Stage(int width, int height, double frameRate, std::uint32_t color)
    : color(color), _width(width), _height(height), _frameRate(60) {
    // Setting 60 first gives a fallback, since setFrameRate ignores a non-positive or non-finite
    // rate.
    setFrameRate(frameRate);
}

void Stage::setFrameRate(double fps) {
    if (std::isfinite(fps) && fps > 0) _frameRate = fps;
}

void Stage::setDisplayState(StageDisplayState state) {
    // An unchanged state returns early, so the window hook is not called again.
    if (state == _displayState) return;
    _displayState = state;
    if (onDisplayStateChange) onDisplayStateChange(state);
}

void Stage::setSize(int width, int height) {
    // An unchanged size returns early, so listeners see a RESIZE only for a real change.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::broadcastEnterFrame() {
    Event e(Event::ENTER_FRAME);
    broadcast(e);
}

} // namespace platform
