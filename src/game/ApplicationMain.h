#pragma once
#include <string>
#include <vector>

namespace game {

// The program's entry class: package record, window request and the
// stage-ready set-up that adds Main.
class ApplicationMain {
public:
    static constexpr const char* COMPANY = "vorq";
    static constexpr const char* FILE = "Drumhollowstead";
    static constexpr const char* PACKAGE = "com.vorq.drumhollowstead";
    static constexpr const char* VERSION = "1.1.2";
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;
    static constexpr double FRAME_RATE = 60.0;
    // The program's command-line arguments (without the program name).
    static inline std::vector<std::string> args;

    // Records the package and runs the window until it is closed.
    static void main();
    // Runs once the stage exists (also used by tests on a headless stage).
    static void onStageReady();
};

} // namespace game
