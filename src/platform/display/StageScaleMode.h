#pragma once

namespace platform {

// How the platform itself scales the stage content to the window. The engine
// always asks for NO_SCALE and fits the game picture itself.
enum class StageScaleMode { NO_SCALE, SHOW_ALL, EXACT_FIT, NO_BORDER };

} // namespace platform
