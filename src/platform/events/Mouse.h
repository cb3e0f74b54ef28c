#pragma once

namespace platform {

// The system pointer: where it is on the stage and whether the system cursor
// is shown.
class Mouse {
public:
    static void show();
    static void hide();
    // Whether the system cursor was last asked to be shown.
    static bool isShown() { return _shown; }

    // The pointer in stage pixels, as of the last pointer event.
    static double stageX() { return _stageX; }
    static double stageY() { return _stageY; }
    static void setStagePosition(double x, double y) {
        _stageX = x;
        _stageY = y;
    }

private:
    inline static bool _shown = true;
    inline static double _stageX = 0;
    inline static double _stageY = 0;
};

} // namespace platform
