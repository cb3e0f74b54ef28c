/*
 * Lists the blend modes that a draw call can be asked to use.
 */
#pragma once

namespace platform {

enum class BlendMode { NORMAL, ADD, MULTIPLY, SCREEN, LIGHTEN, DARKEN, DIFFERENCE, SUBTRACT, INVERT, ALPHA, ERASE, OVERLAY, HARDLIGHT, LAYER };

} // namespace platform
