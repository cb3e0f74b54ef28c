/*
 * Declares the mouse-driven sprite: public flags and callbacks, enable and disable pairs that set
 * them, per-step handlers, and private settings for clicks, snapping, throwing and dragging. The
 * enable calls for clicks, drag, throw and spring throw unless GxMouseControl is registered. Throw
 * and spring also turn clicking on when neither clicking nor dragging is enabled.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "gx/GxSprite.h"

namespace gx {

class GxMouseSpring;
class GxRect;

// A sprite the mouse can click, drag, throw and pull on a spring, with
// optional gravity that rests on floors and walls. Presses are arbitrated
// by the GxMouseControl plugin, which must be registered before any mouse
// feature is enabled.
class GxExtendedSprite : public GxSprite {
public:
    using MouseCallback = std::function<void(const Ref<GxExtendedSprite>&, int32_t, int32_t)>;

protected:
    GX_MADE_BY_MAKE;
    explicit GxExtendedSprite(double X = 0, double Y = 0, GraphicSource SimpleGraphic = {});

public:
    ~GxExtendedSprite() override;
    void postConstruct();

    int32_t priorityID = 0;
    // Set by mousePressedHandler and cleared by mouseReleasedHandler; while it is true, update
    // offers no new press.
    bool isPressed = false;
    bool clickable = false;
    bool throwable = false;
    // The clamp regions for a drag; enableMouseDrag replaces them only when it is given non-null
    // values.
    Ref<GxRect> boundsRect;
    Ref<GxSprite> boundsSprite;
    bool hasGravity = false;
    int32_t gravityX = 0, gravityY = 0;
    double frictionX = 0, frictionY = 0;
    double toleranceX = 0, toleranceY = 0;
    bool isDragged = false;
    bool draggable = false;
    bool springOnPressed = true;
    // Added to the position to give the point the spring pulls towards the mouse.
    int32_t springOffsetX = 0, springOffsetY = 0;
    MouseCallback mousePressedCallback;
    MouseCallback mouseReleasedCallback;
    // Created on the first enableMouseSpring and freed by disableMouseSpring; it holds a raw
    // pointer back to this sprite.
    std::unique_ptr<GxMouseSpring> mouseSpring;
    std::function<void()> mouseStartDragCallback;
    std::function<void()> mouseStopDragCallback;
    bool hasMouseSpring = false;

    void update() override;

    virtual void enableMouseClicks(bool OnRelease, bool PixelPerfect = false, int32_t AlphaThreshold = 255);
    virtual void disableMouseClicks();
    virtual void enableMouseDrag(bool LockCenter = false, bool PixelPerfect = false, int32_t AlphaThreshold = 255,
                                 Ref<GxRect> BoundsRect = nullptr, Ref<GxSprite> BoundsSprite = nullptr);
    virtual void disableMouseDrag();
    virtual void enableMouseThrow(int32_t FactorX, int32_t FactorY);
    virtual void disableMouseThrow();
    // Sizes must not be 0.
    virtual void enableMouseSnap(int32_t SnapX, int32_t SnapY, bool OnDrag = true, bool OnRelease = false);
    virtual void disableMouseSnap();
    virtual GxMouseSpring* enableMouseSpring(bool OnPressed = true, bool RetainVelocity = false, double Tension = 0.1,
                                             double Friction = 0.95, double Gravity = 0);
    virtual void disableMouseSpring();
    virtual void setDragLock(bool AllowHorizontal = true, bool AllowVertical = true);
    virtual void updateGravity();
    virtual void updateDrag();
    virtual void checkForClick();
    virtual void mousePressedHandler();
    virtual void mouseReleasedHandler();
    virtual void startDrag();
    virtual void checkBoundsRect();
    virtual void checkBoundsSprite();
    virtual void stopDrag();
    virtual void setGravity(int32_t GravityX, int32_t GravityY, double FrictionX = 500, double FrictionY = 500,
                            double ToleranceX = 10, double ToleranceY = 10);
    virtual void flipGravity();
    virtual int32_t get_clicks() const { return _clickCounter; }
    virtual int32_t set_clicks(int32_t Value) { return _clickCounter = Value; }
    virtual int32_t get_springX() const;
    virtual int32_t get_springY() const;
    virtual Ref<GxPoint> get_point() const { return _point; }
    virtual Ref<GxPoint> set_point(const Ref<GxPoint>& Value) { return _point = Value; }
    virtual bool get_mouseOver() const;
    virtual int32_t get_mouseX() const;
    virtual int32_t get_mouseY() const;
    virtual Ref<GxRect> get_rect();

    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }

protected:
    // The mouse as this sprite's scroll factor sees it: the world position
    // with factor 1, the screen position with 0.
    double spriteMouseX() const;
    double spriteMouseY() const;

private:
    bool _snapOnDrag = false, _snapOnRelease = false;
    // The grid sizes; updateDrag and stopDrag divide the position by them.
    int32_t _snapX = 0, _snapY = 0;
    bool _clickOnRelease = false;
    bool _clickPixelPerfect = false;
    // The alpha threshold handed to the pixel-perfect point test for clicks.
    int32_t _clickPixelPerfectAlpha = 0;
    int32_t _clickCounter = 0;
    Ref<GxRect> _rect;
    // Multiplied by the plugin's mouse speed on release to give the throw velocity.
    int32_t _throwXFactor = 0, _throwYFactor = 0;
    bool _dragPixelPerfect = false;
    int32_t _dragPixelPerfectAlpha = 0;
    // The gap kept between mouse and sprite while dragging, set by startDrag.
    int32_t _dragOffsetX = 0, _dragOffsetY = 0;
    bool _dragFromPoint = false;
    bool _allowHorizontalDrag = true, _allowVerticalDrag = true;

    Ref<GxExtendedSprite> self();
    void requirePlugin(const char* operation) const;
};

} // namespace gx
