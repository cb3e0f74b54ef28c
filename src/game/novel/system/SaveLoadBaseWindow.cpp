/*
 * Shared body of the save and load windows. postConstruct builds the title, a back button, a page
 * counter with up and down buttons, a slot button and date text for each row, and a notice. Each
 * row shows the slot that getSlotNumber gives for it, and refreshDataTitles rewrites every row
 * from SaveSlots::summarize. Paging by button or mouse wheel wraps around and refreshes the rows.
 * A row click only forwards its row index to the constructor's callback. showNotice disables all
 * controls, and the notice's callback, enableAllWidget, turns them back on.
 */
#include "game/novel/system/SaveLoadBaseWindow.h"

#include <set>

#include "game/common/Palette.h"
#include "game/common/ui/FlatButton.h"
#include "game/common/ui/FlatNotice.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxPoint.h"
#include "platform/system/Report.h"

namespace game {

SaveLoadBaseWindow::SaveLoadBaseWindow(std::function<void()> closeCallback, std::function<void(int row)> onClickSlot,
                                       std::string titleImage)
    : _closeCallback(std::move(closeCallback)), _onClickSlot(std::move(onClickSlot)),
      _titleImage(std::move(titleImage)) {}

void SaveLoadBaseWindow::postConstruct() {
    gx::GxGroup::postConstruct();
    // Wraps a member function with gx::weakCallback on this window; the page buttons and the
    // notice use it.
    auto call = [this](void (SaveLoadBaseWindow::*method)()) { return gx::weakCallback(this, method); };
    _bEnable = true;

    auto backdrop = gx::make<gx::GxSprite>(0, 0);
    backdrop->makeGraphic(gx::GxG::width, gx::GxG::height, 0xBB000000);
    add(backdrop);
    add(gx::make<gx::GxSprite>(20, 10, _titleImage));

    _backButton = gx::make<FlatButton>(550, 40, 50, 50, "", 40,
                                       gx::weakBind(this,
                                                    [](const gx::Ref<SaveLoadBaseWindow>& me) {
                                                        if (!me->_closeCallback) return;
                                                        auto cb = me->_closeCallback; // may destroy the window
                                                        cb();
                                                    }),
                                       "bc_alpha");
    add(_backButton);
    add(gx::make<gx::GxSprite>(550, 40, std::string("img_back")));

    // Starts as "1/9"; the refreshDataTitles call at the end of postConstruct replaces it with the
    // real page and SaveSlots::kPages.
    _pageText = gx::make<gx::GxText>(560, 245, 80, std::string("1/9"));
    _pageText->setFormat(std::string("font_default"), 32, 0xFFFFFFFF, std::string("left"));
    add(_pageText);

    _pageUpButton = gx::make<FlatButton>(560, 190, 50, 50, "", 40, call(&SaveLoadBaseWindow::onClickPageUp), "bc_alpha");
    add(_pageUpButton);
    add(gx::make<gx::GxSprite>(560, 190, std::string("img_page_up")));
    _pageDownButton =
        gx::make<FlatButton>(560, 300, 50, 50, "", 40, call(&SaveLoadBaseWindow::onClickPageDown), "bc_alpha");
    add(_pageDownButton);
    add(gx::make<gx::GxSprite>(560, 300, std::string("img_page_down")));

    // Row i sits at y = 120 + 37 * i, and its date text sits 10 pixels lower at x 400, inside the
    // row's 460-wide button: row 2 is at 194 and its date at 204. The lambda captures i by value,
    // so each row reports its own row index, not a slot number.
    for (int i = 0; i < kRows; ++i) {
        auto row = gx::make<FlatButton>(60, 120 + 37 * i, 460, 30, "", 16,
                                        gx::weakBind(this,
                                                     [i](const gx::Ref<SaveLoadBaseWindow>& me) { me->onClickSlot(i); }),
                                        "bc_blue");
        row->setFormat("font_default", std::nullopt, 0xFFFFFFFF, "left");
        add(row);
        _slotButtons.push_back(row);

        auto date = gx::make<gx::GxText>(400, 130 + 37 * i, 200, std::string());
        date->setFormat(std::string("font_default"), 11, 0xFFFFFFFF, std::string("left"), gx::GxText::BORDER_SHADOW,
                        Palette::kCaptionShadow);
        date->setBorderStyle(gx::GxText::BORDER_SHADOW, Palette::kCaptionShadow, 1, 1);
        date->scrollFactor->set(0, 0);
        add(date);
        _slotDateTexts.push_back(date);
    }

    // The notice gets enableAllWidget as its callback; this is how controls disabled by showNotice
    // come back.
    _notice = gx::make<FlatNotice>(400, 200, call(&SaveLoadBaseWindow::enableAllWidget));
    add(_notice);

    refreshDataTitles();
}

// Copies the callback before calling it: if the call destroys the window, destroy clears
// _onClickSlot while the copy keeps running.
void SaveLoadBaseWindow::onClickSlot(int row) {
    if (_onClickSlot) {
        auto cb = _onClickSlot;
        cb(row);
    }
}

// Pads one-digit slot numbers with a space so the titles line up: slot 3 gives " 3. " and slot 12
// gives "12. ". Then follows the title for used slots and for slots whose pack is unavailable,
// kDamagedLabel for damaged slots, and NO DATA for empty ones.
std::string SaveLoadBaseWindow::rowLabel(int slot, const SaveSlots::Summary& summary) {
    std::string label = slot < 10 ? " " : "";
    label += std::to_string(slot) + ". ";
    switch (summary.status) {
    case SaveSlots::Status::Used:
    case SaveSlots::Status::PackUnavailable: label += summary.title; break;
    case SaveSlots::Status::Damaged: label += kDamagedLabel; break;
    case SaveSlots::Status::Empty: label += "NO DATA"; break;
    }
    return label;
}

// Shows the zero-based page as one-based: _page 0 reads "1/N", where N is SaveSlots::kPages.
void SaveLoadBaseWindow::setPageText() {
    if (_pageText) _pageText->set_text(std::to_string(_page + 1) + "/" + std::to_string(SaveSlots::kPages));
}

void SaveLoadBaseWindow::refreshDataTitles() {
    // This is also a no-op before postConstruct has built the rows, since the list is empty then
    // too.
    if (_slotButtons.size() != static_cast<size_t>(kRows)) return;  // destroyed
    setPageText();
    for (int i = 0; i < kRows; ++i) {
        const int slot = getSlotNumber(i);
        const SaveSlots::Summary summary = SaveSlots::summarize(slot);
        if (summary.status == SaveSlots::Status::Damaged) {
            // Said once a run, not at every page turn.
            static std::set<std::string> told;
            if (told.insert(summary.problem).second)
                platform::report("Save", "Slot " + std::to_string(slot) + " cannot be loaded: " + summary.problem);
        }
        _slotButtons[static_cast<size_t>(i)]->setText(rowLabel(slot, summary));
        // Empty slots show no date; damaged slots show whatever date summarize gave.
        _slotDateTexts[static_cast<size_t>(i)]->set_text(summary.status == SaveSlots::Status::Empty ? std::string()
                                                                                                     : summary.date);
    }
}

void SaveLoadBaseWindow::onClickPageUp() {
    // Up from the first page wraps to the last.
    _page = _page <= 0 ? SaveSlots::kPages - 1 : _page - 1;
    setPageText();
    refreshDataTitles();
}

void SaveLoadBaseWindow::onClickPageDown() {
    // Down from the last page wraps back to the first.
    _page = _page >= SaveSlots::kPages - 1 ? 0 : _page + 1;
    setPageText();
    refreshDataTitles();
}

void SaveLoadBaseWindow::update() {
    gx::GxGroup::update();
    // Without a mouse there is no wheel paging. While a notice has the controls disabled, _bEnable
    // is false and the wheel turns no page; a positive wheel value pages up and a negative one
    // pages down.
    auto mouse = gx::GxG::mouse;
    if (!mouse) return;
    if (_bEnable && mouse->wheel > 0) onClickPageUp();
    if (_bEnable && mouse->wheel < 0) onClickPageDown();
}

// Used while a notice is up. The rows need no null check, because destroy empties the list instead
// of nulling its entries.
void SaveLoadBaseWindow::disableAllWidget() {
    for (const auto& b : {_pageDownButton, _pageUpButton, _backButton})
        if (b) b->set_active(false);
    _bEnable = false;
    for (const auto& row : _slotButtons) row->set_active(false);
}

void SaveLoadBaseWindow::enableAllWidget() {
    for (const auto& b : {_pageDownButton, _pageUpButton, _backButton})
        if (b) b->set_active(true);
    _bEnable = true;
    for (const auto& row : _slotButtons) row->set_active(true);
}

void SaveLoadBaseWindow::showNotice(const std::string& message) {
    if (!_notice) return;
    disableAllWidget();
    _notice->show(message);
}

// Refreshes on every opening, so the rows show saves made since the window was last shown.
void SaveLoadBaseWindow::openWindow() {
    set_visible(true);
    set_active(true);
    refreshDataTitles();
}

// Only hides and deactivates the window; the page and rows stay as they were until the next
// openWindow.
void SaveLoadBaseWindow::closeWindow() {
    set_visible(false);
    set_active(false);
}

// Emptying _slotButtons makes any later refreshDataTitles return at once.
void SaveLoadBaseWindow::destroy() {
    gx::GxGroup::destroy();
    _pageText = nullptr;
    _slotButtons.clear();
    _slotDateTexts.clear();
    _backButton = _pageUpButton = _pageDownButton = nullptr;
    _notice = nullptr;
    _closeCallback = nullptr;
    _onClickSlot = nullptr;
}

} // namespace game
