#pragma once
#include <cstdint>
#include <functional>

#include "gx/GxState.h"

namespace gx {

class GxBGSprite;

// An overlay opened on top of a state; it draws its background colour over
// every camera first, then its members.
class GxSubState : public GxState {
    friend class GxState;
protected:
    GX_MADE_BY_MAKE;
    explicit GxSubState(uint32_t bgColor = 0);

public:
    void postConstruct();

    std::function<void()> closeCallback;

    // Asks the parent to close this overlay at its next update.
    virtual void close();

    void destroy() override;
    void draw() override;
    uint32_t get_bgColor() const override { return _bgColor; }
    uint32_t set_bgColor(uint32_t color) override;

private:
    uint32_t _initialBgColor;

protected:
    Ref<GxBGSprite> _bgSprite;
    WeakRef<GxState> _parentState;
    uint32_t _bgColor = 0;
    bool _created = false;
};

} // namespace gx
