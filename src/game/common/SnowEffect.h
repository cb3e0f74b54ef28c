#pragma once
#include "gx/effects/particles/GxEmitter.h"
#include "gx/group/GxGroup.h"

namespace game {

// Falling snow: an emitter streaming 45 navy-tinted flakes from a band just
// above the screen; they drift left, fall, spin, fade and shrink. Add it
// before a screen's other members so the snow is drawn behind them.
class SnowEffect final : public gx::GxGroup {
public:
    static constexpr int kParticles = 45;
    static constexpr double kLifespan = 14;

protected:
    GX_MADE_BY_MAKE;
    explicit SnowEffect(bool autoStart = true);

public:
    void postConstruct();

    // (Re)starts the stream at one flake every 0.2 s. Does not reactivate a
    // stopped emitter: after stop() the snow stays frozen.
    virtual void start();
    // Freezes the snow: nothing more is emitted and the flakes stand still.
    virtual void stop();

    void destroy() override;

    const gx::Ref<gx::GxEmitter>& emitter() const { return _snowEmitter; }

private:
    gx::Ref<gx::GxEmitter> _snowEmitter;
    bool _autoStart;
};

} // namespace game
