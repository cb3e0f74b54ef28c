#include "gx/system/GxSplash.h"

#include "gx/GxG.h"
#include "gx/GxGame.h"

namespace gx {

void GxSplash::create() {
    GxState::create();
    if (!nextState || !GxG::game) return;
    auto next = nextState->create();
    if (next) next->stateClass = *nextState;
    GxG::game->_requestedState = next;
    GxG::game->_gameJustStarted = true;
}

} // namespace gx
