/*
 * Types a page into the text label one UTF-8 character per timer tick. setText resets both labels
 * and calls startTyping, which splits the text and starts the timer. putc appends one character
 * per tick and arms the next tick. cancel flushes whatever is left, shows the arrow and restarts
 * its blink. _bFinished marks a completed page, so cancel does nothing on a page that is already
 * whole.
 */
#include "game/novel/system/TypingWindow.h"

#include <memory>

#include "game/Reg.h"
#include "gx/tweens/GxEase.h"
#include "gx/tweens/misc/VarTween.h"
#include "gx/util/GxPoint.h"

namespace game {

namespace {
void formatLabel(gx::GxText& label) {
    label.setFormat(std::string("font_default"), 17, 0xFFFFFFFF, std::string("left"), gx::GxText::BORDER_SHADOW,
                    0xFF000000);
    label.setBorderStyle(gx::GxText::BORDER_SHADOW, 0xFF000000, 1, 1);
    // A zero scroll factor keeps the label fixed to the screen while the camera moves.
    label.scrollFactor->set(0, 0);
}
} // namespace

TypingWindow::TypingWindow() : gx::GxGroup(0) {}

void TypingWindow::postConstruct() {
    gx::GxGroup::postConstruct();
    _window = gx::make<gx::GxSprite>(0, 350, std::string("textwindow"));
    add(_window);
    _nameLabel = gx::make<gx::GxText>(80, 375, 150);
    formatLabel(*_nameLabel);
    add(_nameLabel);
    _textLabel = gx::make<gx::GxText>(130, 375, 640, std::string());
    formatLabel(*_textLabel);
    add(_textLabel);
    // The subclass adds its buttons before the arrow, so the arrow is drawn above them.
    addButtons();
    _arrow = gx::make<gx::GxSprite>(580, 445, std::string("arrow"));
    add(_arrow);
    // When this is false, as in TextWindow, the window picture, the arrow and the buttons scroll
    // with the camera.
    if (fixesEveryMember()) {
        _window->scrollFactor->set(0, 0);
        _arrow->scrollFactor->set(0, 0);
    }
    blink(_arrow->alpha, 0.5, 0.7);
    _arrow->set_visible(false);
    // The window starts finished, so a cancel before any text is a no-op.
    _bFinished = true;
}

gx::Ref<gx::GxButton> TypingWindow::makeButton(double x, double y, const std::string& sheet, int frameWidth,
                                               std::function<void()> onClick) {
    // The click goes through a copy, so the window may drop its references
    // while the click is being handled.
    auto button = gx::make<gx::GxButton>(x, y, std::nullopt, [f = std::move(onClick)] {
        auto call = f;
        if (call) call();
    });
    // Each sheet is cut into frames of the given width and 24 pixels high.
    button->loadGraphic(sheet, true, frameWidth, 24);
    if (fixesEveryMember()) button->scrollFactor->set(0, 0);
    add(button);
    return button;
}

void TypingWindow::blink(double from, double to, double duration) {
    _arrow->set_alpha(from);
    gx::Dynamic target = gx::Dynamic::object();
    target.set("alpha", to);
    gx::TweenOptions o;
    o.type = gx::GxTween::PINGPONG;
    o.ease = &gx::GxEase::quadInOut;
    _arrowTween = gx::GxTween::tween(_arrow, target, duration, o);
}

std::vector<std::string> TypingWindow::splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // UTF-8 lead bytes: below 0xC0 (ASCII or a stray continuation byte) gives 1 byte, up to
        // 0xDF gives 2, up to 0xEF gives 3, up to 0xF7 gives 4, and anything higher gives 1.
        // Example: "あ" starts with 0xE3, so it is taken as 3 bytes.
        size_t len = lead < 0xC0 ? 1 : lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : lead <= 0xF7 ? 4 : 1;
        // Never past the end, whatever the last lead byte promised.
        if (len > n - i) len = n - i;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

void TypingWindow::startTimer() {
    // Each tick waits the current message-speed delay, so a speed change applies from the next
    // character on.
    _timer = gx::GxTimer::create(Reg::getMessageSpeed(), gx::weakCallback(this, &TypingWindow::putc));
}

void TypingWindow::startTyping(const std::string& text) {
    _textPool = splitCharacters(text);
    _arrow->set_visible(false);
    _bFinished = false;
    startTimer();
    // At speed level 10 the page is shown whole at once.
    if (Reg::messageSpeedLevel == 10) cancel();
}

void TypingWindow::setText(const std::string& text, const std::optional<std::string>& name) {
    // A page still typing must not keep a second chain of ticks going.
    if (_timer && !_timer->finished) _timer->cancel();
    _timer = nullptr;
    // Both labels start with a line feed, which TextWindow::save strips again from the text.
    _nameLabel->set_text(name.value_or("") + "\n");
    _textLabel->set_text("\n");
    startTyping(text);
}

void TypingWindow::addText(const std::string& text) {
    cancel();
    startTyping(text);
}

void TypingWindow::putc(const gx::Ref<gx::GxTimer>&) {
    // The fired timer is dropped before a possible cancel, so cancel does not touch it.
    _timer = nullptr;
    // The page finishes on the tick after its last character, so the arrow shows one delay later.
    if (_textPool.empty()) {
        cancel();
        return;
    }
    std::string c = std::move(_textPool.front());
    _textPool.erase(_textPool.begin());
    _textLabel->set_text(_textLabel->get_text() + c);
    // One timer per character: each tick arms the next one.
    startTimer();
}

void TypingWindow::cancel() {
    // Returning early keeps the arrow's current blink and leaves the label untouched.
    if (_bFinished) return;
    if (_timer && !_timer->finished) _timer->cancel();
    _timer = nullptr;
    std::string rest;
    for (const std::string& c : _textPool) rest += c;
    _textPool.clear();
    _textLabel->set_text(_textLabel->get_text() + rest);
    _arrow->set_visible(true);
    _bFinished = true;
    // The old tween is stopped before the new blink, so only one tween drives the arrow's alpha.
    if (_arrowTween) _arrowTween->cancel();
    blink(0.4, 0.9, 0.8);
}

void TypingWindow::destroy() {
    // The timer and the tween are stopped before the group is torn down, so neither runs against a
    // destroyed window.
    if (_timer && !_timer->finished) _timer->cancel();
    _timer = nullptr;
    if (_arrowTween) _arrowTween->cancel();
    _arrowTween = nullptr;
    gx::GxGroup::destroy();
}

} // namespace game
