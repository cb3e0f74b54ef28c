#pragma once
#include <functional>
#include <memory>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class TimerManager;
class GxTimer;

using TimerCallback = std::function<void(const Ref<GxTimer>&)>;

// A countdown of game time that calls its callback at the end of every
// period and runs a number of periods (0: without end). Advanced by the
// timer manager once per step.
class GxTimer : public virtual IGxDestroyable, public std::enable_shared_from_this<GxTimer> {
public:
    static inline Ref<TimerManager> manager;

    GxTimer() = default;
    ~GxTimer() override = default;

    // A timer made with a time, started at once (start() needs the timer to
    // be owned already, as it hands itself to the manager).
    static Ref<GxTimer> create(double time, TimerCallback complete = nullptr, int loops = 1);

    double time = 0;
    int loops = 0;
    bool active = true;
    bool finished = false;
    TimerCallback complete;

    void destroy() override;
    virtual Ref<GxTimer> start(double time = 1, TimerCallback complete = nullptr, int loops = 1);
    // A missing or negative time restarts with the current one.
    virtual Ref<GxTimer> reset(double newTime = -1);
    virtual void cancel();
    virtual void update();

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    int get_loopsLeft() const { return loops - _loopsCounter; }
    int get_elapsedLoops() const { return _loopsCounter; }
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

    bool inManager() const { return _inManager; }

private:
    friend class TimerManager;
    double _timeCounter = 0;
    int _loopsCounter = 0;
    bool _inManager = false;
};

} // namespace gx
