#pragma once
#include <functional>

#include "game/novel/system/SaveLoadBaseWindow.h"

namespace game {

class FlatDialog;

// The load window: a row that holds a save asks before it is loaded; an
// empty row does nothing; a damaged row says it cannot be loaded. The load
// action answers whether the slot was restored.
class LoadWindow final : public SaveLoadBaseWindow {
protected:
    GX_MADE_BY_MAKE;
    LoadWindow(std::function<void()> closeCallback, std::function<bool(int slot)> loadAction);

public:
    void postConstruct();

    void onClickSlot(int row) override;
    virtual void load(int slot);
    void destroy() override;

    const gx::Ref<FlatDialog>& dialog() const { return _dialog; }

    static std::string questionText(int slot);
    static std::string damagedText(int slot);

private:
    std::function<bool(int)> _loadAction;
    gx::Ref<FlatDialog> _dialog;
};

} // namespace game
