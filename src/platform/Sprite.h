#pragma once
#include "platform/DisplayObjectContainer.h"

namespace platform {

// The ordinary display container that game and engine classes derive from.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
};

} // namespace platform
