/*
 * Shows the backlog from Reg::logMessages in pages of kRows entries. create() fixes the page count
 * and builds the fixed rows, and updateLogMessage() refills them for _page. The page buttons,
 * wheel and arrow keys move between pages, and paging up past page 0 closes the log.
 */
#include "game/states/sub/MessageLogState.h"

#include "game/Reg.h"
#include "game/common/KeyInput.h"
#include "game/common/ui/FlatButton.h"
#include "gx/GxG.h"
#include "gx/input/keyboard/GxKey.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/input/mouse/GxMouse.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {

// The same font, size and black shadow are used for names and lines.
void rowFormat(const gx::Ref<gx::GxText>& text) {
    text->setFormat(std::string("font_default"), 17, 0xFFFFFFFF, std::string("left"), gx::GxText::BORDER_SHADOW,
                    0xFF000000);
    text->setBorderStyle(gx::GxText::BORDER_SHADOW, 0xFF000000, 1, 1);
}

} // namespace

void MessageLogState::create() {
    gx::GxSubState::create();
    const int n = static_cast<int>(Reg::logMessages.size());
    // Empty logs still get one page. For 7 entries, (7 + 2) / 3 gives 3 pages.
    _maxPage = n == 0 ? 1 : (n + kRows - 1) / kRows;

    auto backdrop = gx::make<gx::GxSprite>(0, 0);
    // A translucent black sheet over the whole screen.
    backdrop->makeGraphic(gx::GxG::width, gx::GxG::height, 0xBB000000);
    add(backdrop);
    add(gx::make<gx::GxSprite>(20, 10, std::string("img_log")));

    auto call = [this](void (MessageLogState::*method)()) { return gx::weakCallback(this, method); };
    // Text-less buttons are clickable areas; the sprite added after each one draws its picture on
    // top.
    add(gx::make<FlatButton>(550, 40, 50, 50, "", 40, call(&MessageLogState::close), "bc_alpha"));
    add(gx::make<gx::GxSprite>(550, 40, std::string("img_back")));

    _pageText = gx::make<gx::GxText>(560, 245, 80, "1/" + std::to_string(_maxPage));
    _pageText->setFormat(std::string("font_default"), 32, 0xFFFFFFFF, std::string("left"));
    add(_pageText);

    _pageUpButton = gx::make<FlatButton>(560, 190, 50, 50, "", 40, call(&MessageLogState::onClickPageUp), "bc_alpha");
    add(_pageUpButton);
    add(gx::make<gx::GxSprite>(560, 190, std::string("img_page_up")));
    _pageDownButton =
        gx::make<FlatButton>(560, 300, 50, 50, "", 40, call(&MessageLogState::onClickPageDown), "bc_alpha");
    add(_pageDownButton);
    add(gx::make<gx::GxSprite>(560, 300, std::string("img_page_down")));

    for (int i = 0; i < kRows; ++i) {
        _logNames[i] = gx::make<gx::GxText>(80, 145 + 115 * i, 150, std::string());
        rowFormat(_logNames[i]);
        add(_logNames[i]);
    }
    for (int i = 0; i < kRows; ++i) {
        _logTexts[i] = gx::make<gx::GxText>(130, 145 + 115 * i, 640, std::string());
        rowFormat(_logTexts[i]);
        add(_logTexts[i]);
    }
    updateLogMessage();
}

void MessageLogState::onClickPageDown() {
    // The last page is _maxPage − 1; a press there does nothing.
    if (_page + 1 >= _maxPage) return;
    ++_page;
    updateLogMessage();
}

void MessageLogState::onClickPageUp() {
    // Paging up from page 0 closes the log.
    if (_page - 1 < 0) {
        close();
        return;
    }
    --_page;
    updateLogMessage();
}

void MessageLogState::updateLogMessage() {
    _pageText->set_text(std::to_string(_page + 1) + "/" + std::to_string(_maxPage));
    for (int i = 0; i < kRows; ++i) {
        // Every row is emptied first, so a short last page leaves no stale text.
        _logNames[i]->set_text(std::string());
        _logTexts[i]->set_text(std::string());
    }
    for (int i = 0; i < kRows; ++i) {
        const size_t index = static_cast<size_t>(i + _page * kRows);
        if (index >= Reg::logMessages.size()) break;
        const std::string& entry = Reg::logMessages[index];
        // Entry order runs upward: the page's first entry goes to the bottom row. On page 2 of 7
        // entries, entry 6 fills only the bottom row.
        const int row = kRows - 1 - i;
        const size_t colon = entry.find(':');
        // Only the first colon splits; with "Name:line" the name shows "Name" and the line starts
        // on the next line under it.
        if (colon != std::string::npos) {
            _logNames[row]->set_text(entry.substr(0, colon));
            _logTexts[row]->set_text("\n" + entry.substr(colon + 1));
        } else {
            _logTexts[row]->set_text("\n" + entry);
        }
    }
}

void MessageLogState::update() {
    gx::GxSubState::update();
    const int32_t wheel = gx::GxG::mouse ? gx::GxG::mouse->wheel : 0;
    // The else chain makes one action at most per frame. Wheel up or UP calls onClickPageDown and
    // wheel down or DOWN calls onClickPageUp.
    if (KeyInput::justPressed(gx::GxKey::ESCAPE) || KeyInput::justPressed(gx::GxKey::ENTER)) close();
    else if (wheel > 0 || KeyInput::justPressed(gx::GxKey::UP)) onClickPageDown();
    else if (wheel < 0 || KeyInput::justPressed(gx::GxKey::DOWN)) onClickPageUp();
}

void MessageLogState::destroy() {
    gx::GxSubState::destroy();
    _pageText = nullptr;
    _pageUpButton = _pageDownButton = nullptr;
    _logTexts = {};
    _logNames = {};
}

} // namespace game
