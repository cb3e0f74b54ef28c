/*
 * Gives the typing window the save, load and options buttons and stores its two labels under
 * "textwindow" in a save record. restore refills the labels through setText and then completes the
 * page at once.
 */
#include "game/novel/system/TextWindow.h"

#include "gx/util/GxUtf8.h"

namespace game {

TextWindow::TextWindow(Buttons buttons) : _novelEngine(std::move(buttons)) {}

void TextWindow::addButtons() {
    _saveButton = makeButton(400, 375, "btn_save", 68, _novelEngine.openSaveWindow);
    _loadButton = makeButton(470, 375, "btn_load", 68, _novelEngine.openLoadWindow);
    _optionsButton = makeButton(540, 375, "btn_options", 98, _novelEngine.openOptionsWindow);
}

void TextWindow::save(gx::Dynamic& data) {
    // Completes the page first, so the record holds the whole page and not the part typed so far.
    cancel();
    gx::Dynamic record = gx::Dynamic::object();
    record.set("name", _nameLabel->get_text());
    // Drops the leading line feed that setText puts on the text label.
    record.set("text", gx::utf8Substr(_textLabel->get_text(), 1));
    data.set("textwindow", record);
}

void TextWindow::restore(const gx::Dynamic& data) {
    gx::Dynamic record = data.get("textwindow");
    if (record.isObject()) setText(record.get("text").toStr(""), record.get("name").toStr(""));
    // Runs after setText, so the restored page shows whole instead of typing again.
    cancel();
}

void TextWindow::destroy() {
    TypingWindow::destroy();
    // Replacing the Buttons releases the three opener functions.
    _novelEngine = Buttons();
    _saveButton = _loadButton = _optionsButton = nullptr;
}

} // namespace game
