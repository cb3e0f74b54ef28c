#pragma once

namespace platform {

// Where the stage's content is anchored in the window.
enum class StageAlign { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

} // namespace platform
