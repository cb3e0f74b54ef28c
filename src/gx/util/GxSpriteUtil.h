#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gx/GxRef.h"
#include "platform/graphics/BlendMode.h"
#include "platform/display/Shape.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/ColorTransform.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

class GxFlicker;
class GxObject;
class GxTween;
class GxPoint;
class GxSprite;

// Stroke of the drawing operations; absent fields take the defaults, and the
// operations write the defaults of pixelHinting and miterLimit back.
struct GxLineStyle {
    std::optional<double> thickness;
    std::optional<uint32_t> color;
    std::optional<bool> pixelHinting;
    std::optional<platform::LineScaleMode> scaleMode;
    std::optional<platform::CapsStyle> capsStyle;
    std::optional<platform::JointStyle> jointStyle;
    std::optional<double> miterLimit;
};

// Fill of the drawing operations: only with hasFill does it replace the colour argument.
struct GxFillStyle {
    std::optional<bool> hasFill;
    std::optional<uint32_t> color;
};

// How a drawing is rendered into the sprite's bitmap; smoothing is written back.
struct GxDrawStyle {
    std::optional<platform::Matrix> matrix;
    std::optional<platform::ColorTransform> colorTransform;
    std::optional<platform::BlendMode> blendMode;
    std::optional<platform::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

// Draws vector shapes into sprites' pixels through one shared drawing
// surface, plus small sprite helpers (wrapping, bounding, centring, spacing).
class GxSpriteUtil {
public:
    // The shared surface every drawing goes through; replaceable.
    static std::shared_ptr<platform::Shape> flashGfxSprite;
    static platform::Graphics* flashGfx;

    using Source = std::variant<std::monostate, std::string, std::function<std::shared_ptr<platform::BitmapData>()>,
                                std::shared_ptr<platform::BitmapData>>;

    static Ref<GxSprite> alphaMask(const Ref<GxSprite>& output, const Source& source, const Source& mask);
    static Ref<GxSprite> alphaMaskGxSprite(const Ref<GxSprite>& sprite, const Ref<GxSprite>& mask,
                                           const Ref<GxSprite>& output);
    static Ref<GxSprite> screenWrap(const Ref<GxSprite>& sprite, bool Left = true, bool Right = true, bool Top = true,
                                    bool Bottom = true);
    static Ref<GxSprite> bound(const Ref<GxSprite>& sprite, double MinX = 0, double MaxX = 0, double MinY = 0,
                               double MaxY = 0);
    static void space(const std::vector<Ref<GxObject>>& objects, int StartX, int StartY, int HorizontalSpacing = 0,
                      int VerticalSpacing = 0, bool SpaceFromBounds = false);
    static Ref<GxObject> screenCenter(const Ref<GxObject>& object, bool Horizontally = true, bool Vertically = true);

    static Ref<GxSprite> drawLine(const Ref<GxSprite>& sprite, double StartX, double StartY, double EndX, double EndY,
                                  GxLineStyle* lineStyle = nullptr, GxDrawStyle* drawStyle = nullptr);
    // Lines given as {startX, startY, endX, endY}, each stroked on its own as
    // drawLine strokes it, in one draw: the sprite's pixels are converted for
    // drawing once, not once per line.
    static Ref<GxSprite> drawLines(const Ref<GxSprite>& sprite, const std::vector<std::array<double, 4>>& lines,
                                   GxLineStyle* lineStyle = nullptr, GxDrawStyle* drawStyle = nullptr);
    static Ref<GxSprite> drawRect(const Ref<GxSprite>& sprite, double X, double Y, double Width, double Height,
                                  uint32_t Color, GxLineStyle* lineStyle = nullptr, GxFillStyle* fillStyle = nullptr,
                                  GxDrawStyle* drawStyle = nullptr);
    static Ref<GxSprite> drawRoundRect(const Ref<GxSprite>& sprite, double X, double Y, double Width, double Height,
                                       double EllipseWidth, double EllipseHeight, uint32_t Color,
                                       GxLineStyle* lineStyle = nullptr, GxFillStyle* fillStyle = nullptr,
                                       GxDrawStyle* drawStyle = nullptr);
    static Ref<GxSprite> drawCircle(const Ref<GxSprite>& sprite, double X = -1, double Y = -1, double Radius = -1,
                                    uint32_t Color = 0xFFFFFFFF, GxLineStyle* lineStyle = nullptr,
                                    GxFillStyle* fillStyle = nullptr, GxDrawStyle* drawStyle = nullptr);
    static Ref<GxSprite> drawEllipse(const Ref<GxSprite>& sprite, double X, double Y, double Width, double Height,
                                     uint32_t Color, GxLineStyle* lineStyle = nullptr,
                                     GxFillStyle* fillStyle = nullptr, GxDrawStyle* drawStyle = nullptr);
    static Ref<GxSprite> drawTriangle(const Ref<GxSprite>& sprite, double X, double Y, double Height, uint32_t Color,
                                      GxLineStyle* lineStyle = nullptr, GxFillStyle* fillStyle = nullptr,
                                      GxDrawStyle* drawStyle = nullptr);
    // Removes the first vertex from the list, as the outline starts there.
    static Ref<GxSprite> drawPolygon(const Ref<GxSprite>& sprite, std::vector<Ref<GxPoint>>& Vertices, uint32_t Color,
                                     GxLineStyle* lineStyle = nullptr, GxFillStyle* fillStyle = nullptr,
                                     GxDrawStyle* drawStyle = nullptr);
    static void beginDraw(uint32_t FillColor, GxLineStyle* lineStyle = nullptr, GxFillStyle* fillStyle = nullptr);
    static Ref<GxSprite> endDraw(const Ref<GxSprite>& sprite, GxDrawStyle* drawStyle = nullptr);
    static Ref<GxSprite> updateSpriteGraphic(const Ref<GxSprite>& sprite, GxDrawStyle* drawStyle = nullptr);
    static void setLineStyle(GxLineStyle* lineStyle);
    static Ref<GxSprite> fill(const Ref<GxSprite>& sprite, uint32_t FillColor);

    // Shortcuts to the flicker effect; flicker answers the object.
    static Ref<GxObject> flicker(const Ref<GxObject>& object, double Duration = 1, double Interval = 0.04,
                                 bool EndVisibility = true, bool ForceRestart = true,
                                 std::function<void(const Ref<GxFlicker>&)> CompletionCallback = nullptr,
                                 std::function<void(const Ref<GxFlicker>&)> ProgressCallback = nullptr);
    static bool isFlickering(const Ref<GxObject>& object);
    static void stopFlickering(const Ref<GxObject>& object);

    // Colour-tween fades of the sprite's alpha to 1 (from 0 with ResetAlpha)
    // or to 0 (and its colour to black with FadeToBlack).
    static Ref<GxSprite> fadeIn(const Ref<GxSprite>& sprite, double Duration = 1, bool ResetAlpha = false,
                                std::function<void(const Ref<GxTween>&)> OnComplete = nullptr);
    static Ref<GxSprite> fadeOut(const Ref<GxSprite>& sprite, double Duration = 1, bool FadeToBlack = false,
                                 std::function<void(const Ref<GxTween>&)> OnComplete = nullptr);

private:
    static void fillChoice(uint32_t color, GxFillStyle* fillStyle);
};

} // namespace gx
