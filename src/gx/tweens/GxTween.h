#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/tweens/GxEase.h"
#include "platform/data/Dynamic.h"

namespace gx {

class GxTween;
class TweenManager;
class VarTween;
class NumTween;
class ColorTween;
class AngleTween;
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
class GxSprite;
class GxObject;
class GxPoint;

using TweenCallback = std::function<void(const Ref<GxTween>&)>;

// The options of a tween. Kept typed rather than as a dynamic object because
// the completion callback receives the tween itself; fromDynamic reads the
// same keys from a dynamic object ("type", "ease", "complete", "startDelay",
// "loopDelay"; other keys are ignored).
struct TweenOptions {
    std::optional<int> type;
    EaseFunction ease;
    TweenCallback complete;
    double startDelay = 0;
    double loopDelay = 0;

    // "ease" may be a function value called with the progress, or the name of
    // one of GxEase's functions; "complete" is called with no arguments.
    static TweenOptions fromDynamic(const platform::Dynamic& options);
};

// Carries a progress value from 0 to 1 over a duration of game time, bent by
// an easing function; subclasses apply `scale` to their target. Advanced by
// the tween manager once per step.
class GxTween : public virtual IGxDestroyable, public std::enable_shared_from_this<GxTween> {
public:
    static constexpr int PERSIST = 1;
    static constexpr int LOOPING = 2;
    static constexpr int PINGPONG = 4;
    static constexpr int ONESHOT = 8;
    static constexpr int BACKWARD = 16;

    static inline Ref<TweenManager> manager;

protected:
    GX_MADE_BY_MAKE;
    explicit GxTween(const TweenOptions* options = nullptr);

public:
    ~GxTween() override = default;
    // The type and delays go through their virtual setters once the whole
    // object exists (made through gx::make).
    void postConstruct();

    bool active = true;
    double duration = 0;
    EaseFunction ease;
    TweenCallback complete;
    int type = ONESHOT;
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int executions = 0;
    double startDelay = 0;
    double loopDelay = 0;

    // A missing options object becomes one of type ONESHOT; a given one
    // without a type gets ONESHOT written into it.
    virtual TweenOptions resolveTweenOptions(TweenOptions* options);
    void destroy() override;
    virtual void update();
    virtual Ref<GxTween> start();
    virtual void cancel();
    virtual void finish();
    virtual Ref<GxTween> setDelays(double startDelay = 0, double loopDelay = 0);
    virtual double set_startDelay(double value);
    virtual double set_loopDelay(double value = 0);
    virtual double get_percent() const;
    virtual double set_percent(double value);
    virtual int set_type(int value);

    double secondsSinceStart() const { return _secondsSinceStart; }

    // Factories: make, configure and start a tween and hand it to the manager.
    // Fields of `object` are reached by name through its property table.
    template <class T>
    static Ref<VarTween> tween(const Ref<T>& object, const platform::Dynamic& values, double duration = 1,
                               const TweenOptions& options = {});

    // Hands `from` .. `to` to the function in every step.
    static Ref<NumTween> num(double from, double to, double duration = 1, const TweenOptions& options = {},
                             std::function<void(double)> tweenFunction = nullptr);
    // Turns the sprite the short way round from one angle (degrees) to another.
    static Ref<AngleTween> angle(const Ref<GxSprite>& sprite, double fromAngle, double toAngle, double duration = 1,
                                 const TweenOptions& options = {});
    // Colours the sprite (RGB; the top byte plays no part) and fades its alpha.
    static Ref<ColorTween> color(const Ref<GxSprite>& sprite, double duration = 1, uint32_t fromColor = 0,
                                 uint32_t toColor = 0, double fromAlpha = 1, double toAlpha = 1,
                                 const TweenOptions& options = {});

    // Motions write x, y to the object in every step. With useDuration false
    // the duration argument is a speed in pixels per second.
    static Ref<LinearMotion> linearMotion(const Ref<GxObject>& object, double fromX, double fromY, double toX,
                                          double toY, double durationOrSpeed = 1, bool useDuration = true,
                                          const TweenOptions& options = {});
    static Ref<QuadMotion> quadMotion(const Ref<GxObject>& object, double fromX, double fromY, double controlX,
                                      double controlY, double toX, double toY, double durationOrSpeed = 1,
                                      bool useDuration = true, const TweenOptions& options = {});
    static Ref<CubicMotion> cubicMotion(const Ref<GxObject>& object, double fromX, double fromY, double aX, double aY,
                                        double bX, double bY, double toX, double toY, double duration = 1,
                                        const TweenOptions& options = {});
    static Ref<CircularMotion> circularMotion(const Ref<GxObject>& object, double centerX, double centerY,
                                              double radius, double angle, bool clockwise,
                                              double durationOrSpeed = 1, bool useDuration = true,
                                              const TweenOptions& options = {});
    // Paths through the points at constant speed along the chain (the
    // quadratic path takes start, then control and end pairs).
    static Ref<LinearPath> linearPath(const Ref<GxObject>& object, const std::vector<Ref<GxPoint>>& points,
                                      double durationOrSpeed = 1, bool useDuration = true,
                                      const TweenOptions& options = {});
    static Ref<QuadPath> quadPath(const Ref<GxObject>& object, const std::vector<Ref<GxPoint>>& points,
                                  double durationOrSpeed = 1, bool useDuration = true,
                                  const TweenOptions& options = {});

protected:
    double _secondsSinceStart = 0;
    double _delayToUse = 0;

    // The run's length as the clock counts it: a duration that is not a
    // number counts as 0, so such a tween ends at its first update.
    double runLength() const { return duration == duration ? duration : 0; }
    // The delay of the current run.
    double currentDelay() const { return executions > 0 ? loopDelay : startDelay; }
    // Keeps the progress made past the delay when the delay in use changes.
    void changeDelayInUse(double newDelay);

    static Ref<GxTween> addToManager(const Ref<GxTween>& tween);

private:
    int _ctorType = ONESHOT;
    double _ctorStartDelay = 0;
    double _ctorLoopDelay = 0;
};

} // namespace gx
