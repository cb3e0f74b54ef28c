/*
 * Pairs a signal listener with a flag that says whether it is removed after one dispatch; destroy
 * empties the listener, which leaves a handler that tests false.
 */
#pragma once
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/GxSignalListener.h"

namespace gx {

// One registered listener of a signal.
template <class... Args>
class GxSignalHandler : public IGxDestroyable {
public:
    GxSignalHandler(GxSignalListener<Args...> l, bool once) : listener(std::move(l)), dispatchOnce(once) {}
    void destroy() override { listener = nullptr; }

    GxSignalListener<Args...> listener;
    bool dispatchOnce;
};

} // namespace gx
