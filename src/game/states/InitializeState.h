#pragma once
#include "gx/GxState.h"

namespace game {

// The game's first screen: loads the settings, opens the resource pack and
// hands over to the title, all before the first frame. A missing or damaged
// pack ends start-up with an error naming it.
class InitializeState final : public gx::GxState {
protected:
    GX_MADE_BY_MAKE;
    InitializeState() = default;

public:
    void create() override;
};

} // namespace game
