#pragma once
#include <functional>

#include "game/novel/system/SaveLoadBaseWindow.h"

namespace game {

class FlatDialog;

// The load window: a row that holds a save asks before it is loaded; an
// empty row does nothing; a damaged row says it cannot be loaded, and a row
// whose scenario the pack cannot give now says why it cannot be loaded now.
// The load action answers whether the slot was restored.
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
    // A whole record that cannot be loaded while the pack cannot be read.
    static std::string packUnavailableText(int slot, bool packChanged);

private:
    std::function<bool(int)> _loadAction;
    gx::Ref<FlatDialog> _dialog;
};

} // namespace game
