#pragma once

namespace gx {

// The arrangements of the debugger overlay's windows.
enum class DebuggerLayout { STANDARD = 0, MICRO = 1, BIG = 2, TOP = 3, LEFT = 4, RIGHT = 5 };

} // namespace gx
