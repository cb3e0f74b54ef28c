#pragma once
#include "game/states/PicturePageState.h"

namespace game {

// The hint before the first battle; it always leads to stage "1".
class Hint1State final : public PicturePageState {
protected:
    GX_MADE_BY_MAKE;
    Hint1State() = default;
    std::string picture() const override { return "bg_hint1"; }
    gx::Ref<gx::GxState> nextState() const override;
};

} // namespace game
