#pragma once
#include <functional>

#include "game/novel/system/SaveLoadBaseWindow.h"

namespace game {

class FlatDialog;

// The save window: an empty row saves at once; a row that holds a save asks
// before it is overwritten. The save action answers whether the slot was
// written; a failed write is told to the player, and the row keeps what it
// showed.
class SaveWindow final : public SaveLoadBaseWindow {
protected:
    GX_MADE_BY_MAKE;
    SaveWindow(std::function<void()> closeCallback, std::function<bool(int slot)> saveAction);

public:
    void postConstruct();

    void onClickSlot(int row) override;
    virtual void save(int slot);
    void destroy() override;

    const gx::Ref<FlatDialog>& dialog() const { return _dialog; }

    static std::string questionText(int slot);

private:
    std::function<bool(int)> _saveAction;
    gx::Ref<FlatDialog> _dialog;
};

} // namespace game
