/*
 * Steps one particle per frame. It counts the lifespan down by the step length and kills the
 * particle at zero. It blends alpha, scale and color by the fraction of life used, and handles
 * floor contact while falling before the sprite update moves the particle.
 */
#include "gx/effects/particles/GxParticle.h"

#include "gx/GxG.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"

namespace gx {

GxParticle::GxParticle() : GxSprite(0, 0) {
    friction = 500;
    lifespan = 0;
}

void GxParticle::postConstruct() {
    GxSprite::postConstruct();
    set_exists(false);
}

void GxParticle::update() {
    if (lifespan > 0) {
        lifespan -= GxG::elapsed;
        if (lifespan <= 0) kill();
        // The ratio runs from 0 at emission to 1 at death: with maxLifespan 2 and 0.5 left, the
        // ratio is 0.75, so startAlpha 1 with rangeAlpha -1 gives alpha 0.25.
        double ratio = 1 - lifespan / maxLifespan;
        if (useFading) set_alpha(ratio * rangeAlpha + startAlpha);
        if (useScaling) {
            scale->set_y(ratio * rangeScale + startScale);
            scale->set_x(scale->y);
        }
        if (useColoring) {
            double r = startRed + ratio * rangeRed;
            double g = startGreen + ratio * rangeGreen;
            double b = startBlue + ratio * rangeBlue;
            // Each channel is a fraction from 0 to 1, scaled to 0 to 255 and shifted into its byte
            // of a 0xRRGGBB value.
            uint32_t c = (static_cast<uint32_t>(toInt32(255 * r)) << 16) | (static_cast<uint32_t>(toInt32(255 * g)) << 8) |
                         static_cast<uint32_t>(toInt32(255 * b));
            set_color(c);
        }
        if (touching != 0 && angularVelocity != 0) angularVelocity = -angularVelocity;
        if (acceleration->y > 0) {
            if (touching & FLOOR) {
                drag->set_x(friction);
                if (!(wasTouching & FLOOR)) {
                    // When the vertical velocity is below elasticity × -10, the spin is reversed
                    // and scaled by elasticity; otherwise the particle stops moving vertically and
                    // stops spinning.
                    if (velocity->y < elasticity * -10) {
                        if (angularVelocity != 0) angularVelocity = -elasticity * angularVelocity;
                    } else {
                        velocity->set_y(0);
                        angularVelocity = 0;
                    }
                }
            } else {
                drag->set_x(0);
            }
        }
    }
    // A particle killed above skips the sprite update in this step.
    if (exists() && alive()) GxSprite::update();
}

void GxParticle::reset(double X, double Y) {
    GxSprite::reset(X, Y);
    set_alpha(1);
    scale->set_y(1);
    scale->set_x(scale->y);
    set_color(0xffffff);
}

} // namespace gx
