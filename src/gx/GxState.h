#pragma once
#include <cstdint>
#include <optional>

#include "gx/group/GxGroup.h"
#include "gx/util/GxClass.h"

namespace gx {

class GxSubState;

// A screen: a group with a set-up hook, focus and resize hooks, the cameras'
// background colour and at most one open overlay (a sub-state). Opening and
// closing an overlay are requests applied at the next tryUpdate().
class GxState : public GxGroup {
    friend struct TestAccess;
    friend class GxSubState;
protected:
    GX_MADE_BY_MAKE;
    explicit GxState(int maxSize = 0) : GxGroup(maxSize) {}

public:
    bool persistentUpdate = false;
    bool persistentDraw = true;
    bool destroySubStates = true;
    Ref<GxSubState> subState;

    // The class this state was made from, when known; resetState() needs it.
    std::optional<GxClass<GxState>> stateClass;

    virtual void create() {}
    virtual void openSubState(const Ref<GxSubState>& requested);
    virtual void closeSubState();
    virtual void resetSubState();
    virtual void onFocusLost() {}
    virtual void onFocus() {}
    virtual void onResize(int width, int height) {}
    virtual void tryUpdate();
    virtual uint32_t get_bgColor() const;
    virtual uint32_t set_bgColor(uint32_t color);

    void destroy() override;
    void draw() override;

protected:
    Ref<GxSubState> _requestedSubState;
    bool _requestSubStateReset = false;
};

} // namespace gx
