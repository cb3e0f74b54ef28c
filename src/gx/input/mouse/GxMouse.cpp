/*
 * Turns platform mouse events and the pointer into per-step engine input. Stage listeners feed
 * button presses into three GxMouseButton objects between steps. update() then reads the pointer
 * in the game sprite's coordinates, moves the cursor container, refreshes screen and world
 * positions and settles the buttons and the wheel. The cursor picture is a Bitmap child of
 * cursorContainer, loaded lazily; set_visible, set_useSystemCursor and the focus handlers decide
 * whether it or the system cursor shows. postConstruct must run after the object is owned by a
 * shared pointer, and nothing but the destroyed checks guards use after destroy.
 */
#include "gx/input/mouse/GxMouse.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxGame.h"
#include "gx/input/mouse/GraphicCursor.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/Mouse.h"
#include "platform/events/MouseEvent.h"

namespace gx {

namespace {

// Screen position of a point of the game sprite in a camera's view.
void cameraScreen(const Ref<GxCamera>& camera, double gx, double gy, double& sx, double& sy) {
    // With no camera the screen position is the game sprite position.
    if (!camera) {
        sx = gx;
        sy = gy;
        return;
    }
    // Subtract the camera origin, then undo its zoom: camera x 10, zoom 2, gx 30 gives sx (30 -
    // 10) / 2 = 10.
    sx = (gx - camera->x) / camera->zoom;
    sy = (gy - camera->y) / camera->zoom;
}

// A picture of the asset library, read afresh; a missing id is reported by
// the library and leaves the cursor without a picture.
std::shared_ptr<platform::BitmapData> assetBitmap(const std::string& id) {
    auto bytes = platform::Assets::getBytes(id);
    // No bytes gives a null picture, and load then wraps that null in the Bitmap.
    if (!bytes) return nullptr;
    return platform::BitmapData::fromPNG(*bytes, id);
}

} // namespace

GxMouse::GxMouse(std::shared_ptr<platform::Sprite> CursorContainer) : cursorContainer(std::move(CursorContainer)) {
    // The display list does no hit testing, so nothing drawn in the
    // container can take the stage's mouse events.
    _point = GxPoint::get();
    // Both points come from the GxPoint pool and go back to it with put() in destroy.
    _globalScreenPosition = GxPoint::get();
    _leftButton = std::make_shared<GxMouseButton>(GxMouseButton::LEFT);
    _middleButton = std::make_shared<GxMouseButton>(GxMouseButton::MIDDLE);
    _rightButton = std::make_shared<GxMouseButton>(GxMouseButton::RIGHT);
}

void GxMouse::postConstruct() {
    // shared_from_this works only once a shared pointer owns the object, which is why registration
    // happens here and not in the constructor.
    auto self = std::static_pointer_cast<GxMouse>(shared_from_this());
    _listeners.add(platform::MouseEvent::MOUSE_DOWN, self, &GxMouse::onLeftDown);
    _listeners.add(platform::MouseEvent::MOUSE_UP, self, &GxMouse::onLeftUp);
    _listeners.add(platform::MouseEvent::MIDDLE_MOUSE_DOWN, self, &GxMouse::onMiddleDown);
    _listeners.add(platform::MouseEvent::MIDDLE_MOUSE_UP, self, &GxMouse::onMiddleUp);
    _listeners.add(platform::MouseEvent::RIGHT_MOUSE_DOWN, self, &GxMouse::onRightDown);
    _listeners.add(platform::MouseEvent::RIGHT_MOUSE_UP, self, &GxMouse::onRightUp);
    _listeners.add(platform::Event::MOUSE_LEAVE, self, &GxMouse::onMouseLeave);
    _listeners.add(platform::MouseEvent::MOUSE_WHEEL, self, &GxMouse::onMouseWheel);
    // Without signals no game-start hook is added, so the cursor picture loads only when
    // set_visible(true) is called some other way.
    if (GxG::signals) GxG::signals->gameStarted->add(GxSignalListener<>::bind(self, &GxMouse::onGameStart));
    platform::Mouse::hide();
}

void GxMouse::gamePointer(double& x, double& y) {
    x = platform::Mouse::stageX();
    y = platform::Mouse::stageY();
    // Stage coordinates stand when there is no game; otherwise globalToLocal overwrites x and y
    // with the game sprite's coordinates.
    if (GxG::game) GxG::game->globalToLocal(platform::Mouse::stageX(), platform::Mouse::stageY(), x, y);
}

Ref<GxPoint> GxMouse::getScreenPosition(const Ref<GxCamera>& camera, Ref<GxPoint> point) {
    const Ref<GxCamera>& cam = camera ? camera : GxG::camera;
    if (!point) point = GxPoint::get();
    // After destroy the given point, or a fresh pool point, comes back unchanged.
    if (!_globalScreenPosition) return point;
    double sx, sy;
    cameraScreen(cam, _globalScreenPosition->x, _globalScreenPosition->y, sx, sy);
    point->set_x(sx);
    point->set_y(sy);
    return point;
}

Ref<GxPoint> GxMouse::getWorldPosition(const Ref<GxCamera>& camera, Ref<GxPoint> point) {
    const Ref<GxCamera>& cam = camera ? camera : GxG::camera;
    if (!point) point = GxPoint::get();
    if (!_point) return point;
    // _point serves as scratch space and ends holding the screen position for cam.
    getScreenPosition(cam, _point);
    double scrollX = cam ? cam->scroll->x : 0;
    double scrollY = cam ? cam->scroll->y : 0;
    // World is scroll plus screen: scroll 100 and screen 10 give 110.
    point->set(scrollX + _point->x, scrollY + _point->y);
    return point;
}

// Requires the mouse not to be destroyed, since the point is dereferenced without a check.
void GxMouse::setGlobalScreenPositionUnsafe(double X, double Y) { _globalScreenPosition->set(X, Y); }

void GxMouse::update() {
    if (!_globalScreenPosition) return; // destroyed
    double gx, gy;
    gamePointer(gx, gy);
    // Floored to whole pixels: 12.7 becomes 12 and -0.3 becomes -1.
    _globalScreenPosition->set(std::floor(gx), std::floor(gy));
    if (visible && cursorContainer) {
        cursorContainer->x = _globalScreenPosition->x;
        cursorContainer->y = _globalScreenPosition->y;
    }
    // Positions are refreshed before the buttons update, so a button pressed this step records
    // this step's screenX and screenY.
    updateCursor();
    _leftButton->update();
    _middleButton->update();
    _rightButton->update();
    // The wheel value lasts one step: a wheel event sets the flag, this update keeps the value and
    // clears the flag, and the next update without an event zeroes it.
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

void GxMouse::updateCursor() {
    if (!_globalScreenPosition) return;
    getScreenPosition(nullptr, _point);
    screenX = static_cast<int32_t>(std::trunc(_point->x));
    // Truncated toward zero, not floored, so a screen x of -1.5 gives -1.
    screenY = static_cast<int32_t>(std::trunc(_point->y));
    auto self = std::static_pointer_cast<GxPoint>(shared_from_this());
    // Writes the world position for the default camera into the mouse's own x and y.
    getWorldPosition(nullptr, self);
}

void GxMouse::reset() {
    if (_leftButton) _leftButton->reset();
    if (_middleButton) _middleButton->reset();
    if (_rightButton) _rightButton->reset();
}

void GxMouse::onFocus() {
    // Button states are cleared on regaining focus because releases may have happened out of
    // sight.
    reset();
    set_useSystemCursor(useSystemCursor);
    // Restores the visibility saved when focus was lost.
    set_visible(_visibleWhenFocusLost);
}

void GxMouse::onFocusLost() {
    // Saves visibility for onFocus, hides the engine cursor, then shows the system cursor so the
    // pointer can be seen outside the game.
    _visibleWhenFocusLost = visible;
    if (visible) set_visible(false);
    platform::Mouse::show();
}

// Reapplies the current visibility, which loads the default arrow when visible and no picture is
// loaded yet.
void GxMouse::onGameStart() { set_visible(visible); }

// A press on the debugger overlay, and its release, are not the game's.
void GxMouse::onLeftDown(const platform::MouseEvent& e) {
    if (_leftButton && !e.consumed) _leftButton->onDown();
}

void GxMouse::onLeftUp(const platform::MouseEvent& e) {
    if (_leftButton && !e.consumed) _leftButton->onUp();
}

void GxMouse::onMouseWheel(const platform::MouseEvent& e) {
    // The flag tells the next update to keep this delta for one step.
    _wheelUsed = true;
    wheel = e.delta;
}

void GxMouse::onMouseLeave(const platform::Event&) {
    // All three buttons are nulled together in destroy, so checking the right button also covers
    // the middle one.
    if (!_rightButton) return;
    // Only the right and middle buttons are released when the pointer leaves the stage.
    _rightButton->onUp();
    _middleButton->onUp();
}

void GxMouse::load(const GxCursorSource& source, double scale, int32_t xOffset, int32_t yOffset) {
    // The previous picture is removed first, so the container holds one cursor at most.
    if (_cursor && cursorContainer) cursorContainer->removeChild(_cursor);
    std::shared_ptr<platform::BitmapData> data;
    // Precedence: an explicit bitmap, then an asset id, and otherwise the drawn default arrow.
    if (source.bitmap) data = source.bitmap;
    else if (source.assetId) data = assetBitmap(*source.assetId);
    else data = GraphicCursor::create();
    _cursor = std::make_shared<platform::Bitmap>(data);
    // Offsets are inside the container, which sits at the pointer, so the pointer stays the hot
    // spot: an offset of -8 puts the picture 8 pixels left of it.
    _cursor->x = xOffset;
    _cursor->y = yOffset;
    _cursor->scaleX = scale;
    _cursor->scaleY = scale;
    if (cursorContainer) cursorContainer->addChild(_cursor);
}

void GxMouse::unload() {
    if (!_cursor) return;
    if (cursorContainer && cursorContainer->visible) {
        // While the cursor is showing, unloading swaps in the default arrow instead of leaving no
        // picture.
        load();
    } else {
        if (cursorContainer) cursorContainer->removeChild(_cursor);
        _cursor = nullptr;
    }
}

void GxMouse::showSystemCursor() {
    platform::Mouse::show();
    if (cursorContainer) cursorContainer->visible = false;
}

void GxMouse::hideSystemCursor() {
    platform::Mouse::hide();
    // The engine cursor comes back only if the mouse is meant to be visible.
    if (visible && cursorContainer) cursorContainer->visible = true;
}

bool GxMouse::set_useSystemCursor(bool value) {
    if (value) showSystemCursor();
    else hideSystemCursor();
    // The field is set after the cursor has been switched.
    useSystemCursor = value;
    return value;
}

bool GxMouse::set_visible(bool value) {
    if (value) {
        // With the system cursor, only the platform cursor is shown and the container's visibility
        // is left as it is.
        if (useSystemCursor) {
            platform::Mouse::show();
        } else {
            // The default arrow is loaded lazily the first time the engine cursor is shown.
            if (!_cursor) load();
            if (cursorContainer) cursorContainer->visible = true;
            platform::Mouse::hide();
        }
    } else {
        if (cursorContainer) cursorContainer->visible = false;
        platform::Mouse::hide();
    }
    visible = value;
    return value;
}

std::optional<MouseRecord> GxMouse::record() {
    if (!_globalScreenPosition) return std::nullopt;
    // Nothing is recorded when position and wheel are unchanged and the left button is released;
    // while it is held, every step is recorded.
    if (_lastX == _globalScreenPosition->x && _lastY == _globalScreenPosition->y &&
        _leftButton->current == GxMouseButton::RELEASED && _lastWheel == wheel) {
        return std::nullopt;
    }
    // Update already floors the position, so these casts keep whole pixel values.
    _lastX = static_cast<int32_t>(std::floor(_globalScreenPosition->x));
    _lastY = static_cast<int32_t>(std::floor(_globalScreenPosition->y));
    _lastWheel = wheel;
    return MouseRecord(_lastX, _lastY, _leftButton->current, _lastWheel);
}

void GxMouse::playback(const MouseRecord& r) {
    if (!_globalScreenPosition) return;
    // The left button state is written directly, with no onDown or onUp, and the cursor container
    // is not moved here.
    _leftButton->current = r.button;
    wheel = r.wheel;
    _globalScreenPosition->set(r.x, r.y);
    // Recomputes screenX, screenY and the world position from the played-back position.
    updateCursor();
}

void GxMouse::destroy() {
    // Listeners go first so no stage event reaches the buttons after they are nulled.
    _listeners.removeAll();
    if (_point) _point->put();
    if (_globalScreenPosition) _globalScreenPosition->put();
    _point = nullptr;
    _globalScreenPosition = nullptr;
    cursorContainer = nullptr;
    _cursor = nullptr;
    // Each button returns its pool point and is nulled, which makes every later null check skip
    // it.
    for (auto* b : {&_leftButton, &_middleButton, &_rightButton}) {
        if (*b) (*b)->destroy();
        *b = nullptr;
    }
    if (GxG::signals) GxG::signals->gameStarted->remove(GxSignalListener<>::bind(this, &GxMouse::onGameStart));
}

} // namespace gx
