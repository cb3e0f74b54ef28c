#pragma once
#include <vector>

#include "gx/GxRef.h"
#include "gx/plugin/GxPlugin.h"

namespace gx {

class GxTween;

// Holds the tweens, advances the active ones once per step, then finishes
// those that reached their end; drops them all at a state switch.
class TweenManager : public GxPlugin {
public:
    TweenManager();

    // Appends the tween (no check for a duplicate) and optionally starts it.
    Ref<GxTween> add(const Ref<GxTween>& tween, bool start = false);
    // Deactivates and destroys the tween; the last tween takes its slot (see
    // ManagerWalk for a removal during update).
    Ref<GxTween> remove(const Ref<GxTween>& tween);
    void clear();

    void update() override;
    void onStateSwitch() override;

    const std::vector<Ref<GxTween>>& tweens() const { return _tweens; }

private:
    std::vector<Ref<GxTween>> _tweens;
    std::vector<Ref<GxTween>> _finished;
    // The bounds of the walk in update (see ManagerWalk).
    size_t _next = 0;
    size_t _end = 0;
};

} // namespace gx
