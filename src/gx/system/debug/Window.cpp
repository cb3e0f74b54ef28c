/*
 * Builds and runs a debugger window in stages. The constructor only stores settings; postConstruct
 * builds the child bitmaps, and an enter-frame listener waits until the window is on a stage
 * before hooking up the mouse. Mouse moves set the hover flags or carry out a drag or resize,
 * mouse down starts one, and mouse up anywhere on the stage ends it. Sizes are clamped in
 * updateSize, which stretches the 1-pixel parts to fit. Windows without a close button read and
 * write their visibility in a list of flags indexed by their id.
 */
#include "gx/system/debug/Window.h"

#include <algorithm>
#include <cmath>

#include "gx/GxG.h"
#include "gx/system/GxAssets.h"
#include "gx/util/GxSave.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace gx {

namespace {

// Parts are made a pixel or two wide and then stretched with scaleX and scaleY to the window size.
std::shared_ptr<platform::Bitmap> solid(int w, int h, uint32_t argb) {
    return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, argb));
}

// The record the window states live in, when it can hold them.
Dynamic* settingsRecord() {
    if (!GxG::save) return nullptr;
    // An empty record becomes an object; a record of any other kind gives null, and no window
    // state is kept.
    if (GxG::save->data.isNull()) GxG::save->data = Dynamic::object();
    return GxG::save->data.isObject() ? &GxG::save->data : nullptr;
}

} // namespace

std::shared_ptr<platform::BitmapData> GraphicCloseButton() {
    // A cross of two diagonals, the edge pixels half covered.
    auto bmd = std::make_shared<platform::BitmapData>(8, 8, true, 0);
    for (int i = 0; i < 8; ++i) {
        // Pixels (i, i) and (7 - i, i) form the two full diagonals.
        bmd->setPixel32(i, i, 0xFFFFFFFF);
        bmd->setPixel32(7 - i, i, 0xFFFFFFFF);
        // The half-covered pixels sit just right of the first diagonal and just left of the
        // second; the guard skips i = 7, where x would be 8.
        if (i + 1 < 8) {
            bmd->setPixel32(i + 1, i, 0x80FFFFFF);
            bmd->setPixel32(6 - i, i, 0x80FFFFFF);
        }
    }
    return bmd;
}

std::shared_ptr<platform::BitmapData> GraphicWindowHandle() {
    // Diagonal lines in the lower-right triangle, black, clear and white from
    // the corner inward, about 65 % opaque.
    auto bmd = std::make_shared<platform::BitmapData>(10, 10, true, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int d = (9 - x) + (9 - y);  // distance from the corner along the diagonal
            // Only pixels on or below the anti-diagonal are drawn.
            if (x + y < 9) continue;
            // Counting from the corner: (9, 9) has d = 0 and is black, (8, 9) has d = 1 and stays
            // clear, (7, 9) has d = 2 and is white.
            switch (d % 3) {
            case 0: bmd->setPixel32(x, y, 0xA6000000); break;
            case 2: bmd->setPixel32(x, y, 0xA6FFFFFF); break;
            default: break;
            }
        }
    }
    return bmd;
}

Window::Window(const std::string& title, std::shared_ptr<platform::BitmapData> icon, double width, double height,
               bool resizable, std::optional<platform::Rectangle> bounds, bool closable) {
    minSize = GxPoint::get(50, 30);
    // A placeholder; postConstruct sets the real maximum through updateBounds before any size is
    // clamped.
    maxSize = GxPoint::get(0, 0);
    // Negative sizes count by their magnitude, and fractions are cut off: -120.7 becomes 120.
    _width = static_cast<int>(std::trunc(std::fabs(width)));
    _height = static_cast<int>(std::trunc(std::fabs(height)));
    _pendingBounds = bounds;
    _drag = GxPoint::get(0, 0);
    _resizable = resizable;
    _pendingTitle = title;
    _pendingIcon = std::move(icon);
    _closable = closable;
}

void Window::postConstruct() {
    // A second call does nothing.
    if (_built) return;
    _built = true;
    // Must run before updateSize so the maximum size is known.
    updateBounds(_pendingBounds);
    const std::string title = std::move(_pendingTitle);
    auto icon = std::move(_pendingIcon);
    // A black strip two pixels high, stretched to the width and moved to the bottom edge by
    // updateSize.
    _shadow = solid(1, 2, 0xFF000000);
    _background = solid(1, 1, BG_COLOR);
    _background->y = HEADER_HEIGHT;
    _header = solid(1, HEADER_HEIGHT, HEADER_COLOR);

    platform::TextFormat format(GxAssets::FONT_DEBUGGER, 12, 0xFFFFFFu);
    // Starts 100 wide; updateSize sets its width from the window.
    _title = std::make_shared<TextBitmap>(format, 100, 20);
    _title->x = 2;
    _title->y = -1;
    _title->alpha = HEADER_ALPHA;
    _title->setText(title);

    // The order of these calls sets the drawing order: shadow lowest, title on top.
    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (icon) {
        auto iconBitmap = std::make_shared<platform::Bitmap>(icon);
        iconBitmap->x = 5;
        iconBitmap->y = 2;
        iconBitmap->alpha = HEADER_ALPHA;
        addChild(iconBitmap);
        // The title moves right of the icon: a 16-pixel icon puts it at 5 + 16 + 2 = 23.
        _title->x = iconBitmap->x + icon->width() + 2;
    }
    if (_resizable) {
        _handle = std::make_shared<platform::Bitmap>(GraphicWindowHandle());
        addChild(_handle);
    }
    if (_closable) {
        _closeButton = make<GxSystemButton>(GraphicCloseButton(), [this] { close(); });
        _closeButton->alpha = HEADER_ALPHA;
        addChild(_closeButton);
    } else {
        // Only windows without a close button are numbered; the id indexes the saved list and is
        // read before the counter moves on.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        ++WINDOW_AMOUNT;
    }
    // With both sizes zero the parts keep their built sizes; with either size set, both are
    // clamped.
    if (_width != 0 || _height != 0) updateSize();
    bound();
    // Runs init each frame until the window is on a stage.
    _enterFrameId = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) { init(&e); });
}

Window::~Window() {
    // The stage listeners capture this, so they are taken off before the window goes.
    if (auto s = _listenStage.lock()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, _moveId);
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, _upId);
    }
}

void Window::init(platform::Event*) {
    if (_initDone) return;
    auto s = stage();
    // Not on a stage yet: the next frame tries again.
    if (!s) return;
    _initDone = true;
    // From here init runs once only.
    removeEventListener(platform::Event::ENTER_FRAME, _enterFrameId);
    _listenStage = s;
    // Move and up listen on the stage so a drag keeps going when the pointer leaves the window;
    // down listens on the window only.
    _moveId = s->addEventListener(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event& e) { onMouseMove(e); });
    _upId = s->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onMouseUp(e); });
    _downId = addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onMouseDown(e); });
}

void Window::stageMouse(double stageX, double stageY, double& mx, double& my) const {
    globalToLocal(stageX, stageY, mx, my);
}

void Window::onMouseMove(platform::Event& event) {
    auto* m = dynamic_cast<platform::MouseEvent*>(&event);
    if (!m) return;
    double mx, my;
    stageMouse(m->stageX, m->stageY, mx, my);
    if (mx < 0) mx = 0;
    if (my < 0) my = 0;
    auto p = parent();
    // While the parent is hidden nothing counts as hovered.
    if (p && !p->visible) {
        _overHeader = _overHandle = false;
    } else if (_dragging) {
        _overHeader = true;
        // x and y are in the parent's space, so the pointer is taken there; _drag holds the grab
        // point inside the window. Grabbed at (10, 5) with the pointer at (200, 100), the window
        // moves to (190, 95).
        double px = m->stageX, py = m->stageY;
        if (p) p->globalToLocal(m->stageX, m->stageY, px, py);
        reposition(px - _drag->x, py - _drag->y);
    } else if (_resizing) {
        _overHandle = true;
        // _drag holds the pointer's distance to the lower-right corner: width 200 pressed at mx
        // 195 stores 5, and a move to mx 250 asks for width 255.
        resize(mx + _drag->x, my + _drag->y);
    } else if (mx <= _width && my <= _height) {
        // The header's scaleX is the window width, as set in updateSize.
        _overHeader = mx <= _header->scaleX && my <= HEADER_HEIGHT;
        if (_resizable && _handle && _handle->bitmapData) {
            // The handle area is its bitmap's size at the lower-right: width 200 with a 10-pixel
            // handle starts at mx 190.
            _overHandle = mx >= _width - _handle->bitmapData->width() && my >= _height - _handle->bitmapData->height();
        }
    } else {
        _overHeader = _overHandle = false;
    }
}

void Window::onMouseDown(platform::Event& event) {
    auto* m = dynamic_cast<platform::MouseEvent*>(&event);
    if (!m) return;
    double mx, my;
    stageMouse(m->stageX, m->stageY, mx, my);
    // The header wins when both flags are set.
    if (_overHeader) {
        putOnTop();
        _dragging = true;
        _drag->set(mx, my);
    } else if (_overHandle) {
        putOnTop();
        _resizing = true;
        _drag->set(_width - mx, _height - my);
    }
}

void Window::onMouseUp(platform::Event&) {
    _dragging = false;
    _resizing = false;
}

void Window::reposition(double X, double Y) {
    x = X;
    y = Y;
    // The new place is clamped into the bounds at once.
    bound();
}

void Window::resize(double width, double height) {
    _width = static_cast<int>(std::trunc(std::fabs(width)));
    _height = static_cast<int>(std::trunc(std::fabs(height)));
    // The new size is clamped and the parts resized in updateSize.
    updateSize();
}

void Window::updateBounds(std::optional<platform::Rectangle> bounds) {
    _bounds = bounds;
    // After destroy maxSize is gone and only the bounds change.
    if (!maxSize) return;
    if (bounds) maxSize->set(bounds->width, bounds->height);
    else maxSize->set(1.79e308, 1.79e308);
}

void Window::bound() {
    if (!_bounds) return;
    // Bounds from 0 to 640 and width 200 turn x = 500 into 440. In a window wider than its bounds
    // the upper limit wins.
    x = std::min(std::max(x, _bounds->left()), _bounds->right() - _width);
    y = std::min(std::max(y, _bounds->top()), _bounds->bottom() - _height);
}

void Window::updateSize() {
    // minSize and maxSize are null after destroy.
    if (!minSize || !maxSize) return;  // destroyed
    // With a minimum of 50, a width of 20 becomes 50.
    _width = static_cast<int>(std::trunc(std::min(std::max<double>(_width, minSize->x), maxSize->x)));
    _height = static_cast<int>(std::trunc(std::min(std::max<double>(_height, minSize->y), maxSize->y)));
    if (_header) _header->scaleX = _width;
    if (_background) {
        _background->scaleX = _width;
        // The background starts under the header, so it is that much shorter than the window.
        _background->scaleY = _height - HEADER_HEIGHT;
    }
    if (_shadow) {
        _shadow->scaleX = _width;
        // The shadow's two rows sit just under the window.
        _shadow->y = _height;
    }
    if (_title) _title->setWidth(std::max(1, _width - 4));
    if (_resizable && _handle && _handle->bitmapData) {
        _handle->x = _width - _handle->bitmapData->width();
        _handle->y = _height - _handle->bitmapData->height();
    }
    if (_closeButton) {
        const int bw = _closeButton->icon() && _closeButton->icon()->bitmapData ? _closeButton->icon()->bitmapData->width() : 0;
        // Width 200 with an 8-pixel icon puts the button at x = 189.
        _closeButton->x = _width - bw - 3;
        _closeButton->y = 3;
    }
}

void Window::setVisible(bool value) {
    visible = value;
    // A window with a close button has no entry of its own: its state is not kept.
    if (!_closeButton) {
        if (Dynamic* record = settingsRecord()) {
            // The list is read and written back whole; a missing list is first filled with
            // defaults.
            Dynamic list = record->get("windowSettings");
            if (!list.isArray()) {
                initSaveData();
                list = record->get("windowSettings");
            }
            if (list.isArray()) {
                while (list.size() <= static_cast<size_t>(_id)) list.push(Dynamic(true));
                list.setAt(static_cast<size_t>(_id), Dynamic(value));
                record->set("windowSettings", list);
                GxG::save->flush();
            }
        }
    }
    // The toggle button shows as toggled while the window is hidden.
    if (toggleButton) toggleButton->set_toggled(!visible);
    if (visible) putOnTop();
}

void Window::toggleVisible() { setVisible(!visible); }

void Window::putOnTop() {
    // Raises the window by adding it to its own parent again; without a parent nothing happens.
    if (auto p = parent()) p->addChild(shared_from_this());
}

void Window::initSaveData() {
    Dynamic* record = settingsRecord();
    if (!record) return;
    Dynamic list = Dynamic::array();
    // Ten entries by default, all shown.
    for (int i = 0; i < 10; ++i) list.push(Dynamic(true));
    record->set("windowSettings", list);
    GxG::save->flush();
}

void Window::loadSaveData() {
    Dynamic* record = settingsRecord();
    if (!record) return;  // no store: stays shown
    Dynamic list = record->get("windowSettings");
    if (!list.isArray()) {
        initSaveData();
        list = record->get("windowSettings");
        // Still no list: the visibility stays as it is.
        if (!list.isArray()) return;
    }
    // An id past the list end, or a flag that is not a bool, hides the window.
    const Dynamic entry = static_cast<size_t>(_id) < list.size() ? list.at(static_cast<size_t>(_id)) : Dynamic();
    visible = entry.isBool() && entry.asBool();
}

void Window::close() {
    // The window is torn down before onClose runs.
    destroy();
    // A copy, so the callback may reassign onClose while it runs.
    auto cb = onClose;
    if (cb) cb();
}

void Window::destroy() {
    minSize.reset();
    maxSize.reset();
    _bounds.reset();
    for (auto* part : {&_shadow, &_background, &_header, &_handle}) {
        if (*part) {
            // Parts are taken off only if they are still this window's children.
            if ((*part)->parent().get() == this) removeChild(*part);
            part->reset();
        }
    }
    if (_title) {
        if (_title->parent().get() == this) removeChild(_title);
        _title.reset();
    }
    _drag.reset();
    if (_closeButton) {
        _closeButton->destroy();
        _closeButton.reset();
    }
    if (auto s = _listenStage.lock()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, _moveId);
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, _upId);
    }
    // Reset so the destructor does not remove the listeners a second time.
    _listenStage.reset();
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, _downId);
}

std::shared_ptr<TextBitmap> Window::addBodyText() {
    platform::TextFormat format(GxAssets::FONT_DEBUGGER, 12, 0xFFFFFFu);
    // A window of 200 by 100 gets a body of 196 by 83.
    auto body = std::make_shared<TextBitmap>(format, bodyWidth(), bodyHeight(), true);
    body->x = 2;
    body->y = HEADER_HEIGHT + 1;
    addChildAt(body, getChildIndex(_title) + 1);
    return body;
}

} // namespace gx
