#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/novel/system/SaveSlots.h"
#include "gx/group/GxGroup.h"
#include "gx/text/GxText.h"

namespace game {

class FlatButton;
class FlatNotice;

// The frame the save and load windows share: backdrop, title picture, back
// button, page buttons and page number, and nine slot rows with their dates,
// read from the slot records at every refresh. The page shown is shared by
// every window for the whole run.
class SaveLoadBaseWindow : public gx::GxGroup {
public:
    static constexpr int kRows = SaveSlots::kSlotsPerPage;
    // The label of a slot whose record cannot be loaded.
    static inline const std::string kDamagedLabel = "壊れたデータ（ロードできません）";

    // A new game opens the windows at the first page again.
    static void resetPage() { _page = 0; }

protected:
    // The page shown, 0 to 8; kept from window to window.
    static inline int _page = 0;

    GX_MADE_BY_MAKE;
    SaveLoadBaseWindow(std::function<void()> closeCallback, std::function<void(int row)> onClickSlot,
                       std::string titleImage);

public:
    void postConstruct();

    void update() override;
    void destroy() override;

    virtual void disableAllWidget();
    virtual void enableAllWidget();
    virtual int getSlotNumber(int row) const { return row + _page * kRows + 1; }
    // A row was clicked: the subclass's question, or the function given.
    virtual void onClickSlot(int row);
    virtual void onClickPageUp();
    virtual void onClickPageDown();
    virtual void refreshDataTitles();
    virtual void openWindow();
    virtual void closeWindow();

    // Tells the player something in a box with "OK"; the window waits for it.
    virtual void showNotice(const std::string& message);

    bool enabled() const { return _bEnable; }
    int slot() const { return _slot; }
    const gx::Ref<gx::GxText>& pageText() const { return _pageText; }
    const std::vector<gx::Ref<FlatButton>>& slotButtons() const { return _slotButtons; }
    const std::vector<gx::Ref<gx::GxText>>& slotDateTexts() const { return _slotDateTexts; }
    const gx::Ref<FlatButton>& backButton() const { return _backButton; }
    const gx::Ref<FlatButton>& pageUpButton() const { return _pageUpButton; }
    const gx::Ref<FlatButton>& pageDownButton() const { return _pageDownButton; }
    const gx::Ref<FlatNotice>& notice() const { return _notice; }

protected:
    bool _bEnable = true;
    int _slot = 0;
    gx::Ref<gx::GxText> _pageText;
    std::vector<gx::Ref<FlatButton>> _slotButtons;
    std::vector<gx::Ref<gx::GxText>> _slotDateTexts;
    gx::Ref<FlatButton> _backButton, _pageUpButton, _pageDownButton;
    gx::Ref<FlatNotice> _notice;

    // The caption of a row: the slot number ("  9. " and "10. ") and the title
    // or "NO DATA".
    static std::string rowLabel(int slot, const SaveSlots::Summary& summary);

private:
    std::function<void()> _closeCallback;
    std::function<void(int)> _onClickSlot;
    std::string _titleImage;

    void setPageText();
};

} // namespace game
