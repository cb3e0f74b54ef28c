#pragma once
#include <functional>

#include "gx/GxSubState.h"

namespace game {

class SaveWindow;

// The save overlay: snow behind the save window. Every confirmed save calls
// the save action with the slot (1 to 81), which answers whether the slot was
// written; the overlay stays open. Escape and the back button close it.
class SaveState final : public gx::GxSubState {
protected:
    GX_MADE_BY_MAKE;
    explicit SaveState(std::function<bool(int slot)> saveAction);

public:
    void create() override;
    void update() override;
    void destroy() override;

    const gx::Ref<SaveWindow>& window() const { return _window; }

private:
    std::function<bool(int)> _saveAction;
    gx::Ref<SaveWindow> _window;
};

} // namespace game
