#pragma once
#include "game/GameReset.h"

namespace testsupport {

// The game's process-wide state (registry, unit numbering, save window page,
// resource pack) as a new run has it, from construction to destruction. Put
// it first among a fixture's members: a pack or settings the fixture then
// installs for its case come on top of the fresh state, and are gone again
// when it ends.
struct FreshGameGlobals {
    FreshGameGlobals() { game::GameReset::newRun(); }
    ~FreshGameGlobals() { game::GameReset::newRun(); }
    FreshGameGlobals(const FreshGameGlobals&) = delete;
    FreshGameGlobals& operator=(const FreshGameGlobals&) = delete;
};

} // namespace testsupport
