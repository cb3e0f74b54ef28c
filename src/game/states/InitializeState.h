#pragma once
#include "gx/GxState.h"

namespace game {

// The game's first screen. Empty for now: the screen that loads the settings
// and the resource pack and opens the title replaces it.
class InitializeState : public gx::GxState {
public:
    InitializeState() = default;
};

} // namespace game
