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

std::string LoadWindow::packUnavailableText(int slot, bool packChanged) {
    const std::string cannot = "スロット " + std::to_string(slot) + " をロードできません";
    if (packChanged) return "ゲームのデータが変更されたため\n" + cannot + "\n\nゲームを起動し直してください";
    return "ゲームのデータを読み込めないため\n" + cannot;
}

namespace {

// What a row that cannot be loaded says; empty for one that can, or holds nothing.
std::string whyNot(int slot, const SaveSlots::Summary& summary) {
    switch (summary.status) {
    case SaveSlots::Status::Damaged: return LoadWindow::damagedText(slot);
    case SaveSlots::Status::PackUnavailable: return LoadWindow::packUnavailableText(slot, summary.packChanged);
    case SaveSlots::Status::Used:
    case SaveSlots::Status::Empty: break;
    }
    return {};
}

} // namespace

void LoadWindow::onClickSlot(int row) {
    _slot = getSlotNumber(row);
    const SaveSlots::Summary summary = SaveSlots::summarize(_slot);
    if (summary.status == SaveSlots::Status::Used) {
        disableAllWidget();
        _dialog->show(questionText(_slot));
    } else if (const std::string why = whyNot(_slot, summary); !why.empty()) {
        showNotice(why);
    }
}

void LoadWindow::load(int slot) {
    auto keep = shared_from_this();  // the action may close the overlay holding this window
    auto action = _loadAction;  // a copy: the action may end this window
    const bool loaded = action && action(slot);
    if (!loaded && _notice) {
        refreshDataTitles();
        // The record may have been whole when asked about: say what stops it now.
        const std::string why = whyNot(slot, SaveSlots::summarize(slot));
        showNotice(why.empty() ? damagedText(slot) : why);
    }
}

void LoadWindow::destroy() {
    SaveLoadBaseWindow::destroy();
    _dialog = nullptr;
    _loadAction = nullptr;
}

} // namespace game
