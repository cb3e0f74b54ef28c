/*
 * A debugger window with a one-line input. `postConstruct` adds the text line under the header.
 * Once the window is on a stage, `init` adds stage listeners: one passes keys to `onKey` while the
 * console has focus, and one drops focus on a press outside the window. `setFocus` switches the
 * game's keys the opposite way and redraws the prompt. Both `destroy` and the destructor remove
 * the listeners through the weakly held stage.
 */
#include "gx/system/debug/Console.h"

#include "gx/GxG.h"
#include "gx/input/keyboard/GxKeyboard.h"
#include "gx/system/GxAssets.h"
#include "gx/system/frontEnds/ConsoleFrontEnd.h"
#include "gx/system/ui/GxPointerRouter.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

namespace gx {

namespace {
// Key codes of the engine's key table.
constexpr int32_t KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_UP = 38, KEY_DOWN = 40;
} // namespace

Console::Console(const std::string& title, double width, double height)
    : Window(title, nullptr, width, height, false, std::nullopt, false) {}

void Console::postConstruct() {
    Window::postConstruct();
    // A second call must not add a second input line.
    if (_line) return;
    platform::TextFormat format(GxAssets::FONT_DEBUGGER, 12, 0xFFFFFFu);
    // Leaves 2 pixels of margin on each side, and never goes below a width of 1.
    _line = std::make_shared<TextBitmap>(format, std::max(1, _width - 4), 18);
    _line->x = 2;
    _line->y = HEADER_HEIGHT + 1;
    // Placed directly above the title in the child order.
    addChildAt(_line, getChildIndex(_title) + 1);
    redrawInput();
}

Console::~Console() {
    if (auto s = _keyStage.lock()) {
        s->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyId);
        s->removeEventListener(platform::MouseEvent::MOUSE_DOWN, _stageDownId);
    }
}

void Console::init(platform::Event* event) {
    Window::init(event);
    auto s = stage();
    // The listeners are added once only, even if `init` runs again on the same live stage.
    if (!s || !_keyStage.expired()) return;
    _keyStage = s;
    _keyId = s->addEventListener(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
        auto& k = static_cast<platform::KeyboardEvent&>(e);
        if (_focus) onKey(k.keyCode, k.charCode);
    });
    // A press anywhere else gives the keyboard back to the game.
    _stageDownId = s->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
        auto& m = static_cast<platform::MouseEvent&>(e);
        if (_focus && !GxPointerRouter::hitTest(shared_from_this(), m.stageX, m.stageY)) setFocus(false);
    });
}

void Console::onMouseDown(platform::Event& event) {
    Window::onMouseDown(event);
    setFocus(true);
}

void Console::setFocus(bool value) {
    if (_focus == value) return;
    _focus = value;
    // The game's keys are off while the console has focus, so typing does not also drive the game.
    if (GxG::keys) GxG::keys->enabled = !value;
    redrawInput();
}

void Console::onKey(int32_t keyCode, int32_t charCode) {
    switch (keyCode) {
    case KEY_ENTER: {
        const std::string line = _input;
        _input.clear();
        if (!line.empty()) {
            _history.push_back(line);
            // The index points past the newest entry, so the first Up recalls the line just
            // entered.
            _historyIndex = _history.size();
            if (GxG::console) GxG::console->processCommand(line);
        }
        break;
    }
    case KEY_BACKSPACE:
        // Drop one whole UTF-8 character.
        while (!_input.empty()) {
            const unsigned char c = static_cast<unsigned char>(_input.back());
            _input.pop_back();
            // UTF-8 continuation bytes have the form 10xxxxxx, so the loop stops after removing a
            // lead byte. For example, "é" (0xC3 0xA9) loses 0xA9, then 0xC3, and stops.
            if ((c & 0xC0) != 0x80) break;
        }
        break;
    // `setFocus` already redraws the input, so this returns without the redraw below.
    case KEY_ESCAPE: setFocus(false); return;
    case KEY_UP:
        // Up stops at the oldest entry.
        if (_historyIndex > 0) _input = _history[--_historyIndex];
        break;
    case KEY_DOWN:
        // Down past the newest entry clears the input and moves the index past the end again.
        if (_historyIndex + 1 < _history.size()) _input = _history[++_historyIndex];
        else {
            _historyIndex = _history.size();
            _input.clear();
        }
        break;
    default:
        // Only printable ASCII is typed; other characters are ignored.
        if (charCode >= 32 && charCode < 127) _input += static_cast<char>(charCode);
        break;
    }
    redrawInput();
}

void Console::redrawInput() {
    if (!_line) return;
    // The "_" cursor shows only while the console has focus.
    _line->setText(std::string(PROMPT) + _input + (_focus ? "_" : ""));
}

void Console::updateSize() {
    Window::updateSize();
    if (_line) _line->setWidth(std::max(1, _width - 4));
}

void Console::destroy() {
    // Losing focus first re-enables the game's keys.
    setFocus(false);
    if (auto s = _keyStage.lock()) {
        s->removeEventListener(platform::KeyboardEvent::KEY_DOWN, _keyId);
        s->removeEventListener(platform::MouseEvent::MOUSE_DOWN, _stageDownId);
    }
    _keyStage.reset();
    // The line is removed only if it is still this window's child.
    if (_line && _line->parent().get() == this) removeChild(_line);
    _line.reset();
    Window::destroy();
}

} // namespace gx
