/*
 * Builds and runs the debugger overlay. It owns a header bar with caption and three alignment
 * groups of buttons, plus the log, watch and console windows and any trackers. build() creates
 * everything once through create(), because the window-toggle buttons and the pointer router need
 * the overlay's shared pointer. resetLayout() recomputes every window rectangle from the stage
 * size and the chosen DebuggerLayout, and runs again on resize, layout change or tracker addition.
 * update() runs each frame, first removing trackers closed since the last frame, then refreshing
 * the windows.
 */
#include "gx/system/debug/GxDebugger.h"

#include <algorithm>

#include "gx/GxG.h"
#include "gx/system/GxAssets.h"
#include "gx/system/GxVersion.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "platform/display/Stage.h"

namespace gx {

// The stage size must be set before build(), since build() ends in resetLayout(), which sizes
// everything from it.
std::shared_ptr<GxDebugger> GxDebugger::create(int stageWidth, int stageHeight) {
    auto d = std::make_shared<GxDebugger>();
    d->_stageWidth = stageWidth;
    d->_stageHeight = stageHeight;
    d->build();
    return d;
}

// The 15 x 15 text field is drawn shifted 2 left and 3 up into an 11 x 11 transparent bitmap, so
// only the middle of the field lands in the icon.
std::shared_ptr<platform::BitmapData> GxDebugger::glyphIcon(const std::string& glyph) {
    platform::TextFormat format(GxAssets::FONT_DEBUGGER, 11, 0xFFFFFFu, true);
    format.align = "center";
    platform::TextField field;
    field.setDefaultTextFormat(format);
    field.setWidth(15);
    field.setHeight(15);
    field.setText(glyph);
    auto bmd = std::make_shared<platform::BitmapData>(11, 11, true, 0);
    platform::Matrix m;
    m.translate(-2, -3);
    bmd->draw(field, &m);
    return bmd;
}

void GxDebugger::build() {
    // A 1-pixel-wide bar stretched to the stage width by scaleX in resetLayout(), so no new bitmap
    // is needed on resize.
    _bar = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1, BAR_HEIGHT, true, Window::HEADER_COLOR));
    addChild(_bar);
    platform::TextFormat format(GxAssets::FONT_DEBUGGER, 12, 0xFFFFFFu);
    _caption = std::make_shared<TextBitmap>(format, 200, 16);
    _caption->y = -1;
    _caption->alpha = Window::HEADER_ALPHA;
    _caption->setText(GxG::VERSION ? GxG::VERSION->toString() : std::string("debugger"));
    addChild(_caption);

    log = make<Log>("log");
    watch = make<Watch>("watch");
    console = make<Console>("console", 0, 0);
    addChild(log);
    addChild(watch);
    addChild(console);

    // shared_from_this() needs the object to already be held by a shared_ptr, which is why build()
    // runs only from create(). Weak pointers keep button handlers from holding the overlay or its
    // windows alive.
    auto self = std::static_pointer_cast<GxDebugger>(shared_from_this());
    std::weak_ptr<GxDebugger> weak = self;
    auto closeButton = addButton(ButtonAlignment::RIGHT, GraphicCloseButton(), [weak] {
        if (auto d = weak.lock(); d && GxG::debugger) GxG::debugger->set_visible(false);
    });
    struct Toggle {
        const char* glyph;
        std::shared_ptr<Window> window;
    };
    // Right-aligned buttons are laid out from the right edge in list order. The close button added
    // first ends up rightmost, followed leftwards by console, watch and log.
    for (const Toggle& t : {Toggle{">", console}, Toggle{"W", watch}, Toggle{"L", log}}) {
        auto button = make<GxSystemButton>(glyphIcon(t.glyph), nullptr, true);
        std::weak_ptr<Window> ww = t.window;
        button->upHandler = [ww] {
            // The button flips itself; the window follows it.
            if (auto w = ww.lock()) w->setVisible(!w->visible);
        };
        _buttons[static_cast<int>(ButtonAlignment::RIGHT)].push_back(button);
        addChild(button);
        t.window->toggleButton = button;
        // A toggle shows as toggled when its window is hidden, so the button state starts in step
        // with the window.
        button->set_toggled(!t.window->visible);
    }
    // A toggle-mode button that pauses or resumes the global VCR; step only sets a flag for the
    // VCR to act on.
    auto pause = addButton(ButtonAlignment::MIDDLE, glyphIcon("||"), [] {
        if (!GxG::vcr) return;
        if (GxG::vcr->paused) GxG::vcr->resume();
        else GxG::vcr->pause();
    }, true);
    auto step = addButton(ButtonAlignment::MIDDLE, glyphIcon(">|"), [] {
        if (GxG::vcr) GxG::vcr->stepRequested = true;
    });
    (void)closeButton;
    (void)pause;
    (void)step;
    _router = std::make_unique<GxPointerRouter>(self);
    resetLayout();
}

void GxDebugger::attach(const std::shared_ptr<platform::Stage>& stage) {
    if (_router) _router->attach(stage);
}

std::shared_ptr<GxSystemButton> GxDebugger::addButton(ButtonAlignment alignment,
                                                      std::shared_ptr<platform::BitmapData> icon,
                                                      std::function<void()> upHandler, bool toggleMode,
                                                      bool updateLayout) {
    auto button = make<GxSystemButton>(std::move(icon), std::move(upHandler), toggleMode);
    _buttons[static_cast<int>(alignment)].push_back(button);
    addChild(button);
    if (updateLayout) updateButtonLayout();
    return button;
}

void GxDebugger::removeButton(const std::shared_ptr<GxSystemButton>& button, bool updateLayout) {
    // The button is removed from every alignment group, detached only if it is still a child of
    // this overlay, then destroyed.
    for (auto& list : _buttons) list.erase(std::remove(list.begin(), list.end(), button), list.end());
    if (button && button->parent().get() == this) removeChild(button);
    if (button) button->destroy();
    if (updateLayout) updateButtonLayout();
}

void GxDebugger::updateButtonLayout() {
    const double gap = 5;
    // Left buttons follow the caption.
    double x = _caption ? _caption->x + _caption->field().textWidth() + 4 + gap : gap;
    for (auto& b : _buttons[static_cast<int>(ButtonAlignment::LEFT)]) {
        b->x = x;
        b->y = 2;
        x += (b->icon() && b->icon()->bitmapData ? b->icon()->bitmapData->width() : 0) + gap;
    }
    // Right buttons work leftwards from the stage edge: each is moved left by its own width,
    // placed, then moved one gap further left.
    x = _stageWidth - gap;
    for (auto& b : _buttons[static_cast<int>(ButtonAlignment::RIGHT)]) {
        x -= b->icon() && b->icon()->bitmapData ? b->icon()->bitmapData->width() : 0;
        b->x = x;
        b->y = 2;
        x -= gap;
    }
    double total = 0;
    for (auto& b : _buttons[static_cast<int>(ButtonAlignment::MIDDLE)])
        total += (b->icon() && b->icon()->bitmapData ? b->icon()->bitmapData->width() : 0) + gap;
    // The total includes one trailing gap, which is added back before halving. For W = 640 and two
    // 11-pixel icons, total = 32 and x starts at 306.5. The row ends at 333.5, centred on 320.
    x = (_stageWidth - total + gap) / 2;
    for (auto& b : _buttons[static_cast<int>(ButtonAlignment::MIDDLE)]) {
        b->x = x;
        b->y = 2;
        x += (b->icon() && b->icon()->bitmapData ? b->icon()->bitmapData->width() : 0) + gap;
    }
}

void GxDebugger::setLayout(DebuggerLayout layout) {
    _layout = layout;
    resetLayout();
}

void GxDebugger::resetLayout() {
    // Every window first gets the area below the bar as its bounds, then is sized and placed for
    // the layout.
    const int W = _stageWidth, H = _stageHeight, G = GUTTER;
    const platform::Rectangle bounds(0, BAR_HEIGHT, W, H - BAR_HEIGHT);
    for (auto* w : {static_cast<Window*>(log.get()), static_cast<Window*>(watch.get()), static_cast<Window*>(console.get())}) {
        if (w) w->updateBounds(bounds);
    }
    if (_bar) _bar->scaleX = W;
    if (_caption) {
        _caption->setWidth(std::min(200, W));
        _caption->x = 3;
    }
    updateButtonLayout();
    // The console runs along the bottom in every layout.
    const int consoleTop = H - CONSOLE_HEIGHT - G;
    if (console) {
        console->resize(W - 2 * G, CONSOLE_HEIGHT);
        console->reposition(G, consoleTop);
    }
    // Each half is narrowed by one gutter and half a gutter. For W = 640, halfW = 313, log spans 5
    // to 318 and watch 322 to 635, leaving 5 pixels at each edge.
    const int halfW = W / 2 - G - G / 2;
    const int top = BAR_HEIGHT + G;
    auto place = [](const std::shared_ptr<Window>& w, int x, int y, int width, int height) {
        if (!w) return;
        w->resize(width, height);
        w->reposition(x, y);
    };
    switch (_layout) {
    case DebuggerLayout::STANDARD: {
        // For H = 480, consoleTop = 440 and h = 120, so both windows sit at y = 315, one gutter
        // above the console.
        const int h = H / 4;
        place(log, G, consoleTop - G - h, halfW, h);
        place(watch, W / 2 + G / 2, consoleTop - G - h, halfW, h);
        break;
    }
    case DebuggerLayout::MICRO: {
        const int w = W / 4, h = H / 8;
        place(log, G, consoleTop - G - h, w, h);
        place(watch, W - G - w, consoleTop - G - h, w, h);
        break;
    }
    case DebuggerLayout::BIG: {
        const int h = H / 2;
        place(log, G, consoleTop - G - h, halfW, h);
        place(watch, W / 2 + G / 2, consoleTop - G - h, halfW, h);
        break;
    }
    case DebuggerLayout::TOP: {
        const int h = H / 4;
        place(log, G, top, halfW, h);
        place(watch, W / 2 + G / 2, top, halfW, h);
        break;
    }
    case DebuggerLayout::LEFT:
    case DebuggerLayout::RIGHT: {
        const int w = W / 3;
        // Log and watch share the height between the bar and the console. For H = 480, top = 20
        // and h = 205, so watch starts at 230 and ends at 435, one gutter above the console.
        const int h = (consoleTop - G - top - G) / 2;
        const int x = _layout == DebuggerLayout::LEFT ? G : W - G - w;
        place(log, x, top, w, h);
        place(watch, x, top + h + G, w, h);
        break;
    }
    }
    // Trackers stack down the middle.
    int ty = top;
    // Each tracker is centred on the stage and placed one gutter below the previous tracker's
    // height, starting just under the bar.
    for (auto& t : trackers) {
        if (!t) continue;
        t->updateBounds(bounds);
        t->reposition(W / 2 - t->windowWidth() / 2, ty);
        ty += t->windowHeight() + G;
    }
}

void GxDebugger::onResize(int stageWidth, int stageHeight) {
    _stageWidth = stageWidth;
    _stageHeight = stageHeight;
    resetLayout();
}

std::shared_ptr<Tracker> GxDebugger::addTracker(const std::string& title) {
    auto t = make<Tracker>(title, nullptr, 160, 100, true, std::nullopt, true);
    std::weak_ptr<Tracker> weak = t;
    // Closing runs inside the close button's own mouse event: the window is
    // taken off the overlay at the next refresh, not while that event runs.
    t->onClose = [this, weak] {
        if (auto tr = weak.lock()) _closed.push_back(tr);
    };
    trackers.push_back(t);
    addChild(t);
    resetLayout();
    return t;
}

void GxDebugger::update() {
    // Trackers closed since the last frame are removed here, before any window refreshes, so none
    // updates after being closed.
    for (auto& tr : _closed) {
        trackers.erase(std::remove(trackers.begin(), trackers.end(), tr), trackers.end());
        if (tr && tr->parent().get() == this) removeChild(tr);
    }
    _closed.clear();
    if (log) log->update();
    if (watch) watch->update();
    for (size_t i = 0; i < trackers.size(); ++i)
        if (trackers[i]) trackers[i]->update();
}

void GxDebugger::destroy() {
    // The pointer router is dropped first, so no input reaches buttons or windows while they are
    // being destroyed.
    _router.reset();
    for (auto& list : _buttons) {
        for (auto& b : list) b->destroy();
        list.clear();
    }
    for (auto& t : trackers) t->destroy();
    trackers.clear();
    if (log) log->destroy();
    if (watch) watch->destroy();
    if (console) console->destroy();
}

} // namespace gx
