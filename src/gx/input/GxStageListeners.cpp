/*
 * Gets the stage for input listeners from the platform's Lib.
 */
#include "gx/input/GxStageListeners.h"

#include "platform/app/Lib.h"

namespace gx {

std::shared_ptr<platform::Stage> GxStageListeners::currentStage() { return platform::Lib::stage(); }

} // namespace gx
