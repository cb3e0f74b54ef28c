#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "gx/GxRef.h"
#include "gx/input/GxStageListeners.h"
#include "gx/input/MouseRecord.h"
#include "gx/input/mouse/GxMouseButton.h"
#include "gx/interfaces/IGxInput.h"
#include "gx/util/GxPoint.h"

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
class Sprite;
} // namespace platform

namespace gx {

class GxCamera;

// A cursor picture for `load`: nothing (the default arrow), a bitmap, or an
// asset id.
struct GxCursorSource {
    GxCursorSource() = default;
    GxCursorSource(std::shared_ptr<platform::BitmapData> b) : bitmap(std::move(b)) {}
    GxCursorSource(std::string id) : assetId(std::move(id)) {}
    GxCursorSource(const char* id) : assetId(id) {}
    std::shared_ptr<platform::BitmapData> bitmap;
    std::optional<std::string> assetId;
};

// The engine's mouse: three buttons settled once per step, the wheel of the
// step, the pointer in the game sprite, on a camera's screen and in the
// world, and the engine's own cursor drawn in the game's input container.
// Its own x and y are the world position in the default camera.
class GxMouse : public GxPoint, public IGxInput {
    friend class VCRFrontEnd;
protected:
    GX_MADE_BY_MAKE;
    explicit GxMouse(std::shared_ptr<platform::Sprite> CursorContainer);

public:
    // Registers the stage listeners and hides the system cursor.
    void postConstruct();

    int32_t wheel = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;
    std::shared_ptr<platform::Sprite> cursorContainer;
    bool visible = true;
    bool useSystemCursor = false;

    void load(const GxCursorSource& source = {}, double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0);
    void unload();
    // Positions for a camera (GxG.camera when none); a new pool point when none is given.
    Ref<GxPoint> getWorldPosition(const Ref<GxCamera>& camera = nullptr, Ref<GxPoint> point = nullptr);
    Ref<GxPoint> getScreenPosition(const Ref<GxCamera>& camera = nullptr, Ref<GxPoint> point = nullptr);
    void setGlobalScreenPositionUnsafe(double X, double Y);

    void reset() override;
    void update() override;
    void onFocus() override;
    void onFocusLost() override;
    void destroy() override;
    void onGameStart();
    void updateCursor();
    void onMouseWheel(const platform::MouseEvent& e);
    void onMouseLeave(const platform::Event& e);

    bool get_pressed() const { return _leftButton && _leftButton->pressed(); }
    bool get_justPressed() const { return _leftButton && _leftButton->justPressed(); }
    bool get_justReleased() const { return _leftButton && _leftButton->justReleased(); }
    bool get_pressedRight() const { return _rightButton && _rightButton->pressed(); }
    bool get_justPressedRight() const { return _rightButton && _rightButton->justPressed(); }
    bool get_justReleasedRight() const { return _rightButton && _rightButton->justReleased(); }
    bool get_pressedMiddle() const { return _middleButton && _middleButton->pressed(); }
    bool get_justPressedMiddle() const { return _middleButton && _middleButton->justPressed(); }
    bool get_justReleasedMiddle() const { return _middleButton && _middleButton->justReleased(); }
    // Property-style names used by the screens.
    bool pressed() const { return get_pressed(); }
    bool justPressed() const { return get_justPressed(); }
    bool justReleased() const { return get_justReleased(); }

    void showSystemCursor();
    void hideSystemCursor();
    bool set_useSystemCursor(bool value);
    bool set_visible(bool value);

    // Replay: the state of this step, or none when nothing changed.
    std::optional<MouseRecord> record();
    void playback(const MouseRecord& record);

    // The platform pointer in the game sprite's own coordinates.
    static void gamePointer(double& x, double& y);

    const Ref<GxMouseButton>& leftButton() const { return _leftButton; }
    // The engine's cursor picture; null until the game has started or with the system cursor.
    const std::shared_ptr<platform::Bitmap>& cursor() const { return _cursor; }
    // The pointer in the game sprite's coordinates, whole pixels.
    const Ref<GxPoint>& globalScreenPosition() const { return _globalScreenPosition; }

private:
    Ref<GxMouseButton> _leftButton;
    Ref<GxMouseButton> _middleButton;
    Ref<GxMouseButton> _rightButton;
    std::shared_ptr<platform::Bitmap> _cursor;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    int32_t _lastX = 0;
    int32_t _lastY = 0;
    int32_t _lastWheel = 0;
    Ref<GxPoint> _point;
    // The pointer in the game sprite's coordinates, whole pixels.
    Ref<GxPoint> _globalScreenPosition;

    void onLeftDown(const platform::MouseEvent& e);
    void onLeftUp(const platform::MouseEvent& e);
    void onMiddleDown(const platform::MouseEvent&) {
        if (_middleButton) _middleButton->onDown();
    }
    void onMiddleUp(const platform::MouseEvent&) {
        if (_middleButton) _middleButton->onUp();
    }
    void onRightDown(const platform::MouseEvent&) {
        if (_rightButton) _rightButton->onDown();
    }
    void onRightUp(const platform::MouseEvent&) {
        if (_rightButton) _rightButton->onUp();
    }

    GxStageListeners _listeners;
};

} // namespace gx
