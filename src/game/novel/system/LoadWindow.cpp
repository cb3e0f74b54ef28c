#include "game/novel/system/LoadWindow.h"

#include "game/common/ui/FlatDialog.h"

namespace game {

LoadWindow::LoadWindow(std::function<void()> closeCallback, std::function<bool(int slot)> loadAction)
    : SaveLoadBaseWindow(std::move(closeCallback), nullptr, "img_load"), _loadAction(std::move(loadAction)) {}

void LoadWindow::postConstruct() {
    SaveLoadBaseWindow::postConstruct();
    _dialog = gx::make<FlatDialog>(400, 200, std::string("ロード確認ダイアログ"),
                                   gx::weakBind(this, [](const gx::Ref<LoadWindow>& me, bool yes) {
                                       me->enableAllWidget();
                                       // The load may close the overlay and so end this window.
                                       if (yes) me->load(me->_slot);
                                   }));
    add(_dialog);
}

std::string LoadWindow::questionText(int slot) {
    return "スロット " + std::to_string(slot) + " のデータをロードしますか？";
}

std::string LoadWindow::damagedText(int slot) {
    return "スロット " + std::to_string(slot) + " のデータは壊れているため\nロードできません";
}

void LoadWindow::onClickSlot(int row) {
    _slot = getSlotNumber(row);
    switch (SaveSlots::summarize(_slot).status) {
    case SaveSlots::Status::Used:
        disableAllWidget();
        _dialog->show(questionText(_slot));
        break;
    case SaveSlots::Status::Damaged: showNotice(damagedText(_slot)); break;
    case SaveSlots::Status::Empty: break;
    }
}

void LoadWindow::load(int slot) {
    auto keep = shared_from_this();  // the action may close the overlay holding this window
    auto action = _loadAction;  // a copy: the action may end this window
    const bool loaded = action && action(slot);
    if (!loaded && _notice) {
        refreshDataTitles();
        showNotice(damagedText(slot));
    }
}

void LoadWindow::destroy() {
    SaveLoadBaseWindow::destroy();
    _dialog = nullptr;
    _loadAction = nullptr;
}

} // namespace game
