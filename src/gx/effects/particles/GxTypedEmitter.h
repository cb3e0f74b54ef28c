/*
 * A particle emitter template. makeParticles fills the group with members made from the particle
 * class, and start() arms the emitter. Each update() then emits every member at once or emits one
 * at a time on a timer. Each emission recycles a member and draws its properties from the Bounds
 * ranges. The box is kept in xPosition and yPosition, with min as the corner and max as the size.
 * countEmission and the wait-for-kill timer end a run, and kill() and destroy() clear the run
 * flags.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#include "gx/GxObject.h"
#include "gx/GxSprite.h"
#include "gx/GxG.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/effects/particles/Bounds.h"
#include "gx/group/GxTypedGroup.h"
#include "gx/util/GxClass.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRandom.h"
#include "platform/graphics/BlendMode.h"

namespace gx {

// A group of particles launched from a box with properties drawn from ranges,
// in one burst or as a stream. T derives from GxSprite and IGxParticle.
// After a burst, or a stream that reached its quantity, it waits for the
// longest life span (when above 0) and then kills itself and its particles.
//
// Every random draw comes from the engine's one generator in a fixed order
// per particle: x, y, life, start alpha, end alpha, start red, green, blue,
// end red, green, blue, start scale, end scale, x velocity, y velocity,
// spin, angle, each only when its range is not a single value.
template <class T>
class GxTypedEmitter : public GxTypedGroup<T> {
    friend struct TestAccess;
public:
    using Group = GxTypedGroup<T>;

protected:
    GX_MADE_BY_MAKE;
    // The position ranges start as (X, 0) and (Y, 0): the min field holds the coordinate and the
    // max field the width or height, here zero.
    explicit GxTypedEmitter(double X = 0, double Y = 0, int32_t Size = 0)
        : Group(Size), xPosition(X, 0.0), yPosition(Y, 0.0) {}

public:
    void postConstruct() {
        Group::postConstruct();
        // The emitter starts not existing, like its particles, until start() calls revive().
        Group::set_exists(false);
    }

    Bounds xPosition;
    Bounds yPosition;
    Bounds xVelocity{-100, 100};
    Bounds yVelocity{-100, 100};
    Ref<GxPoint> particleDrag = GxPoint::get(0, 0);
    Bounds rotation{-360, 360};
    Ref<GxPoint> acceleration = GxPoint::get(0, 0);
    bool on = false;
    double frequency = 0.1;
    Bounds life{3, 3};
    Bounds startScale{1, 1}, endScale{1, 1};
    Bounds startAlpha{1, 1}, endAlpha{1, 1};
    Bounds startRed{1, 1}, startGreen{1, 1}, startBlue{1, 1};
    Bounds endRed{1, 1}, endGreen{1, 1}, endBlue{1, 1};
    std::optional<platform::BlendMode> blend;
    // Copied into each emitted particle's elasticity.
    double bounce = 0;

    void destroy() override {
        // emitParticle, at() and the gravity accessors check these points for null after this.
        _point = GxDestroyUtil::put(_point);
        acceleration = GxDestroyUtil::put(acceleration);
        particleDrag = GxDestroyUtil::put(particleDrag);
        blend.reset();
        on = false;
        _waitForKill = false;
        Group::destroy();
    }

    void kill() override {
        // Clearing both flags stops emission and the self-kill countdown, so a killed emitter
        // stays quiet until the next start().
        on = false;
        _waitForKill = false;
        Group::kill();
    }

    void update() override {
        if (on) {
            if (_explode) {
                on = false;
                _waitForKill = true;
                int32_t n = _quantity;
                // A quantity of 0, a negative one or one above the member count bursts every
                // member: 50 members with quantity 80 emit 50.
                if (n <= 0 || n > this->length) n = this->length;
                for (int32_t i = 0; i < n; ++i) emitParticle();
                // Reset so that the next start() adds to zero.
                _quantity = 0;
            } else if (frequency <= 0) {
                // A frequency of 0 or less emits one particle per step.
                emitParticle();
                countEmission();
            } else {
                // With frequency 0.1 and a step of 0.25, the loop emits twice and carries 0.05
                // into the next step.
                _timer += GxG::elapsed;
                // Governed by the timer alone: once the quantity is reached
                // the remaining passes of this step still emit, uncounted.
                while (_timer > frequency) {
                    _timer -= frequency;
                    emitParticle();
                    countEmission();
                }
            }
        } else if (_waitForKill) {
            // Counts on from the stream's leftover timer, or from 0 after a burst; with life.max
            // at 0 or below, the emitter never kills itself.
            _timer += GxG::elapsed;
            if (life.max > 0 && _timer > life.max) {
                kill();
                // Returns so that the members just killed are not updated.
                return;
            }
        }
        Group::update();
    }

    // Fills the emitter with `Quantity` new particles of the particle class.
    virtual GxTypedEmitter& makeParticles(const GraphicSource& Graphics, int32_t Quantity = 50,
                                          int32_t BakedRotations = 16, bool Multiple = false,
                                          double CollisionFactor = 0.8, bool AutoBuffer = false) {
        // Caps the group at Quantity; members beyond it are destroyed.
        this->set_maxSize(Quantity);
        int32_t totalFrames = 1;
        if (Multiple) {
            // A throwaway sprite loads the graphic only to count its frames.
            auto sprite = gx::make<GxSprite>();
            sprite->loadGraphic(Graphics, true);
            totalFrames = sprite->frames;
            sprite->destroy();
        }
        for (int32_t i = 0; i < Quantity; ++i) {
            Ref<T> particle = _particleClass.create();
            // A class that cannot create a particle ends the filling early, leaving fewer than
            // Quantity members.
            if (!particle) break;
            if (Multiple) {
                int32_t f = GxRandom::intRanged(0, totalFrames - 1);
                particle->loadGraphic(Graphics, true);
                particle->animation->set_frameIndex(f);
            } else {
                particle->loadGraphic(Graphics);
            }
            // Shrinks the hitbox: with factor 0.8 a 10×10 particle collides as 8×8, recentred by
            // centerOffsets; a factor of 0 or less turns collisions off instead.
            if (CollisionFactor > 0) {
                particle->set_width(particle->get_width() * CollisionFactor);
                particle->set_height(particle->get_height() * CollisionFactor);
                particle->centerOffsets();
            } else {
                particle->allowCollisions = GxObject::NONE;
            }
            particle->set_exists(false);
            this->add(particle);
        }
        return *this;
    }

    virtual void start(bool Explode = true, double Lifespan = 0, double Frequency = 0.1, int32_t Quantity = 0,
                       double LifespanRange = 0) {
        this->revive();
        this->set_visible(true);
        on = true;
        _explode = Explode;
        // The width of the range is taken as absolute: Lifespan 2 with LifespanRange -1 gives a
        // life of 2 to 3.
        life.set(Lifespan, Lifespan + std::fabs(LifespanRange));
        frequency = Frequency;
        // Adds to any quantity not used up: two start() calls of 10 before emission ends make the
        // run count to 20.
        _quantity += Quantity;
        _timer = 0;
        _counter = 0;
        // Cancels a self-kill still pending from the previous run.
        _waitForKill = false;
    }

    virtual void emitParticle() {
        if (!acceleration || !particleDrag) return;  // destroyed
        // Once the group is at its maximum size, recycle hands out slots round-robin, so a long
        // stream reuses particles that may still be alive.
        Ref<T> particle = this->recycle(_particleClass);
        if (!particle) return;

        particle->elasticity = bounce;
        double r1 = GxRandom::float_();
        // Puts the particle's centre at a random point in the box: with x 100, width 40, particle
        // width 8 and r1 0.5, px is 100 - 4 + 20 = 116.
        double px = get_x() - (toInt32(particle->get_width()) >> 1) + r1 * get_width();
        double r2 = GxRandom::float_();
        double py = get_y() - (toInt32(particle->get_height()) >> 1) + r2 * get_height();
        particle->reset(px, py);
        particle->set_visible(true);

        // maxLifespan divides the particle's age ratio; a life of 0 leaves lifespan 0, so the
        // particle never ages or dies by time.
        if (life.degenerate()) {
            particle->lifespan = particle->maxLifespan = life.min;
        } else {
            particle->maxLifespan = ranged(life);
            particle->lifespan = particle->maxLifespan;
        }

        particle->startAlpha = ranged(startAlpha);
        particle->set_alpha(particle->startAlpha);
        double endA = ranged(endAlpha);
        // Fading is on only when the two draws differ; rangeAlpha is end minus start, so going
        // from 1 to 0 gives -1.
        if (endA != particle->startAlpha) {
            particle->useFading = true;
            particle->rangeAlpha = endA - particle->startAlpha;
        } else {
            particle->useFading = false;
            particle->rangeAlpha = 0;
        }

        // Each channel starts at its minimum and draws only for a range that is not a single
        // value, keeping the draw order given above.
        particle->startRed = startRed.min;
        particle->startGreen = startGreen.min;
        particle->startBlue = startBlue.min;
        double eR = endRed.min, eG = endGreen.min, eB = endBlue.min;
        if (!startRed.degenerate()) particle->startRed = ranged(startRed);
        if (!startGreen.degenerate()) particle->startGreen = ranged(startGreen);
        if (!startBlue.degenerate()) particle->startBlue = ranged(startBlue);
        if (!endRed.degenerate()) eR = ranged(endRed);
        if (!endGreen.degenerate()) eG = ranged(endGreen);
        if (!endBlue.degenerate()) eB = ranged(endBlue);
        particle->rangeRed = eR - particle->startRed;
        particle->rangeGreen = eG - particle->startGreen;
        particle->rangeBlue = eB - particle->startBlue;
        // Coloring runs only when some channel changes; otherwise the white set by reset() stays.
        particle->useColoring = particle->rangeRed != 0 || particle->rangeGreen != 0 || particle->rangeBlue != 0;

        particle->startScale = ranged(startScale);
        particle->scale->set_y(particle->startScale);
        particle->scale->set_x(particle->scale->y);
        double endS = endScale.min;
        // Unlike the other ranges, the end scale adds a whole number from intRanged to its minimum
        // instead of a fraction of the width.
        if (!endScale.degenerate()) endS = endScale.min + GxRandom::intRanged(0, toInt32(endScale.max - endScale.min));
        if (endS != particle->startScale) {
            particle->useScaling = true;
            particle->rangeScale = endS - particle->startScale;
        } else {
            particle->useScaling = false;
            particle->rangeScale = 0;
        }

        particle->set_blend(blend);
        double vx = ranged(xVelocity);
        particle->velocity->set_x(vx);
        double vy = ranged(yVelocity);
        particle->velocity->set_y(vy);
        // Copied value by value, so no particle shares the emitter's points.
        particle->acceleration->set(acceleration->x, acceleration->y);
        particle->angularVelocity = ranged(rotation);
        // Only a spinning particle draws a start angle, from -180 to 180.
        if (particle->angularVelocity != 0) particle->set_angle(GxRandom::float_() * 360 - 180);
        particle->drag->set(particleDrag->x, particleDrag->y);
        particle->onEmit();
    }

    virtual void setSize(int32_t Width, int32_t Height) {
        set_width(Width);
        set_height(Height);
    }
    // A Max below Min collapses the range to Min.
    virtual void setXSpeed(double Min = 0, double Max = 0) { xVelocity.set(Min, Max < Min ? Min : Max); }
    virtual void setYSpeed(double Min = 0, double Max = 0) { yVelocity.set(Min, Max < Min ? Min : Max); }
    virtual void setRotation(double Min = 0, double Max = 0) { rotation.set(Min, Max < Min ? Min : Max); }
    virtual void setScale(double Min = 1, double Max = 1, double EndMin = 1, double EndMax = 1) {
        startScale.set(Min, Max < Min ? Min : Max);
        endScale.set(EndMin, EndMax < EndMin ? EndMin : EndMax);
    }
    virtual void setAlpha(double Min = 1, double Max = 1, double EndMin = 1, double EndMax = 1) {
        // Only the minimums are raised to 0; the maximums are not clamped.
        if (Min < 0) Min = 0;
        if (EndMin < 0) EndMin = 0;
        startAlpha.set(Min, Max < Min ? Min : Max);
        endAlpha.set(EndMin, EndMax < EndMin ? EndMin : EndMax);
    }
    virtual void setColor(uint32_t Start = 0xffffff, uint32_t End = 0xffffff) {
        // Masking drops any bits above the low 24. Each channel becomes a single-value range:
        // 0xff8000 gives red 1, green 128/255 and blue 0.
        Start &= 0xffffff;
        End &= 0xffffff;
        auto channel = [](uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xff) / 255; };
        startRed.set(channel(Start, 16));
        startGreen.set(channel(Start, 8));
        startBlue.set(channel(Start, 0));
        endRed.set(channel(End, 16));
        endGreen.set(channel(End, 8));
        endBlue.set(channel(End, 0));
    }
    // Centres the box on the object's midpoint.
    virtual void at(GxObject& Object) {
        // Does nothing after destroy().
        if (!_point) return;
        Object.getMidpoint(_point);
        // Half sizes come from the integer value shifted right: a width of 41 moves x back by 20.
        set_x(_point->x - (toInt32(get_width()) >> 1));
        set_y(_point->y - (toInt32(get_height()) >> 1));
    }

    virtual const GxClass<T>& get_particleClass() const { return _particleClass; }
    virtual const GxClass<T>& set_particleClass(const GxClass<T>& Value) { return _particleClass = Value; }
    virtual double get_x() const { return xPosition.min; }
    virtual double set_x(double Value) { return xPosition.min = Value; }
    virtual double get_y() const { return yPosition.min; }
    virtual double set_y(double Value) { return yPosition.min = Value; }
    virtual double get_width() const { return xPosition.max; }
    virtual double set_width(double Value) { return xPosition.max = Value; }
    virtual double get_height() const { return yPosition.max; }
    virtual double set_height(double Value) { return yPosition.max = Value; }
    virtual void setPosition(double X = 0, double Y = 0) {
        set_x(X);
        set_y(Y);
    }
    virtual double get_gravity() const { return acceleration ? acceleration->y : 0; }
    virtual double set_gravity(double Value) {
        if (acceleration) acceleration->set_y(Value);
        return Value;
    }
    virtual double get_minRotation() const { return rotation.min; }
    virtual double set_minRotation(double Value) { return rotation.min = Value; }
    virtual double get_maxRotation() const { return rotation.max; }
    virtual double set_maxRotation(double Value) { return rotation.max = Value; }
    virtual double get_lifespan() const { return life.min; }
    // Moves the range, keeping its width.
    virtual double set_lifespan(double Value) {
        // A life of 2 to 3 set to 5 becomes 5 to 6.
        double width = life.max - life.min;
        life.min = Value;
        life.max = Value + width;
        return Value;
    }

protected:
    // The class that recycle() and makeParticles() create members from; it defaults to T.
    GxClass<T> _particleClass = classOf<T>();
    // Particles left to emit in the current run; for a stream, 0 means no limit.
    int32_t _quantity = 0;
    bool _explode = true;
    // Seconds gathered toward the next stream emission, then toward the self-kill.
    double _timer = 0;
    int32_t _counter = 0;
    Ref<GxPoint> _point = GxPoint::get(0, 0);
    bool _waitForKill = false;

    // A uniform draw between min and max; a single-value range uses no random number.
    static double ranged(const Bounds& b) {
        if (b.degenerate()) return b.min;
        double r = GxRandom::float_();
        return b.min + r * (b.max - b.min);
    }

    void countEmission() {
        // The run ends when the count reaches the quantity, which starts the wait-for-kill timer
        // from its leftover value.
        if (_quantity > 0) {
            _counter += 1;
            if (_counter >= _quantity) {
                on = false;
                _waitForKill = true;
                _quantity = 0;
            }
        }
    }
};

} // namespace gx
