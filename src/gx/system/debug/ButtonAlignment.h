#pragma once

namespace gx {

// Where a button sits on the debugger overlay's bar.
enum class ButtonAlignment { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

} // namespace gx
