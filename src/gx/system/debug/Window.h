#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gx/GxRef.h"
#include "gx/system/debug/TextBitmap.h"
#include "gx/system/ui/GxSystemButton.h"
#include "gx/util/GxPoint.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

// The close button's icon: a white cross, 8 x 8.
std::shared_ptr<platform::BitmapData> GraphicCloseButton();
// The resize handle: a grip of diagonal lines in the lower-right, 10 x 10.
std::shared_ptr<platform::BitmapData> GraphicWindowHandle();

// A debugger overlay window on the display list: a dark header with the
// title, a translucent body, a shadow line, an optional close button and an
// optional resize handle. Dragged by its header, resized by its handle, kept
// inside its bounds. Windows without a close button are numbered, and their
// visibility is kept in the engine record under "windowSettings".
class Window : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr int HEADER_HEIGHT = 15;
    static inline int WINDOW_AMOUNT = 0;

protected:
    GX_MADE_BY_MAKE;
    explicit Window(const std::string& title, std::shared_ptr<platform::BitmapData> icon = nullptr, double width = 0,
                    double height = 0, bool resizable = true,
                    std::optional<platform::Rectangle> bounds = std::nullopt, bool closable = false);

public:
    ~Window() override;
    // Builds the parts (children need the window's shared pointer): make
    // windows with gx::make, which calls it.
    virtual void postConstruct();

    Ref<GxPoint> minSize;
    Ref<GxPoint> maxSize;
    std::shared_ptr<GxSystemButton> toggleButton;
    // Called after the window closed itself (its close button).
    std::function<void()> onClose;

    int windowWidth() const { return _width; }
    int windowHeight() const { return _height; }
    int id() const { return _id; }
    bool dragging() const { return _dragging; }
    bool resizing() const { return _resizing; }
    bool overHeader() const { return _overHeader; }
    bool overHandle() const { return _overHandle; }
    const std::shared_ptr<GxSystemButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextBitmap>& titleField() const { return _title; }

    virtual void destroy();
    virtual void resize(double width, double height);
    virtual void reposition(double X, double Y);
    virtual void updateBounds(std::optional<platform::Rectangle> bounds);
    virtual void setVisible(bool value);
    virtual void toggleVisible();
    virtual void putOnTop();
    virtual void loadSaveData();
    virtual void initSaveData();
    // Refreshes what the window shows; called once a frame by its owner.
    virtual void update() {}
    virtual void init(platform::Event* event);
    virtual void onMouseMove(platform::Event& event);
    virtual void onMouseDown(platform::Event& event);
    virtual void onMouseUp(platform::Event& event);
    virtual void bound();
    virtual void updateSize();
    virtual void close();

protected:
    // The room below the header for a window's text.
    int bodyWidth() const { return std::max(1, _width - 4); }
    int bodyHeight() const { return std::max(1, _height - HEADER_HEIGHT - 2); }
    // A multi-line white text in the debugger font filling that room, shown
    // just above the title.
    std::shared_ptr<TextBitmap> addBodyText();

    int _width = 0, _height = 0;
    std::optional<platform::Rectangle> _bounds;
    std::shared_ptr<platform::Bitmap> _background, _header, _shadow, _handle;
    std::shared_ptr<TextBitmap> _title;
    std::shared_ptr<GxSystemButton> _closeButton;
    bool _overHeader = false, _overHandle = false;
    Ref<GxPoint> _drag;
    bool _dragging = false, _resizing = false, _resizable = false;
    int _id = 0;

private:
    void stageMouse(double stageX, double stageY, double& mx, double& my) const;
    std::weak_ptr<platform::Stage> _listenStage;
    platform::ListenerId _enterFrameId = 0, _moveId = 0, _upId = 0, _downId = 0;
    bool _initDone = false;
    bool _built = false, _closable = false;
    std::string _pendingTitle;
    std::shared_ptr<platform::BitmapData> _pendingIcon;
    std::optional<platform::Rectangle> _pendingBounds;
};

} // namespace gx
