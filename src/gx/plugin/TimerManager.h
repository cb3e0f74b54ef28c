#pragma once
#include <vector>

#include "gx/GxRef.h"
#include "gx/plugin/GxPlugin.h"

namespace gx {

class GxTimer;

// Holds the running timers and advances each once per step. It holds
// references only and never destroys a timer.
class TimerManager : public GxPlugin {
public:
    TimerManager();

    void add(const Ref<GxTimer>& timer);
    // The last timer takes the removed one's slot (see ManagerWalk for a
    // removal during update).
    void remove(const Ref<GxTimer>& timer);
    // Forgets every timer, marking each as outside the manager.
    void clear();

    void update() override;
    void onStateSwitch() override;
    void destroy() override;

    const std::vector<Ref<GxTimer>>& timers() const { return _timers; }

private:
    std::vector<Ref<GxTimer>> _timers;
    // The bounds of the walk in update (see ManagerWalk).
    size_t _next = 0;
    size_t _end = 0;
};

} // namespace gx
