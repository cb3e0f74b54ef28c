#pragma once
#include <functional>

#include "gx/GxSubState.h"

namespace game {

class LoadWindow;

// The load overlay: snow behind the load window. A confirmed load calls the
// load action with the slot (1 to 81); when it answers that the slot was
// restored the overlay closes, which calls onClose. Leaving by the back
// button or Escape calls only onClose, once.
class LoadState final : public gx::GxSubState {
protected:
    GX_MADE_BY_MAKE;
    explicit LoadState(std::function<bool(int slot)> loadAction, std::function<void()> onClose = nullptr);

public:
    void create() override;
    void update() override;
    // Calls onClose once, however often it is asked.
    void close() override;
    void destroy() override;

    const gx::Ref<LoadWindow>& window() const { return _window; }

private:
    std::function<bool(int)> _loadAction;
    std::function<void()> _onClose;
    gx::Ref<LoadWindow> _window;
    bool _closed = false;
};

} // namespace game
