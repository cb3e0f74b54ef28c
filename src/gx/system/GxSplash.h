#pragma once
#include <optional>

#include "gx/GxState.h"
#include "gx/util/GxClass.h"

namespace gx {

// The engine's start-up screen. This program always skips it; without a logo
// of its own it hands over to the next state at once.
class GxSplash : public GxState {
public:
    static inline std::optional<GxClass<GxState>> nextState;

    void create() override;
};

} // namespace gx
