/*
 * Groups the engine-wide signals, each a const Ref made when the object is built, so no member can
 * be pointed at another signal and anyone holding one of these Refs keeps reaching the same
 * signal.
 */
#pragma once
#include "gx/GxRef.h"
#include "gx/util/GxTypedSignal.h"

namespace gx {

// The engine signals that the game object dispatches at fixed points.
class SignalFrontEnd {
public:
    const Ref<GxSignal0> stateSwitched = std::make_shared<GxSignal0>();
    // Only gameResized carries arguments, two ints; the other nine signals take none.
    const Ref<GxSignal2<int, int>> gameResized = std::make_shared<GxSignal2<int, int>>();
    const Ref<GxSignal0> gameReset = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> gameStarted = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> preUpdate = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> postUpdate = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> preDraw = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> postDraw = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> focusGained = std::make_shared<GxSignal0>();
    const Ref<GxSignal0> focusLost = std::make_shared<GxSignal0>();
};

} // namespace gx
