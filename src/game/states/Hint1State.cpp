/*
 * Names stage "1" as the screen that follows the first hint picture.
 */
#include "game/states/Hint1State.h"

#include "game/states/TDGameState.h"

namespace game {

gx::Ref<gx::GxState> Hint1State::nextState() const { return gx::make<TDGameState>("1"); }

} // namespace game
