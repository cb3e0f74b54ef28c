#pragma once

namespace platform {

// Windowed or full screen.
enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };

} // namespace platform
