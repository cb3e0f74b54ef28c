/*
 * Declares a sprite that shows a value between a minimum and a maximum as a bar, picking one of
 * three looks (a plain fill, a gradient or a pair of images) and one of eight fill directions. The
 * value can be set directly, as a percent, or read from a named variable of a parent object, which
 * the bar may also follow on screen with an offset. Callbacks can be set for reaching empty and
 * reaching full, with an option to kill the bar on empty. Objects come from make, and
 * postConstruct follows the protected constructor. Only declarations are here; the drawing and
 * value logic are defined elsewhere.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/GxSprite.h"
#include "gx/util/GxPropertyTable.h"

namespace gx {

class GxFields;
class Region;

// A value between a minimum and a maximum shown as a bar filled in one of
// eight directions: an "empty" picture with the share of a "filled" picture
// that the value reaches drawn over it. Every whole percent has its own tile,
// registered once, so a draw appends at most two tile records per camera.
class GxBar : public GxSprite {
public:
    // Fill directions, numbered 1 to 8, as taken by the constructor and setFillDirection; the
    // constructor's default is left to right.
    static constexpr int FILL_LEFT_TO_RIGHT = 1;
    static constexpr int FILL_RIGHT_TO_LEFT = 2;
    static constexpr int FILL_TOP_TO_BOTTOM = 3;
    static constexpr int FILL_BOTTOM_TO_TOP = 4;
    static constexpr int FILL_HORIZONTAL_INSIDE_OUT = 5;
    static constexpr int FILL_HORIZONTAL_OUTSIDE_IN = 6;
    static constexpr int FILL_VERTICAL_INSIDE_OUT = 7;
    static constexpr int FILL_VERTICAL_OUTSIDE_IN = 8;
    // Allowed values of _framesPosition, which starts as the horizontal one.
    static constexpr const char* FRAMES_POSITION_HORIZONTAL = "horizontal";
    static constexpr const char* FRAMES_POSITION_VERTICAL = "vertical";
    // Bar looks, one for each create method; barType starts at 0, which matches none of them.
    static constexpr int BAR_FILLED = 1;
    static constexpr int BAR_GRADIENT = 2;
    static constexpr int BAR_IMAGE = 3;

protected:
    // The constructor is protected, so instances are built through make, as GxButton's label is,
    // and postConstruct runs after it.
    GX_MADE_BY_MAKE;
    GxBar(double X = 0, double Y = 0, int Direction = FILL_LEFT_TO_RIGHT, int Width = 100, int Height = 10,
          Ref<GxFields> ParentRef = nullptr, std::string Variable = "", double Min = 0, double Max = 100,
          bool ShowBorder = false);

public:
    void postConstruct();

    // One shared property table per class, chained to the parent class's table; fieldTable returns
    // it for the dynamic type.
    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }

    int barType = 0;
    int barWidth = 0;
    int barHeight = 0;
    // The object, and the name of its variable, that updateValueFromParent reads the value from.
    Ref<GxFields> parent;
    std::string parentVariable;
    // Starts true, so the bar stays where it is placed until it is told to track its parent.
    bool fixedPosition = true;
    Ref<GxPoint> positionOffset;
    // min and max bound the value; range, pct and pxPerPercent are kept beside them as separate
    // fields.
    double min = 0;
    double max = 0;
    double range = 0;
    double pct = 0;
    double value = 0;
    double pxPerPercent = 0;
    // Called when the value reaches the empty end; emptyKill, read through get_killOnEmpty, is the
    // option of killing the bar then.
    std::function<void()> emptyCallback;
    std::shared_ptr<platform::BitmapData> emptyBar;
    std::shared_ptr<platform::Rectangle> emptyBarRect;
    std::shared_ptr<platform::Point> emptyBarPoint;
    bool emptyKill = false;
    std::shared_ptr<platform::Point> zeroOffset;
    std::function<void()> filledCallback;
    std::shared_ptr<platform::BitmapData> filledBar;
    std::shared_ptr<platform::Rectangle> filledBarRect;
    std::shared_ptr<platform::Point> filledBarPoint;
    // One of the FILL_ constants; fillHorizontal is kept next to it as a separate flag.
    int fillDirection = 0;
    bool fillHorizontal = false;

    void destroy() override;
    void update() override;
    void draw() override;
    void updateFrameData() override;
    bool isSimpleRender() override;
    Bitmap set_pixels(const Bitmap& Pixels) override;
    std::string toString() const override;

    virtual void trackParent(int OffsetX, int OffsetY);
    virtual void setParent(const Ref<GxFields>& ParentRef, const std::string& Variable, bool Track = false,
                           int OffsetX = 0, int OffsetY = 0);
    virtual void stopTrackingParent(int PosX, int PosY);
    virtual void setCallbacks(std::function<void()> OnEmpty, std::function<void()> OnFilled, bool KillOnEmpty = false);
    virtual bool set_killOnEmpty(bool Value);
    virtual bool get_killOnEmpty() const { return emptyKill; }
    virtual void setRange(double Min, double Max);
    virtual Dynamic get_stats() const;
    virtual void createFilledBar(uint32_t Empty, uint32_t Fill, bool ShowBorder = false, uint32_t Border = 0xFFFFFFFF);
    virtual void createGradientBar(const std::vector<uint32_t>& Empty, const std::vector<uint32_t>& Fill,
                                   int ChunkSize = 1, int Rotation = 180, bool ShowBorder = false,
                                   uint32_t Border = 0xFFFFFFFF);
    virtual void createImageBar(const GraphicSource& Empty = {}, const GraphicSource& Fill = {},
                                uint32_t EmptyBackground = 0xFF000000, uint32_t FillBackground = 0xFF00FF00);
    virtual void setFillDirection(int Direction);
    virtual void updateValueFromParent();
    virtual void updateValue(double NewValue);
    // Does nothing here; subclasses can override it.
    virtual void updateBar() {}
    virtual double get_percent() const;
    virtual double set_percent(double NewPct);
    virtual double set_currentValue(double NewValue);
    virtual double get_currentValue() const { return value; }
    virtual void setCachedGraphics(const Ref<CachedGraphics>& Value) { set_cachedGraphics(Value); }
    virtual void setCachedFrontGraphics(const Ref<CachedGraphics>& Value);

    // Read-only views of the protected frame data, the front graphics and the frames position.
    const Ref<CachedGraphics>& cachedFrontGraphics() const { return _cachedFrontGraphics; }
    const std::vector<double>& filledBarFrames() const { return _filledBarFrames; }
    int emptyBarFrameID() const { return _emptyBarFrameID; }
    const std::string& framesPosition() const { return _framesPosition; }

protected:
    // The frame id of the empty picture, and the filled picture's frames stored as doubles.
    int _emptyBarFrameID = 0;
    std::vector<double> _filledBarFrames;
    std::string _framesPosition = FRAMES_POSITION_HORIZONTAL;
    Ref<CachedGraphics> _cachedFrontGraphics;
    Ref<Region> _frontRegion;

private:
    void usePictures(const std::string& emptyKey, const std::string& filledKey);
    // Constructor arguments kept as private fields after construction.
    int _ctorDirection;
    double _ctorMin, _ctorMax;
    bool _ctorShowBorder;
};

} // namespace gx
