#pragma once
#include "gx/effects/particles/GxParticle.h"
#include "gx/effects/particles/GxTypedEmitter.h"

namespace gx {

// The emitter of plain particles.
class GxEmitter : public GxTypedEmitter<GxParticle> {
public:
    using GxTypedEmitter<GxParticle>::GxTypedEmitter;
};

} // namespace gx
