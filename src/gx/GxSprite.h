#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gx/GxObject.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/GxReadOnly.h"
#include "platform/graphics/BlendMode.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/ColorTransform.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

class TexturePackerData;

class GxAnimationController;
class GxFrame;
class GxSpriteFrames;
class Region;

// The engine's drawable world object: a GxObject whose picture is one entry
// of the graphics cache, cut into frames, with an animation controller
// choosing the frame. It draws by appending one tile record to the draw
// stack of each camera that sees it.
class GxSprite : public GxObject {
public:
    using Bitmap = std::shared_ptr<platform::BitmapData>;

    // The class of the default graphic (16 x 16, our own picture), cached
    // under its class name like any bitmap class.
    static const std::shared_ptr<platform::BitmapClass>& GraphicDefault();

protected:
    GX_MADE_BY_MAKE;
    explicit GxSprite(double X = 0, double Y = 0, GraphicSource SimpleGraphic = {});

public:
    ~GxSprite() override;
    void postConstruct();

    Ref<GxAnimationController> animation;
    Bitmap framePixels;
    bool antialiasing = false;
    bool dirty = true;
    bool isColored = false;
    Ref<GxFrame> frame;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t frames = 0;
    Ref<Region> region;
    Ref<GxSpriteFrames> framesData;
    Ref<CachedGraphics> cachedGraphics;
    double bakedRotationAngle = 0;
    // Written through set_alpha and set_color, which keep the tint in step.
    GxReadOnly<double, GxSprite> alpha = 1.0;
    int32_t facing = RIGHT;
    bool flipX = false;
    bool flipY = false;
    Ref<GxPoint> origin;
    Ref<GxPoint> offset;
    Ref<GxPoint> scale;
    std::optional<platform::BlendMode> blend;
    GxReadOnly<uint32_t, GxSprite> color = 0xffffffu;
    std::unique_ptr<platform::ColorTransform> colorTransform;
    bool useColorTransform = false;

    void initVars() override;
    void destroy() override;
    void update() override;
    void draw() override;
    bool isOnScreen(Ref<GxCamera> Camera = nullptr) override;
    double set_angle(double Value) override;

    virtual Ref<GxSprite> clone(Ref<GxSprite> NewSprite = nullptr);
    virtual GxSprite* loadGraphicFromSprite(GxSprite& Sprite);
    virtual GxSprite* loadGraphic(const GraphicSource& Graphic, bool Animated = false, int32_t Width = 0,
                                  int32_t Height = 0, bool Unique = false, const BitmapFrontEnd::Key& Key = std::nullopt);
    virtual GxSprite* loadRotatedGraphic(const GraphicSource& Graphic, int32_t Rotations = 16, int32_t Frame = -1,
                                         bool AntiAliasing = false, bool AutoBuffer = false,
                                         const BitmapFrontEnd::Key& Key = std::nullopt);
    // An atlas: a TexturePackerData, or a cache entry that carries one.
    // Anything else (or an entry without atlas data) answers none.
    using TextureSource = std::variant<std::monostate, Ref<CachedGraphics>, Ref<TexturePackerData>>;
    virtual GxSprite* loadGraphicFromTexture(const TextureSource& Data, bool Unique = false,
                                             const std::optional<std::string>& FrameName = std::nullopt);
    virtual GxSprite* loadRotatedGraphicFromTexture(const TextureSource& Data, const std::string& Image,
                                                    int32_t Rotations = 16, bool AntiAliasing = false,
                                                    bool AutoBuffer = false);
    virtual GxSprite* makeGraphic(int32_t Width, int32_t Height, uint32_t Color = 0xffffffff, bool Unique = false,
                                  const BitmapFrontEnd::Key& Key = std::nullopt);
    virtual void resetSize();
    virtual void resetFrameSize();
    virtual void resetSizeFromFrame();
    virtual void setGraphicSize(int32_t Width = 0, int32_t Height = 0);
    virtual void updateHitbox();
    virtual void resetHelpers();
    virtual void stamp(GxSprite& Brush, int32_t X = 0, int32_t Y = 0);
    virtual void drawFrame(bool Force = false) { calcFrame(true); }
    virtual void centerOffsets(bool AdjustPosition = false);
    virtual void centerOrigin();
    virtual std::optional<std::vector<Ref<GxPoint>>> replaceColor(uint32_t Color, uint32_t NewColor,
                                                                  bool FetchPositions = false);
    virtual void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                                   double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                                   double blueOffset = 0, double alphaOffset = 0);
    virtual void updateColorTransform();
    virtual bool pixelsOverlapPoint(const Ref<GxPoint>& point, int32_t Mask = 0xFF, Ref<GxCamera> Camera = nullptr);
    virtual void calcFrame(bool RunOnCpp = false);
    virtual void updateFrameData();
    virtual Bitmap getGxFrameBitmapData();
    virtual Ref<GxPoint> getGraphicMidpoint(Ref<GxPoint> point = nullptr);
    virtual void resetFrameBitmapDatas();
    virtual bool isSimpleRender();
    virtual void setFacingFlip(int32_t Direction, bool FlipX, bool FlipY);
    virtual Bitmap get_pixels();
    virtual Bitmap set_pixels(const Bitmap& Pixels);
    virtual Ref<GxFrame> set_frame(const Ref<GxFrame>& Value);
    virtual int32_t set_facing(int32_t Direction);
    virtual double set_alpha(double Alpha);
    virtual uint32_t set_color(uint32_t Color);
    virtual std::optional<platform::BlendMode> set_blend(std::optional<platform::BlendMode> Value);
    virtual Ref<CachedGraphics> set_cachedGraphics(const Ref<CachedGraphics>& Value);
    virtual bool set_flipX(bool Value);
    virtual bool set_flipY(bool Value);

    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }

    // Blend flag of the tile batches for a blend mode.
    static int32_t blendFlag(const std::optional<platform::BlendMode>& mode);

    double get_alpha() const { return alpha; }
    uint32_t get_color() const { return color; }

protected:
    // Draw-time state kept in step by the setters.
    double _red = 1, _green = 1, _blue = 1;
    int32_t _facingHorizontalMult = 1;
    int32_t _facingVerticalMult = 1;
    int32_t _blendInt = 0;
    platform::Point _flashPoint, _flashPointZero;
    platform::Rectangle _flashRect, _flashRect2;
    platform::Matrix _matrix;
    double _halfWidth = 0, _halfHeight = 0;
    double _sinAngle = 0, _cosAngle = 1;
    bool _angleChanged = false;
    struct FacingFlip { bool x, y; };
    std::map<int32_t, FacingFlip> _facingFlip;

    // For subclasses whose setters keep their own state in step.
    void storeAlpha(double value) { alpha = value; }
    void storeColor(uint32_t value) { color = value; }
    // Appends this sprite's tile record to one camera's draw stack.
    void drawTo(GxCamera& camera, bool simple, double ox, double oy);
    // The sprite's own on-screen test for one camera (what isOnScreen answers).
    bool onScreen(const GxCamera& camera);

private:
    GraphicSource _simpleGraphic;
};

} // namespace gx
