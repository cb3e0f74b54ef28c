/*
 * Runs the save window's flow. A row click turns the row and the shared page into a slot number.
 * When summarize reports anything but Empty (damaged and pack-unavailable slots included), the
 * click asks through the dialog first. save then calls the action, refreshes every row and tells
 * the player about a failure. The dialog's answer reaches save only through the callback set in
 * postConstruct, which relies on _slot having been set by the click.
 */
#include "game/novel/system/SaveWindow.h"

#include "game/common/ui/FlatDialog.h"

namespace game {

SaveWindow::SaveWindow(std::function<void()> closeCallback, std::function<bool(int slot)> saveAction)
    : SaveLoadBaseWindow(std::move(closeCallback), nullptr, "img_save"), _saveAction(std::move(saveAction)) {}

void SaveWindow::postConstruct() {
    SaveLoadBaseWindow::postConstruct();
    _dialog = gx::make<FlatDialog>(400, 200, std::string("上書き確認ダイアログ"),
                                   gx::weakBind(this, [](const gx::Ref<SaveWindow>& me, bool yes) {
                                       // Ready again before the save, which may ask for the player's
                                       // attention once more (a failed write).
                                       me->enableAllWidget();
                                       // _slot still holds the slot the question was asked about,
                                       // set by onClickSlot.
                                       if (yes) me->save(me->_slot);
                                   }));
    add(_dialog);
}

std::string SaveWindow::questionText(int slot) {
    return "スロット " + std::to_string(slot) + " にはデータが存在します\n\n上書きしてもいいですか？";
}

void SaveWindow::onClickSlot(int row) {
    _slot = getSlotNumber(row);
    if (SaveSlots::summarize(_slot).status != SaveSlots::Status::Empty) {
        disableAllWidget();
        _dialog->show(questionText(_slot));
    } else {
        save(_slot);
    }
}

void SaveWindow::save(int slot) {
    // Read before the action, because after a successful write the slot is no longer empty.
    const bool hadData = SaveSlots::summarize(slot).status != SaveSlots::Status::Empty;
    auto action = _saveAction;  // a copy: the action may end this window
    const bool saved = action && action(slot);
    // The rows are refreshed even after a failure, so they show what is actually stored.
    refreshDataTitles();
    if (!saved)
        showNotice("スロット " + std::to_string(slot) + " にセーブできませんでした" +
                   (hadData ? "\n\n前のデータはそのまま残っています" : ""));
}

void SaveWindow::destroy() {
    SaveLoadBaseWindow::destroy();
    // Dropping the dialog and the action releases what they hold once the window is destroyed.
    _dialog = nullptr;
    _saveAction = nullptr;
}

} // namespace game
