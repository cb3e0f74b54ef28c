#pragma once
#include "game/states/PicturePageState.h"

namespace game {

// How to play: the page before the hint, on the road into the first battle.
class TutorialState final : public PicturePageState {
protected:
    GX_MADE_BY_MAKE;
    TutorialState() = default;
    std::string picture() const override { return "bg_howtoplay"; }
    gx::Ref<gx::GxState> nextState() const override;
};

} // namespace game
