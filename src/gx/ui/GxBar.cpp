/*
 * Draws a value as a bar. The empty picture is drawn whole. The filled picture is drawn as one of
 * a hundred precut tiles, chosen by the floored percent of the value between min and max. The
 * create functions build or reuse cached bitmaps keyed by their look, and usePictures binds them.
 * updateFrameData cuts the tiles, which it can only do once both pictures are bound. The value
 * comes from the setters or, at each update, from a named field of a parent, whose position the
 * bar can also follow. Reaching min or max fires callbacks, and reaching min can kill the bar.
 */
#include "gx/ui/GxBar.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/system/layer/Region.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/TileSheetExt.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxFields.h"
#include "gx/util/GxGradient.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxStringUtil.h"
#include <numbers>

namespace gx {

// The property table is built once and layered over GxSprite's, so these names reach the bar's
// getters and setters. stats has no setter, so it can only be read.
const GxPropertyTable& GxBar::staticTable() {
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxSprite::staticTable());
        using T = GxBar;
        t.accessor<T>("percent", [](T& s) { return s.get_percent(); }, [](T& s, double v) { s.set_percent(v); });
        t.accessor<T>("currentValue", [](T& s) { return s.get_currentValue(); },
                    [](T& s, double v) { s.set_currentValue(v); });
        t.accessor<T>("killOnEmpty", [](T& s) { return s.get_killOnEmpty(); },
                    [](T& s, bool v) { s.set_killOnEmpty(v); });
        t.accessor<T>("stats", [](T& s) { return s.get_stats(); }, nullptr);
        t.member(&T::value, "value").member(&T::min, "min").member(&T::max, "max");
        return t;
    }();
    return table;
}
namespace {

// The alpha byte, then the RGB part, both in decimal: 0xFF00F400 gives "255.62464".
std::string colourKey(uint32_t c) { return std::to_string((c >> 24) & 0xFF) + "." + std::to_string(c & 0xFFFFFF); }
std::string boolKey(bool b) { return b ? "true" : "false"; }

// Everything that shapes a gradient bitmap goes into its key, so bars with the same look share one
// cache entry.
std::string gradientKey(int w, int h, const std::vector<uint32_t>& colours, int chunk, int rotation, bool border,
                        uint32_t borderColour) {
    std::string key = "Gradient: " + std::to_string(w) + " x " + std::to_string(h) + ", colors: [";
    for (uint32_t c : colours) key += std::to_string(c & 0xFFFFFF) + "_" + std::to_string((c >> 24) & 0xFF) + ", ";
    key += "], chunkSize: " + std::to_string(chunk) + ", rotation: " + std::to_string(rotation) + "showBorder: " +
           boolKey(border);
    if (border) key += "border: " + colourKey(borderColour);
    return key;
}

} // namespace

// Direction, range and border are kept until postConstruct applies them. The parent and its
// variable are only set when a parent is given.
GxBar::GxBar(double X, double Y, int Direction, int Width, int Height, Ref<GxFields> ParentRef, std::string Variable,
             double Min, double Max, bool ShowBorder)
    : GxSprite(X, Y), _ctorDirection(Direction), _ctorMin(Min), _ctorMax(Max), _ctorShowBorder(ShowBorder) {
    barWidth = Width;
    barHeight = Height;
    if (ParentRef) {
        parent = std::move(ParentRef);
        parentVariable = std::move(Variable);
    }
}

// The base postConstruct runs between setting up the position fields and sizing the frame.
void GxBar::postConstruct() {
    fixedPosition = true;
    zeroOffset = std::make_shared<platform::Point>(0, 0);
    GxSprite::postConstruct();
    frameWidth = barWidth;
    set_width(barWidth);
    frameHeight = barHeight;
    set_height(barHeight);
    // The origin sits at the bar's centre. draw uses the half sizes to rotate and scale about it.
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    _halfWidth = frameWidth * 0.5;
    _halfHeight = frameHeight * 0.5;
    _framesPosition = FRAMES_POSITION_HORIZONTAL;
    filledBarPoint = std::make_shared<platform::Point>(0, 0);
    // The direction must come before the range, because setRange reads fillHorizontal to derive
    // pixels per percent.
    setFillDirection(_ctorDirection);
    setRange(_ctorMin, _ctorMax);
    // This builds the default dark and light green pictures, binds them and cuts the tiles.
    createFilledBar(0xFF005100, 0xFF00F400, _ctorShowBorder);
    emptyKill = false;
}

void GxBar::destroy() {
    // The pooled offset point goes back to its pool.
    positionOffset = GxDestroyUtil::put(positionOffset);
    _filledBarFrames.clear();
    parent = nullptr;
    emptyCallback = nullptr;
    filledCallback = nullptr;
    emptyBarRect = nullptr;
    emptyBarPoint = nullptr;
    zeroOffset = nullptr;
    filledBarRect = nullptr;
    filledBarPoint = nullptr;
    emptyBar = GxDestroyUtil::dispose(emptyBar);
    filledBar = GxDestroyUtil::dispose(filledBar);
    // Going through the setter lowers the front graphics' use count.
    setCachedFrontGraphics(nullptr);
    GxSprite::destroy();
}

// Codes 1, 2, 5 and 6 fill along the width, and 3, 4, 7 and 8 fill along the height. Any other
// code keeps the current direction, but the frames are still refreshed.
void GxBar::setFillDirection(int Direction) {
    switch (Direction) {
    case 1: case 2: case 5: case 6:
        fillHorizontal = true;
        fillDirection = Direction;
        break;
    case 3: case 4: case 7: case 8:
        fillHorizontal = false;
        fillDirection = Direction;
        break;
    default:
        break;
    }
    updateFrameData();
}

void GxBar::setRange(double Min, double Max) {
    // The throw comes before any field changes, so a bad range leaves the bar as it was.
    if (Min >= Max) throw Error("GxBar: max cannot be less than or equal to min");
    min = Min;
    max = Max;
    range = max - min;
    // pct is the value of one percent. With min 0 and max 200, pct is 2, so set_percent(50) sets
    // the value to 100.
    pct = range / 100;
    // Pixels per percent use the bar's length along the fill axis: a width of 150 filling
    // horizontally gives 1.5.
    pxPerPercent = (fillHorizontal ? barWidth : barHeight) / 100.0;
    // A NaN value starts at min. Any other value is clamped into the new range.
    if (std::isnan(value)) {
        value = min;
    } else {
        if (value > max) value = max;
        if (value < min) value = min;
    }
    updateFrameData();
}

// The empty picture becomes the sprite's own graphics and the filled one its front graphics. Each
// region takes its bitmap's size when that bitmap exists and otherwise keeps its default size.
void GxBar::usePictures(const std::string& emptyKey, const std::string& filledKey) {
    Ref<CachedGraphics> empty = GxG::bitmap->get(emptyKey);
    Ref<CachedGraphics> filled = GxG::bitmap->get(filledKey);
    set_cachedGraphics(empty);
    setCachedFrontGraphics(filled);
    region = std::make_shared<Region>();
    if (empty && empty->bitmap) {
        region->width = empty->bitmap->width();
        region->height = empty->bitmap->height();
    }
    _frontRegion = std::make_shared<Region>();
    if (filled && filled->bitmap) {
        _frontRegion->width = filled->bitmap->width();
        _frontRegion->height = filled->bitmap->height();
    }
    updateFrameData();
}

void GxBar::createFilledBar(uint32_t Empty, uint32_t Fill, bool ShowBorder, uint32_t Border) {
    barType = BAR_FILLED;
    // The keys are built from size, colour and border, so bars of one look share a bitmap.
    std::string size = std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":";
    std::string suffix = "showBorder: " + boolKey(ShowBorder) + (ShowBorder ? "border: " + colourKey(Border) : "");
    std::string emptyKey = "empty: " + size + colourKey(Empty) + suffix;
    std::string filledKey = "filled: " + size + colourKey(Fill) + suffix;
    // Frames are laid out vertically when the bar is taller than it is wide.
    _framesPosition = barWidth < barHeight ? FRAMES_POSITION_VERTICAL : FRAMES_POSITION_HORIZONTAL;
    auto make = [&](const std::string& key, uint32_t colour) {
        // An existing key means the bitmap is reused as it is.
        if (GxG::bitmap->checkCache(key)) return;
        auto bmp = std::make_shared<platform::BitmapData>(barWidth, barHeight, true, 0);
        if (ShowBorder) {
            // The border colour fills the whole bar, then the inner rectangle, inset by one pixel
            // on each side, takes the bar colour. This leaves a one-pixel border.
            bmp->fillRect(platform::Rectangle(0, 0, barWidth, barHeight), Border);
            bmp->fillRect(platform::Rectangle(1, 1, barWidth - 2, barHeight - 2), colour);
        } else {
            bmp->fillRect(platform::Rectangle(0, 0, barWidth, barHeight), colour);
        }
        GxG::bitmap->add(GraphicSource(bmp), false, key);
    };
    make(emptyKey, Empty);
    make(filledKey, Fill);
    usePictures(emptyKey, filledKey);
}

void GxBar::createGradientBar(const std::vector<uint32_t>& Empty, const std::vector<uint32_t>& Fill, int ChunkSize,
                              int Rotation, bool ShowBorder, uint32_t Border) {
    barType = BAR_GRADIENT;
    std::string emptyKey = gradientKey(barWidth, barHeight, Empty, ChunkSize, Rotation, ShowBorder, Border);
    std::string filledKey = gradientKey(barWidth, barHeight, Fill, ChunkSize, Rotation, ShowBorder, Border);
    _framesPosition = barWidth < barHeight ? FRAMES_POSITION_VERTICAL : FRAMES_POSITION_HORIZONTAL;
    auto make = [&](const std::string& key, const std::vector<uint32_t>& colours) {
        if (GxG::bitmap->checkCache(key)) return;
        std::shared_ptr<platform::BitmapData> bmp;
        if (ShowBorder) {
            bmp = std::make_shared<platform::BitmapData>(barWidth, barHeight, true, 0);
            bmp->fillRect(platform::Rectangle(0, 0, barWidth, barHeight), Border);
            // The gradient is laid into the area inside the border, starting at 1, 1.
            GxGradient::overlayGradientOnBitmapData(bmp, barWidth - 2, barHeight - 2, colours, 1, 1, ChunkSize,
                                                    Rotation);
        } else {
            // A copy: the gradient's own cache entry keeps its bitmap.
            bmp = GxGradient::createGradientBitmapData(barWidth, barHeight, colours, ChunkSize, Rotation)->clone();
        }
        GxG::bitmap->add(GraphicSource(bmp), false, key);
    };
    make(emptyKey, Empty);
    make(filledKey, Fill);
    usePictures(emptyKey, filledKey);
}

void GxBar::createImageBar(const GraphicSource& Empty, const GraphicSource& Fill, uint32_t EmptyBackground,
                           uint32_t FillBackground) {
    auto bitmapOf = [](const GraphicSource& s) -> std::shared_ptr<platform::BitmapData> {
        // A source holding nothing means there is no image for that side.
        if (std::holds_alternative<std::monostate>(s)) return nullptr;
        Ref<CachedGraphics> entry = GxG::bitmap->add(s);
        return entry ? entry->bitmap : nullptr;
    };
    auto nameOf = [](const GraphicSource& s) -> std::string {
        // A bitmap class gives its name and a string gives itself. Any other source gives an empty
        // name, so its key differs only by background colour.
        if (auto cls = std::get_if<std::shared_ptr<platform::BitmapClass>>(&s)) return *cls ? (*cls)->name : "";
        if (auto id = std::get_if<std::string>(&s)) return *id;
        return "";
    };
    auto emptyBmp = bitmapOf(Empty);
    auto fillBmp = bitmapOf(Fill);
    std::string emptyKey = nameOf(Empty) + "emptyBackground: " + colourKey(EmptyBackground);
    std::string filledKey = nameOf(Fill) + "fillBackground: " + colourKey(FillBackground);
    barType = BAR_IMAGE;
    // With neither image, only the bar type changes: the current pictures and size stay.
    if (!emptyBmp && !fillBmp) return;
    // The bar takes the size of the empty image, or of the filled image when there is no empty
    // one.
    if (emptyBmp) {
        barWidth = emptyBmp->width();
        barHeight = emptyBmp->height();
    } else {
        barWidth = fillBmp->width();
        barHeight = fillBmp->height();
    }
    _framesPosition = barWidth < barHeight ? FRAMES_POSITION_VERTICAL : FRAMES_POSITION_HORIZONTAL;
    auto make = [&](const std::string& key, const std::shared_ptr<platform::BitmapData>& source, uint32_t background) {
        if (GxG::bitmap->checkCache(key)) return;
        std::shared_ptr<platform::BitmapData> bmp;
        if (source) {
            bmp = source->clone();  // the source's own entry keeps its bitmap
        } else {
            // A missing side is filled with its background colour at the bar's size.
            bmp = std::make_shared<platform::BitmapData>(barWidth, barHeight, true, 0);
            bmp->fillRect(platform::Rectangle(0, 0, barWidth, barHeight), background);
        }
        GxG::bitmap->add(GraphicSource(bmp), false, key);
    };
    make(emptyKey, emptyBmp, EmptyBackground);
    make(filledKey, fillBmp, FillBackground);
    usePictures(emptyKey, filledKey);
    // The size may have changed, so pixels per percent is derived again. min, max and pct are
    // untouched.
    pxPerPercent = (fillHorizontal ? barWidth : barHeight) / 100.0;
}

// The use count tracks how many holders share the front graphics. Setting the same value changes
// no count, and setting null only releases the old one.
void GxBar::setCachedFrontGraphics(const Ref<CachedGraphics>& Value) {
    if (Value != _cachedFrontGraphics) {
        Ref<CachedGraphics> old = _cachedFrontGraphics;
        if (old) old->set_useCount(old->useCount() - 1);
        if (Value) Value->set_useCount(Value->useCount() + 1);
    }
    _cachedFrontGraphics = Value;
}

namespace {

// Bars of one look share their sheets: the frames a bar of a size and a
// direction registers are remembered per sheet, so that the next such bar
// (every enemy of a battle has one) does not look up its hundred tiles again.
// A sheet's tiles are never taken away, so remembered ids stay right while
// the sheet lives.
struct BarFramesMemo {
    // A weak reference keeps the memo from keeping a sheet alive.
    std::weak_ptr<TileSheetExt> sheet;
    double width, height;
    // -1 marks the memo of the empty picture's single frame, apart from every fill direction.
    int direction;
    // This holds one tile id for the empty picture. For the filled picture it holds 200 values, in
    // pairs of axis offset and tile id.
    std::vector<double> frames;
};

std::vector<BarFramesMemo>& barFramesMemos() {
    static std::vector<BarFramesMemo> memos;
    return memos;
}

const BarFramesMemo* findBarFrames(const Ref<TileSheetExt>& sheet, double w, double h, int direction) {
    auto& memos = barFramesMemos();
    // Dropping memos of dead sheets keeps the list from growing.
    std::erase_if(memos, [](const BarFramesMemo& m) { return m.sheet.expired(); });
    for (const auto& m : memos)
        if (m.width == w && m.height == h && m.direction == direction && m.sheet.lock() == sheet) return &m;
    return nullptr;
}

} // namespace

void GxBar::updateFrameData() {
    // Calls made before both pictures are bound return here. usePictures calls this again once it
    // has bound them.
    if (!cachedGraphics || !_cachedFrontGraphics) return;
    const double bw = barWidth, bh = barHeight;
    _halfWidth = bw * 0.5;
    _halfHeight = bh * 0.5;
    platform::Point centre(bw * 0.5, bh * 0.5);
    const auto& back = cachedGraphics->get_tilesheet()->tileSheet;
    if (const auto* m = findBarFrames(back, bw, bh, -1)) {
        _emptyBarFrameID = static_cast<int>(m->frames[0]);
    } else {
        // The empty picture is one tile covering the whole bar, pivoting on its centre.
        _emptyBarFrameID = back->addTileRectID(platform::Rectangle(0, 0, bw, bh), &centre);
        barFramesMemos().push_back({back, bw, bh, -1, {double(_emptyBarFrameID)}});
    }
    auto sheet = _cachedFrontGraphics->get_tilesheet()->tileSheet;
    if (const auto* m = findBarFrames(sheet, bw, bh, fillDirection)) {
        // The remembered frames are copied, so this bar owns its own vector.
        _filledBarFrames = m->frames;
        return;
    }
    _filledBarFrames.clear();
    _filledBarFrames.reserve(200);
    // p is the percent. Left to right with a width of 100 and p 30 gives a tile 30 wide with
    // offset 15 - 50 = -35, so its centre sits 35 pixels left of the bar's centre. Right to left
    // cuts from x 70 with offset +35. The inside-out and outside-in fills stay centred with offset
    // 0, and outside-in shrinks as p rises, down to 0 wide at 100.
    for (int p = 1; p <= 100; ++p) {
        double sx = 0, sy = 0, w = bw, h = bh, off = 0;
        switch (fillDirection) {
        case FILL_LEFT_TO_RIGHT: w = bw * p / 100; off = w * 0.5 - _halfWidth; break;
        case FILL_RIGHT_TO_LEFT: w = bw * p / 100; sx = bw - w; off = _halfWidth - w * 0.5; break;
        case FILL_TOP_TO_BOTTOM: h = bh * p / 100; off = h * 0.5 - _halfHeight; break;
        case FILL_BOTTOM_TO_TOP: h = bh * p / 100; sy = bh - h; off = _halfHeight - h * 0.5; break;
        case FILL_HORIZONTAL_INSIDE_OUT: w = bw * p / 100; sx = (bw - w) * 0.5; break;
        case FILL_HORIZONTAL_OUTSIDE_IN: w = bw * (100 - p) / 100; sx = (bw - w) * 0.5; break;
        case FILL_VERTICAL_INSIDE_OUT: h = bh * p / 100; sy = (bh - h) * 0.5; break;
        case FILL_VERTICAL_OUTSIDE_IN: h = bh * (100 - p) / 100; sy = (bh - h) * 0.5; break;
        default: w = 0; h = 0; break;  // no direction: an empty filled part
        }
        platform::Point c(w * 0.5, h * 0.5);
        // The offset is pushed before the tile id. draw reads the pair that starts at 2 × (percent
        // - 1).
        _filledBarFrames.push_back(off);
        _filledBarFrames.push_back(sheet->addTileRectID(platform::Rectangle(sx, sy, w, h), &c));
    }
    // The filled frames are remembered per front sheet, size and direction.
    barFramesMemos().push_back({sheet, bw, bh, fillDirection, _filledBarFrames});
}

// An unrotated, unscaled bar skips the transform in draw.
bool GxBar::isSimpleRender() { return angle == 0 && scale->x == 1 && scale->y == 1; }

// The given pixels are returned as they are, and the bar's pictures do not change.
GxSprite::Bitmap GxBar::set_pixels(const Bitmap& Pixels) { return Pixels; }

// The percent is floored, so with min 0 and max 200 a value of 99.9 gives 49. A value above max
// gives 100.
double GxBar::get_percent() const {
    if (value > max) return 100;
    return std::floor((value - min) / range * 100);
}

double GxBar::set_percent(double NewPct) {
    // A percent outside 0 to 100 is ignored, but it is still returned.
    if (NewPct >= 0 && NewPct <= 100) {
        updateValue(min + NewPct * pct);
        updateBar();
    }
    return NewPct;
}

double GxBar::set_currentValue(double NewValue) {
    updateValue(NewValue);
    updateBar();
    return NewValue;
}

bool GxBar::set_killOnEmpty(bool Value) {
    emptyKill = Value;
    return Value;
}

void GxBar::updateValue(double NewValue) {
    // The value is clamped first, so the callbacks only see in-range values.
    if (NewValue > max) NewValue = max;
    if (NewValue < min) NewValue = min;
    value = NewValue;
    if (value == min && emptyCallback) {
        // The callback runs through a copy, so a callback that reassigns the member does not
        // destroy the function while it runs.
        auto cb = emptyCallback;
        cb();
    }
    if (value == max && filledCallback) {
        auto cb = filledCallback;
        cb();
    }
    // The kill comes after the empty callback has run.
    if (value == min && emptyKill) kill();
}

void GxBar::updateValueFromParent() {
    if (!parent) return;
    Dynamic v = parent->getField(parentVariable);
    // A null field reads as 0, which is then clamped into range. A field that is not a number
    // gives NaN, which passes both clamps and leaves the value NaN, so draw shows no filled part.
    double n = v.isNull() ? 0 : v.isNumber() ? v.asNumber() : std::nan("");
    updateValue(n);
}

void GxBar::update() {
    if (parent) {
        Dynamic v = parent->getField(parentVariable);
        // The bar is refreshed only when the parent's field differs from the value. A field that
        // is not a number always differs, so it is read again at each update.
        if (!(v.isNumber() && v.asNumber() == value)) {
            updateValueFromParent();
            updateBar();
        }
    }
    // The bar follows the parent's x, y plus the offset only while it is tracking.
    if (parent && !fixedPosition && positionOffset) {
        Dynamic px = parent->getField("x"), py = parent->getField("y");
        set_x((px.isNumber() ? px.asNumber() : 0) + positionOffset->x);
        set_y((py.isNumber() ? py.asNumber() : 0) + positionOffset->y);
    }
    GxSprite::update();
}

void GxBar::trackParent(int OffsetX, int OffsetY) {
    fixedPosition = false;
    // The old pooled offset point goes back before a new one is taken.
    positionOffset = GxDestroyUtil::put(positionOffset);
    positionOffset = GxPoint::get(OffsetX, OffsetY);
    if (auto object = std::dynamic_pointer_cast<GxObject>(parent)) {
        // Copying a GxObject parent's scroll factor makes the bar scroll with it.
        if (object->scrollFactor) scrollFactor->set(object->scrollFactor->x, object->scrollFactor->y);
    }
}

void GxBar::setParent(const Ref<GxFields>& ParentRef, const std::string& Variable, bool Track, int OffsetX,
                      int OffsetY) {
    parent = ParentRef;
    parentVariable = Variable;
    if (Track) trackParent(OffsetX, OffsetY);
    // The new parent's field is read at once rather than at the next update.
    updateValueFromParent();
    updateBar();
}

void GxBar::stopTrackingParent(int PosX, int PosY) {
    // The offset point is kept, but the bar no longer follows the parent.
    fixedPosition = true;
    set_x(PosX);
    set_y(PosY);
}

void GxBar::setCallbacks(std::function<void()> OnEmpty, std::function<void()> OnFilled, bool KillOnEmpty) {
    // Empty functions keep the callbacks already set. A false KillOnEmpty does not turn off a kill
    // already set.
    if (OnEmpty) emptyCallback = std::move(OnEmpty);
    if (OnFilled) filledCallback = std::move(OnFilled);
    if (KillOnEmpty) emptyKill = true;
}

Dynamic GxBar::get_stats() const {
    Dynamic d = Dynamic::object();
    d.set("min", Dynamic(min));
    d.set("max", Dynamic(max));
    d.set("range", Dynamic(range));
    d.set("pct", Dynamic(pct));
    d.set("pxPerPct", Dynamic(pxPerPercent));
    d.set("fillH", Dynamic(fillHorizontal));
    return d;
}

std::string GxBar::toString() const {
    return GxStringUtil::getDebugString({LabelValuePair::weak("min", min), LabelValuePair::weak("max", max),
                                         LabelValuePair::weak("range", range), LabelValuePair::weak("%", pct),
                                         LabelValuePair::weak("px/%", pxPerPercent),
                                         LabelValuePair::weak("value", value)});
}

// Each camera that can see the bar gets the empty tile and, above 0 percent, the matching filled
// tile. The two go on separate draw stacks because they come from different pictures.
void GxBar::draw() {
    if (!_cachedFrontGraphics || !cachedGraphics) return;
    double percent = get_percent();
    // k is the index of the offset in the frame pairs: percent 1 gives 0 and percent 100 gives
    // 198. Percent 0 gives -2, so no filled tile is drawn.
    double k = 2 * (percent - 1);  // NaN for a NaN value: no filled tile
    GxCameraList* cams = get_cameras();
    if (!cams) return;
    for (size_t i = 0; i < cams->size(); ++i) {
        Ref<GxCamera> camera = (*cams)[i];
        if (!camera || !camera->visible() || !camera->exists() || !isOnScreen(camera)) continue;
        Ref<DrawStackItem> item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing);
        // This is the origin's screen position, with the camera's scroll weighted by the scroll
        // factor.
        double px = x - camera->scroll->x * scrollFactor->x - offset->x + origin->x;
        double py = y - camera->scroll->y * scrollFactor->y - offset->y + origin->y;
        double csx = 1, ssx = 0, ssy = 0, csy = 1, x1 = 0, y1 = 0;
        if (!isSimpleRender()) {
            // The sine and cosine are only recomputed after the angle changes. The angle is
            // negated as it is turned into radians.
            if (_angleChanged) {
                double r = -angle * std::numbers::pi / 180;
                _sinAngle = std::sin(r);
                _cosAngle = std::cos(r);
                _angleChanged = false;
            }
            csx = scale->x * _cosAngle;
            ssy = scale->y * _sinAngle;
            ssx = scale->x * _sinAngle;
            csy = scale->y * _cosAngle;
            // x1, y1 is the origin's offset from the bar's centre. Tiles pivot on their centres,
            // so this offset, rotated and scaled, moves them to turn about the origin.
            x1 = origin->x - _halfWidth;
            y1 = origin->y - _halfHeight;
        }
        auto append = [&](DrawStackItem& to, double tx, double ty, double id) {
            to.addTile(tx, ty, id, csx, -ssx, ssy, csy, _red, _green, _blue, alpha);
        };
        // The empty tile's centre is the origin's position minus the transformed origin offset.
        append(*item, px - (x1 * csx + y1 * ssy), py - (-x1 * ssx + y1 * csy), _emptyBarFrameID);
        if (k >= 0) {
            Ref<DrawStackItem> item2 =
                camera->getDrawStackItem(_cachedFrontGraphics, isColored, _blendInt, antialiasing);
            size_t ki = static_cast<size_t>(k);
            // An index past the frames falls back to 0.
            double entry = ki < _filledBarFrames.size() ? _filledBarFrames[ki] : 0;
            double id = ki + 1 < _filledBarFrames.size() ? _filledBarFrames[ki + 1] : 0;
            double rx = -x1, ry = -y1;
            // The entry shifts the filled tile along the fill axis before the transform, so it
            // stays aligned inside a rotated or scaled bar.
            if (fillHorizontal) rx += entry;
            else ry += entry;
            append(*item2, px + (rx * csx + ry * ssy), py + (-rx * ssx + ry * csy), id);
        }
    }
}

} // namespace gx
