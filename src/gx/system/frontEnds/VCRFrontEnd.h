#pragma once

namespace gx {

// Pause-and-step flags of the replay controls, read by the frame loop.
class VCRFrontEnd {
public:
    bool paused = false;
    bool stepRequested = false;

    // While paused the platform cursor is shown, unless the mouse uses it anyway.
    void pause();
    void resume();
};

} // namespace gx
