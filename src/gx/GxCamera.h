#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/util/GxReadOnly.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rectangle.h"
#include "platform/display/Sprite.h"

namespace gx {

class GxObject;
class CachedGraphics;
class CanvasGraphicsTarget;

// A view onto the world: a rectangle of the game sprite showing the world
// from `scroll`. Each drawn frame, sprites append tile records to its draw
// stack, which render() hands to the platform one batch at a time. Shown by
// two display layers: `flashSprite` (positioned, scaled by the zoom, rotated
// about the view's centre) holding `canvas` (clipped to the view).
class GxCamera : public GxBasic {
public:
    static constexpr int32_t STYLE_LOCKON = 0;
    static constexpr int32_t STYLE_PLATFORMER = 1;
    static constexpr int32_t STYLE_TOPDOWN = 2;
    static constexpr int32_t STYLE_TOPDOWN_TIGHT = 3;
    static constexpr int32_t STYLE_SCREEN_BY_SCREEN = 4;
    static constexpr int32_t STYLE_NO_DEAD_ZONE = 5;
    static constexpr int32_t SHAKE_BOTH_AXES = 0;
    static constexpr int32_t SHAKE_HORIZONTAL_ONLY = 1;
    static constexpr int32_t SHAKE_VERTICAL_ONLY = 2;

    static inline double defaultZoom = 1.0;
    // The cameras drawn to by objects without their own list: always the
    // camera front end's list.
    static inline std::vector<Ref<GxCamera>>* defaultCameras = nullptr;
    using Callback = std::function<void()>;

    GxCamera(int32_t X = 0, int32_t Y = 0, int32_t Width = 0, int32_t Height = 0, double Zoom = 0);
    ~GxCamera() override = default;

    double x = 0, y = 0;
    int32_t style = STYLE_LOCKON;
    Ref<GxObject> target;
    double followLerp = 0;
    Ref<GxRect> deadzone;
    Ref<GxRect> bounds;
    Ref<GxPoint> scroll;
    uint32_t bgColor = 0xFF000000u;
    bool useBgAlphaBlending = false;
    std::shared_ptr<platform::Sprite> flashSprite;
    // Written through their set_ functions, which keep the view's sprites in step.
    GxReadOnly<int32_t, GxCamera> width = 0, height = 0;
    GxReadOnly<double, GxCamera> zoom = 1;
    GxReadOnly<double, GxCamera> alpha = 1;
    GxReadOnly<double, GxCamera> angle = 0;
    GxReadOnly<uint32_t, GxCamera> color = 0xFFFFFFFFu;
    bool antialiasing = false;
    Ref<GxPoint> followLead;
    std::shared_ptr<platform::Sprite> canvas;

    void destroy() override;
    void update() override;

    virtual Ref<DrawStackItem> getDrawStackItem(const Ref<CachedGraphics>& graphic, bool colored, int32_t blending,
                                                bool antialiasing = false);
    virtual void clearDrawStack();
    virtual void render();
    // Paints the view in one colour (24-bit RGB) on the canvas, or on the
    // given graphics. An alpha of 0 paints nothing.
    virtual void fill(uint32_t Color, bool BlendAlpha = true, double FxAlpha = 1,
                      platform::CanvasGraphics* graphics = nullptr);
    // Following, bounds and effects (GxCameraFX.cpp).
    virtual void follow(const Ref<GxObject>& Target, int32_t Style = STYLE_LOCKON, const Ref<GxPoint>& Offset = nullptr,
                        double Lerp = 0);
    virtual void focusOn(const Ref<GxPoint>& Point);
    virtual void setBounds(double X = 0, double Y = 0, double Width = 0, double Height = 0, bool UpdateWorld = false);
    virtual void updateFollow();
    virtual void updateFlash();
    virtual void updateFade();
    virtual void updateShake();
    virtual void flash(uint32_t Color = 0xFFFFFFFFu, double Duration = 1, Callback OnComplete = nullptr,
                       bool Force = false);
    virtual void fade(uint32_t Color = 0xFF000000u, double Duration = 1, bool FadeIn = false,
                      Callback OnComplete = nullptr, bool Force = false);
    virtual void shake(double Intensity = 0.05, double Duration = 0.5, Callback OnComplete = nullptr,
                       bool Force = true, int32_t Direction = SHAKE_BOTH_AXES);
    virtual void stopFX();
    virtual void drawFX();
    virtual Ref<GxCamera> copyFrom(const Ref<GxCamera>& camera);
    virtual void setSize(int32_t Width, int32_t Height);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void setScale(double X, double Y);
    virtual Ref<GxPoint> getScale();
    virtual int32_t set_width(int32_t Value);
    virtual int32_t set_height(int32_t Value);
    virtual double set_zoom(double Zoom);
    virtual double set_alpha(double Alpha);
    virtual double set_angle(double Angle);
    virtual uint32_t set_color(uint32_t Color);
    virtual bool set_antialiasing(bool Value);

    // The first batch of this frame's draw stack; the others follow its `next`.
    Ref<const DrawStackItem> headOfDrawStack() const { return _headOfDrawStack; }

protected:
    // The front end places the view at its offset each step; sprites append
    // to the current batch without the general lookup.
    friend class CameraFrontEnd;
    friend class GxSprite;

    // Free list of draw-stack items shared by all cameras.
    static inline Ref<DrawStackItem> _storageHead;

    platform::Rectangle _flashRect;
    platform::Point _flashPoint;
    Ref<GxPoint> _flashOffset;
    uint32_t _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    double _fxFlashAlpha = 0;
    uint32_t _fxFadeColor = 0;
    Ref<GxPoint> _lastTargetPosition;
    Ref<GxPoint> _scrollTarget;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    Ref<GxPoint> _fxShakeOffset;
    int32_t _fxShakeDirection = SHAKE_BOTH_AXES;
    Ref<GxPoint> _point;
    Ref<DrawStackItem> _currentStackItem;
    Ref<DrawStackItem> _headOfDrawStack;
};

} // namespace gx
