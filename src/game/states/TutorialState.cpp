/*
 * A picture page showing "bg_howtoplay" whose next screen is a Hint1State.
 */
#include "game/states/TutorialState.h"

#include "game/states/Hint1State.h"

namespace game {

gx::Ref<gx::GxState> TutorialState::nextState() const { return gx::make<Hint1State>(); }

} // namespace game
