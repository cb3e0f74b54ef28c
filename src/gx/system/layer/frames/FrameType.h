#pragma once

namespace gx {

enum class FrameType { REGULAR = 0, ROTATED = 1 };

} // namespace gx
