/*
 * Answers the root clip's stage, not this sprite's own placement.
 */
#include "game/DocumentClass.h"
#include "platform/app/Lib.h"

namespace game {

std::shared_ptr<platform::Stage> DocumentClass::stage() const { return platform::Lib::current()->stage(); }

} // namespace game
