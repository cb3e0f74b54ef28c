#include "game/common/SnowEffect.h"

#include "game/common/Palette.h"
#include "gx/util/GxNumber.h"

namespace game {

namespace {

// A particle keeps no tint through an emission (it is reset to white, and a
// colour range that does not change is never applied), so a flake puts its
// navy back each time it is emitted.
class SnowFlake final : public gx::GxParticle {
protected:
    GX_MADE_BY_MAKE;
    SnowFlake() = default;

public:
    void onEmit() override { set_color(Palette::kDarkNavy & 0xFFFFFF); }
};

} // namespace

SnowEffect::SnowEffect(bool autoStart) : _autoStart(autoStart) {}

void SnowEffect::postConstruct() {
    gx::GxGroup::postConstruct();
    _snowEmitter = gx::make<gx::GxEmitter>(0, -30, kParticles);
    add(_snowEmitter);

    // Made once; emission takes them in turn and never allocates.
    for (int i = 0; i < kParticles; ++i) {
        auto flake = gx::make<SnowFlake>();
        flake->loadGraphic("snow_" + gx::intToString(i % 4 + 1));
        flake->set_color(Palette::kDarkNavy & 0xFFFFFF);
        _snowEmitter->add(flake);
    }

    _snowEmitter->setXSpeed(-30, -10);
    _snowEmitter->setYSpeed(50, 90);
    _snowEmitter->setRotation(-180, 180);
    _snowEmitter->setAlpha(0.6, 0.9, 0, 0);
    _snowEmitter->setScale(0.4, 0.8, 0, 0);
    _snowEmitter->setSize(700, 30);
    _snowEmitter->setColor(Palette::kDarkNavy, Palette::kDarkNavy);

    if (_autoStart) _snowEmitter->start(false, kLifespan, 0.15, 0, 0);
}

void SnowEffect::start() {
    if (_snowEmitter) _snowEmitter->start(false, kLifespan, 0.2, 0, 0);
}

void SnowEffect::stop() {
    if (_snowEmitter) _snowEmitter->set_active(false);
}

void SnowEffect::destroy() {
    gx::GxGroup::destroy();
    _snowEmitter = nullptr;
}

} // namespace game
