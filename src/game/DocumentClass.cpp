#include "game/DocumentClass.h"
#include "platform/system/Lib.h"

namespace game {

std::shared_ptr<platform::Stage> DocumentClass::stage() const { return platform::Lib::current()->stage(); }

} // namespace game
