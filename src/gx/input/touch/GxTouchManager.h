#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gx/GxRef.h"
#include "gx/input/GxStageListeners.h"
#include "gx/input/touch/GxTouch.h"
#include "gx/interfaces/IGxInput.h"

namespace platform {
class TouchEvent;
}

namespace gx {

// Keeps one GxTouch per touch point that is down or was released in the last
// two steps; released touches go to a pool and are reused last-in first-out.
class GxTouchManager : public IGxInput, public std::enable_shared_from_this<GxTouchManager> {
    friend struct TestAccess;
public:
    inline static int32_t maxTouchPoints = 0;

protected:
    GX_MADE_BY_MAKE;
    GxTouchManager();

public:
    // Switches the platform to touch points and registers the stage listeners.
    void postConstruct();

    // The active touches, in the order they were added.
    std::vector<Ref<GxTouch>> list;

    Ref<GxTouch> getByID(int32_t touchPointID) const;
    Ref<GxTouch> getFirst() const { return list.empty() ? nullptr : list.front(); }
    // The touches of `list` in that state; the array given is emptied first.
    std::vector<Ref<GxTouch>> justStarted(std::vector<Ref<GxTouch>>* touchArray = nullptr) const;
    std::vector<Ref<GxTouch>> justReleased(std::vector<Ref<GxTouch>>* touchArray = nullptr) const;
    Ref<GxTouch> add(const Ref<GxTouch>& touch);
    Ref<GxTouch> recycle(double X, double Y, int32_t PointID);

    void handleTouchBegin(const platform::TouchEvent& e);
    void handleTouchEnd(const platform::TouchEvent& e);
    void handleTouchMove(const platform::TouchEvent& e);

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

private:
    std::vector<Ref<GxTouch>> _inactiveTouches;
    std::unordered_map<int32_t, Ref<GxTouch>> _touchesCache;

    GxStageListeners _listeners;
};

} // namespace gx
