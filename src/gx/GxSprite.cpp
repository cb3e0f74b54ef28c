/*
 * Implements a sprite whose image comes from a cached-graphics entry fetched through the shared
 * bitmap front end, sliced by a Region into frames by the entry's tilesheet. Each loader follows
 * the same order: switch cachedGraphics (which keeps the entry's use count), rebuild the region
 * and frame size, drop the old animations, then call updateFrameData and resetHelpers. Drawing is
 * batched: draw picks the cameras that can see the sprite and drawTo adds one tile with a 2x2
 * matrix built from facing, scale and angle. A separate CPU path, getGxFrameBitmapData, paints the
 * current frame into framePixels with flips and the colour transform applied; stamp and the pixel
 * tests use it. The dirty flag links the two paths: colour, alpha, flip and frame changes set it,
 * and only getGxFrameBitmapData clears it.
 */
#include "gx/GxSprite.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/animation/GxAnimationController.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/system/layer/Region.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "gx/util/loaders/TextureRegion.h"
#include "gx/util/loaders/TexturePackerData.h"
#include <numbers>

namespace gx {

namespace {
constexpr double PI = std::numbers::pi;

// Builds the text used in load errors: a path string comes back quoted, an empty source comes back
// as "none", and every other kind gets a generic phrase.
std::string describe(const GraphicSource& g) {
    if (auto s = std::get_if<std::string>(&g)) return "\"" + *s + "\"";
    if (std::holds_alternative<std::monostate>(g)) return "none";
    return "of an unsupported kind";
}
} // namespace

// A 16 x 16 placeholder: a dark frame around a light square with two
// diagonals, so a sprite that never got a graphic is plainly visible.
static GxSprite::Bitmap makeGraphicDefault(int32_t, int32_t) {
    // The fill colour doesn't matter, because the loop below writes every one of the 256 pixels.
    auto bmp = std::make_shared<platform::BitmapData>(16, 16, true, 0x00000000);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            // x == y draws the main diagonal and x == 15 - y draws the other one. For example
            // (3,12) is red and (3,4) is light.
            uint32_t c = edge ? 0xFF202830u : (x == y || x == 15 - y ? 0xFFE03040u : 0xFFF0F0E8u);
            bmp->setPixel32(x, y, c);
        }
    }
    return bmp;
}

// The class is registered once, on the first call, through the function-local static. Every later
// call returns the same pointer, which calcFrame uses as the fallback graphic.
const std::shared_ptr<platform::BitmapClass>& GxSprite::GraphicDefault() {
    static const std::shared_ptr<platform::BitmapClass> cls =
        platform::BitmapAssets::registerClass("gx._GxSprite.GraphicDefault", &makeGraphicDefault);
    return cls;
}

// The graphic is only stored here. postConstruct loads it after the base setup has run.
GxSprite::GxSprite(double X, double Y, GraphicSource SimpleGraphic)
    : GxObject(X, Y, 0, 0), _simpleGraphic(std::move(SimpleGraphic)) {}

GxSprite::~GxSprite() {
    // The controller may outlive us in someone's hands; it must not reach back.
    if (animation) animation->_sprite = nullptr;
}

void GxSprite::postConstruct() {
    GxObject::postConstruct();
    // The source is moved out and the member reset to empty before loading, so the sprite keeps no
    // second copy of the source after the load.
    if (!std::holds_alternative<std::monostate>(_simpleGraphic)) {
        GraphicSource g = std::move(_simpleGraphic);
        _simpleGraphic = {};
        loadGraphic(g);
    }
}

void GxSprite::initVars() {
    GxObject::initVars();
    // The controller gets a raw back pointer to this sprite, and the destructor clears it.
    animation = std::make_shared<GxAnimationController>(this);
    _flashPoint = platform::Point();
    _flashRect = platform::Rectangle();
    _flashRect2 = platform::Rectangle();
    _flashPointZero = platform::Point(0, 0);
    _matrix = platform::Matrix();
    offset = GxPoint::get(0, 0);
    origin = GxPoint::get(0, 0);
    scale = GxPoint::get(1, 1);
}

// The table is built once and chained to GxObject's table. Entries added through prop write
// through the setters, so side effects such as the colour transform or the facing multipliers
// still run. Entries added through member write the field directly. frames and isColored have no
// setter, so they are read-only.
const GxPropertyTable& GxSprite::staticTable() {
    static const GxPropertyTable table = [] {
        GxPropertyTable t(&GxObject::staticTable());
        // V is the getter's return type. Incoming Dynamic values are converted to V before they
        // reach the setter.
        auto prop = [&t](const std::string& name, auto get, auto set) {
            using V = decltype(get(std::declval<GxSprite&>()));
            t.add(
                name, [get](GxFields& o) { return GxPropertyTable::toDynamic(get(static_cast<GxSprite&>(o))); },
                [set, name](GxFields& o, const Dynamic& v) {
                    set(static_cast<GxSprite&>(o), GxPropertyTable::fromDynamic<V>(v, name));
                });
        };
        prop("alpha", [](GxSprite& s) { return s.alpha.get(); }, [](GxSprite& s, double v) { s.set_alpha(v); });
        prop("color", [](GxSprite& s) { return s.color.get(); }, [](GxSprite& s, uint32_t v) { s.set_color(v); });
        prop("facing", [](GxSprite& s) { return s.facing; }, [](GxSprite& s, int32_t v) { s.set_facing(v); });
        prop("flipX", [](GxSprite& s) { return s.flipX; }, [](GxSprite& s, bool v) { s.set_flipX(v); });
        prop("flipY", [](GxSprite& s) { return s.flipY; }, [](GxSprite& s, bool v) { s.set_flipY(v); });
        t.member(&GxSprite::antialiasing, "antialiasing")
            .member(&GxSprite::dirty, "dirty")
            .member(&GxSprite::frameWidth, "frameWidth")
            .member(&GxSprite::frameHeight, "frameHeight")
            .member(&GxSprite::bakedRotationAngle, "bakedRotationAngle");
        t.add("frames", [](GxFields& o) { return GxPropertyTable::toDynamic(static_cast<GxSprite&>(o).frames); }, nullptr);
        t.add("isColored", [](GxFields& o) { return GxPropertyTable::toDynamic(static_cast<GxSprite&>(o).isColored); },
              nullptr);
        return t;
    }();
    return table;
}

// ---- graphics ----

GxSprite* GxSprite::loadGraphic(const GraphicSource& Graphic, bool Animated, int32_t Width, int32_t Height, bool Unique,
                                const BitmapFrontEnd::Key& Key) {
    // Unless Unique is set, the front end may hand back an entry that other sprites already share.
    Ref<CachedGraphics> entry = GxG::bitmap->add(Graphic, Unique, Key);
    if (!entry || !entry->bitmap) throw Error("Cannot load graphic " + describe(Graphic));
    bakedRotationAngle = 0;
    set_cachedGraphics(entry);
    const int32_t bw = entry->bitmap->width(), bh = entry->bitmap->height();
    // A width of 0 means "derive it". With Animated, frames are square and as wide as the bitmap
    // is tall: a 128x32 strip gives 32x32 frames, so four of them. The clamp handles tall bitmaps,
    // so a 16x32 animated bitmap gives Width 16 and then Height 16.
    if (Width == 0) {
        Width = Animated ? bh : bw;
        if (Width > bw) Width = bw;
    }
    if (Height == 0) {
        Height = Animated ? Width : bh;
        if (Height > bh) Height = bh;
    }
    // The region is cloned so that setting tile sizes here never changes the shared TextureRegion.
    // A tile size already set in the region overrides Width and Height. A zero tile size makes the
    // whole region a single tile.
    if (auto tr = std::get_if<Ref<TextureRegion>>(&Graphic); tr && *tr && (*tr)->region) {
        region = (*tr)->region->clone();
        if (region->tileWidth > 0) Width = region->tileWidth;
        else region->tileWidth = region->width;
        if (region->tileHeight > 0) Height = region->tileHeight;
        else region->tileHeight = region->height;
    } else {
        // The region's width and height are widened to the whole bitmap, so the tilesheet slices
        // all of it into Width x Height tiles.
        region = std::make_shared<Region>(0, 0, Width, Height, 0, 0);
        region->width = bw;
        region->height = bh;
    }
    frameWidth = Width;
    set_width(Width);
    frameHeight = Height;
    set_height(Height);
    // Existing animations index frames of the previous graphic, so they are dropped before the
    // frame data is rebuilt.
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    return this;
}

GxSprite* GxSprite::loadGraphicFromTexture(const TextureSource& Data, bool Unique,
                                           const std::optional<std::string>& FrameName) {
    bakedRotationAngle = 0;
    // When the entry has no atlas data this returns nullptr, but by then the entry has already
    // become this sprite's cachedGraphics.
    if (auto entry = std::get_if<Ref<CachedGraphics>>(&Data); entry && *entry) {
        set_cachedGraphics(*entry);
        if (!(*entry)->data) return nullptr;
    } else if (auto atlas = std::get_if<Ref<TexturePackerData>>(&Data); atlas && *atlas) {
        if (!(*atlas)->assetName) throw Error("Texture atlas has no sheet image");
        Ref<CachedGraphics> sheet = GxG::bitmap->add(*(*atlas)->assetName, Unique);
        if (!sheet || !sheet->bitmap) throw Error("Cannot load graphic " + *(*atlas)->assetName);
        set_cachedGraphics(sheet);
        // Attaching the atlas to the sheet entry is what later makes updateFrameData take the
        // texture-packer path.
        sheet->data = *atlas;
    } else {
        return nullptr;
    }
    // The fresh region keeps its default tile size. updateFrameData uses the atlas frames only
    // when both tile sizes are zero.
    region = std::make_shared<Region>();
    region->width = cachedGraphics->bitmap ? cachedGraphics->bitmap->width() : 0;
    region->height = cachedGraphics->bitmap ? cachedGraphics->bitmap->height() : 0;
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    if (FrameName) animation->set_frameName(*FrameName);
    // These run after the optional frame name is applied, because set_frame updates frameWidth and
    // frameHeight from the chosen frame's source size.
    set_width(frameWidth);
    set_height(frameHeight);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    return this;
}

GxSprite* GxSprite::loadRotatedGraphicFromTexture(const TextureSource& Data, const std::string& Image, int32_t,
                                                  bool AntiAliasing, bool) {
    // The unnamed parameters are ignored. No rotation is baked here; only the atlas frame and the
    // smoothing flag are set.
    if (!loadGraphicFromTexture(Data)) return nullptr;
    animation->set_frameName(Image);
    antialiasing = AntiAliasing;
    return this;
}

GxSprite* GxSprite::loadGraphicFromSprite(GxSprite& Sprite) {
    // set_cachedGraphics adds this sprite to the shared entry's use count. The region is cloned so
    // the two sprites can change theirs separately.
    region = Sprite.region ? Sprite.region->clone() : nullptr;
    bakedRotationAngle = Sprite.bakedRotationAngle;
    set_cachedGraphics(Sprite.cachedGraphics);
    frameWidth = Sprite.frameWidth;
    set_width(frameWidth);
    frameHeight = Sprite.frameHeight;
    set_height(frameHeight);
    // A sprite with baked rotations has a hitbox smaller than its cell. Copying the source's width
    // and height and then centring the offsets reproduces that layout.
    if (bakedRotationAngle > 0) {
        set_width(Sprite.width);
        set_height(Sprite.height);
        centerOffsets();
    }
    updateFrameData();
    resetHelpers();
    antialiasing = Sprite.antialiasing;
    if (Sprite.animation) animation->copyFrom(*Sprite.animation);
    return this;
}

GxSprite* GxSprite::loadRotatedGraphic(const GraphicSource& Graphic, int32_t Rotations, int32_t Frame, bool AntiAliasing,
                                       bool AutoBuffer, const BitmapFrontEnd::Key& Key) {
    if (Rotations < 1) Rotations = 1;
    // The baked frames form a grid. For example, 16 rotations give 4 rows and ceil(16 / 4) = 4
    // columns, and 10 rotations give 3 rows and 4 columns.
    const int32_t rows = toInt32(std::sqrt(static_cast<double>(Rotations)));
    Ref<CachedGraphics> fullEntry = GxG::bitmap->add(Graphic, false, Key);
    if (!fullEntry || !fullEntry->bitmap) throw Error("Cannot load graphic " + describe(Graphic));
    Bitmap full = fullEntry->bitmap;
    auto tr = std::get_if<Ref<TextureRegion>>(&Graphic);
    Bitmap brush;
    // The brush is chosen in this order: the TextureRegion's rectangle; otherwise, for Frame >= 0,
    // a square cell whose side is the bitmap height, read left to right and wrapping down;
    // otherwise the whole bitmap. For example, side 32, width 128 and Frame 5 give sx 160, which
    // wraps to row 1 (sy 32) and sx 32.
    if (tr && *tr && (*tr)->region) {
        const Region& r = *(*tr)->region;
        brush = std::make_shared<platform::BitmapData>(r.width, r.height, true, 0);
        brush->copyPixels(*full, platform::Rectangle(r.startX, r.startY, r.width, r.height), platform::Point(0, 0));
    } else if (Frame >= 0) {
        const int32_t side = full->height();
        brush = std::make_shared<platform::BitmapData>(side, side, true, 0);
        int32_t sx = Frame * side, sy = 0;
        if (full->width() > 0 && sx >= full->width()) {
            sy = toInt32(static_cast<double>(sx) / full->width()) * side;
            sx = sx % full->width();
        }
        brush->copyPixels(*full, platform::Rectangle(sx, sy, side, side), platform::Point(0, 0));
    } else {
        brush = full;
    }
    // The cell side is the brush's longer side. AutoBuffer widens it by half, so 40 becomes 60,
    // leaving room for the corners as the brush turns.
    int32_t max = std::max(brush->width(), brush->height());
    if (AutoBuffer) max = toInt32(max * 1.5);
    const int32_t columns = toInt32(std::ceil(static_cast<double>(Rotations) / rows));
    set_width(columns * max);
    set_height(max * rows);

    // The cache key lets equal rotation sheets be shared between sprites. A source that yields no
    // key returns nullptr before anything is drawn or cached.
    std::string key;
    if (auto s = std::get_if<std::string>(&Graphic)) {
        key = *s;
    } else if (auto cls = std::get_if<std::shared_ptr<platform::BitmapClass>>(&Graphic); cls && *cls) {
        key = (*cls)->name;
    } else if (std::holds_alternative<Bitmap>(Graphic) && Key) {
        key = *Key;
    } else if (tr && *tr && (*tr)->data && (*tr)->region) {
        const Region& r = *(*tr)->region;
        key = (*tr)->data->key.value_or("") + ":" + intToString(r.startX) + ":" + intToString(r.startY) + ":" +
              intToString(r.width) + ":" + intToString(r.height) + ":" + intToString(Rotations);
    } else {
        return nullptr;
    }
    // For sources other than a TextureRegion, the frame, sheet size and rotation count are
    // appended. At this point width and height still hold the full sheet size set above.
    if (!tr) {
        key += ":" + intToString(Frame) + ":" + numberToString(width) + "x" + numberToString(height) + ":" +
               intToString(Rotations);
    }
    // The cache is checked before create, because create adds the key. Only a new sheet is drawn.
    // The sheet is columns - 1 and rows - 1 pixels larger than the grid, which gives room for the
    // one-pixel gap between cells.
    const bool already = GxG::bitmap->checkCache(key);
    Ref<CachedGraphics> entry =
        GxG::bitmap->create(toInt32(width) + columns - 1, toInt32(height) + rows - 1, 0x00000000, true, key);
    set_cachedGraphics(entry);
    // Each cell turns the brush by this many more degrees. For example, 16 rotations give 22.5.
    bakedRotationAngle = 360.0 / Rotations;
    if (!already) {
        const int32_t halfW = toInt32(brush->width() * 0.5), halfH = toInt32(brush->height() * 0.5);
        const int32_t mid = toInt32(max * 0.5);
        double angle = 0;
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < columns; ++c) {
                // For each cell, the brush centre is moved to the origin, rotated, then moved to
                // the cell centre. Cells are filled row by row with a stride of max + 1.
                _matrix.identity();
                _matrix.translate(-halfW, -halfH);
                _matrix.rotate(angle * PI / 180);
                _matrix.translate(mid + c * (max + 1), mid + r * (max + 1));
                entry->bitmap->draw(*brush, &_matrix, nullptr, platform::BlendMode::NORMAL, nullptr, AntiAliasing);
                angle += bakedRotationAngle;
            }
        }
    }
    frameWidth = frameHeight = max;
    set_height(max);
    set_width(max);
    // The last two arguments are 1, matching the one-pixel gap between cells. The region spans the
    // whole sheet so every cell becomes a frame.
    region = std::make_shared<Region>(0, 0, max, max, 1, 1);
    region->width = entry->bitmap->width();
    region->height = entry->bitmap->height();
    antialiasing = AntiAliasing;
    updateFrameData();
    // With AutoBuffer the hitbox shrinks back to the brush size, and the offsets centre it inside
    // the larger cell.
    if (AutoBuffer) {
        set_width(brush->width());
        set_height(brush->height());
        centerOffsets();
    }
    // This switches the controller to prerotated mode, which is one of the two conditions update
    // checks before running the controller.
    animation->createPrerotated();
    resetHelpers();
    return this;
}

GxSprite* GxSprite::makeGraphic(int32_t Width, int32_t Height, uint32_t Color, bool Unique, const BitmapFrontEnd::Key& Key) {
    Ref<CachedGraphics> entry = GxG::bitmap->create(Width, Height, Color, Unique, Key);
    if (!entry || !entry->bitmap) throw Error("Cannot make a graphic of " + intToString(Width) + "x" + intToString(Height));
    bakedRotationAngle = 0;
    set_cachedGraphics(entry);
    // The region spans the whole new bitmap as one tile, so the sprite has a single frame.
    region = std::make_shared<Region>();
    region->width = Width;
    region->height = Height;
    frameWidth = region->tileWidth = entry->bitmap->width();
    set_width(frameWidth);
    frameHeight = region->tileHeight = entry->bitmap->height();
    set_height(frameHeight);
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    return this;
}

GxSprite::Bitmap GxSprite::get_pixels() { return cachedGraphics ? cachedGraphics->bitmap : nullptr; }

// If the bitmap is already cached under some key, that entry is reused. Otherwise it is registered
// under a fresh unique key and marked to be destroyed once nothing uses it.
GxSprite::Bitmap GxSprite::set_pixels(const Bitmap& Pixels) {
    if (!Pixels) return Pixels;
    if (auto found = GxG::bitmap->getCacheKeyFor(Pixels)) {
        set_cachedGraphics(GxG::bitmap->get(*found));
    } else {
        std::string key = GxG::bitmap->getUniqueKey();
        set_cachedGraphics(GxG::bitmap->add(GraphicSource(Pixels), false, key));
        if (cachedGraphics) cachedGraphics->set_destroyOnNoUse(true);
    }
    // The region is reset to one tile covering the whole bitmap with no spacing. The per-frame
    // bitmaps are then dropped because the pixels behind them changed.
    if (!region) region = std::make_shared<Region>();
    region->startX = region->startY = 0;
    region->width = region->tileWidth = Pixels->width();
    region->height = region->tileHeight = Pixels->height();
    region->spacingX = region->spacingY = 0;
    frameWidth = Pixels->width();
    set_width(frameWidth);
    frameHeight = Pixels->height();
    set_height(frameHeight);
    animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
    resetFrameBitmapDatas();
    return Pixels;
}

void GxSprite::updateFrameData() {
    if (!cachedGraphics || !region) return;
    // Atlas frames are used only when the entry carries atlas data and both tile sizes are zero.
    // Any nonzero tile size means grid slicing.
    if (cachedGraphics->data && region->tileWidth == 0 && region->tileHeight == 0) {
        framesData = cachedGraphics->get_tilesheet()->getTexturePackerFrames(*cachedGraphics->data);
    } else {
        framesData = cachedGraphics->get_tilesheet()->getSpriteSheetFrames(*region);
    }
    frames = framesData ? static_cast<int32_t>(framesData->frames.size()) : 0;
    // The frame index restarts at 0. set_frame then takes the first frame's source size as
    // frameWidth and frameHeight, and the hitbox follows it.
    animation->set_frameIndex(0);
    set_frame(frames > 0 ? framesData->frames[0] : nullptr);
    set_width(frameWidth);
    set_height(frameHeight);
}

Ref<GxFrame> GxSprite::set_frame(const Ref<GxFrame>& Value) {
    frame = Value;
    // A null value still leaves the first frame selected whenever frames exist, so frame is null
    // only when there is no frame data. That fallback doesn't change frameWidth or frameHeight.
    if (Value) {
        frameWidth = toInt32(Value->sourceSize->x);
        frameHeight = toInt32(Value->sourceSize->y);
        _flashRect = platform::Rectangle(0, 0, frameWidth, frameHeight);
        dirty = true;
    } else if (framesData && !framesData->frames.empty()) {
        frame = framesData->frames[0];
        dirty = true;
    }
    return frame;
}

Ref<CachedGraphics> GxSprite::set_cachedGraphics(const Ref<CachedGraphics>& Value) {
    Ref<CachedGraphics> old = cachedGraphics;
    // Counts change only when the entry really changes, so assigning the same entry twice leaves
    // its count as it was. A null value just releases the old entry.
    if (Value && Value != old) Value->set_useCount(Value->useCount() + 1);
    if (old && old != Value) old->set_useCount(old->useCount() - 1);
    cachedGraphics = Value;
    return Value;
}

// ---- size helpers ----

void GxSprite::resetSize() { _flashRect = platform::Rectangle(0, 0, frameWidth, frameHeight); }

void GxSprite::resetFrameSize() {
    if (frame) {
        frameWidth = toInt32(frame->sourceSize->x);
        frameHeight = toInt32(frame->sourceSize->y);
    }
    resetSize();
}

void GxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

// The origin is always reset to the frame centre here, which discards any custom origin.
// _halfWidth and _halfHeight let onScreen detect a centred origin.
void GxSprite::resetHelpers() {
    resetSize();
    Bitmap bmp = get_pixels();
    _flashRect2 = platform::Rectangle(0, 0, bmp ? bmp->width() : 0, bmp ? bmp->height() : 0);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    _halfWidth = frameWidth * 0.5;
    _halfHeight = frameHeight * 0.5;
}

void GxSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

// The offset is half the difference between the frame and the hitbox. For example, a 60-wide frame
// with a 40-wide hitbox gives an offset of 10. AdjustPosition moves the object by the same amount.
void GxSprite::centerOffsets(bool AdjustPosition) {
    offset->set((frameWidth - width) * 0.5, (frameHeight - height) * 0.5);
    if (AdjustPosition) {
        set_x(x + offset->x);
        set_y(y + offset->y);
    }
}

// For example, a 32-wide frame at scale 2 gives a 64-wide hitbox and an x offset of -16, so the
// hitbox covers the scaled image around the centre.
void GxSprite::updateHitbox() {
    double w = frameWidth * scale->x;
    double h = frameHeight * scale->y;
    set_width(w);
    set_height(h);
    offset->set(-((w - frameWidth) * 0.5), -((h - frameHeight) * 0.5));
    centerOrigin();
}

void GxSprite::setGraphicSize(int32_t Width, int32_t Height) {
    // A non-positive side keeps the aspect ratio. For example, Width 64 and Height 0 on a 32x16
    // frame give sx 2; sy starts at 0 and is then replaced by 2.
    if (Width <= 0 && Height <= 0) return;
    double sx = static_cast<double>(Width) / frameWidth;
    double sy = static_cast<double>(Height) / frameHeight;
    scale->set(sx, sy);
    if (Width <= 0) scale->set_x(sy);
    else if (Height <= 0) scale->set_y(sx);
}

Ref<GxSprite> GxSprite::clone(Ref<GxSprite> NewSprite) {
    // With no target given, a new sprite is made. Either way the target shares this sprite's
    // cached graphics and copies its animations.
    if (!NewSprite) NewSprite = make<GxSprite>();
    NewSprite->loadGraphicFromSprite(*this);
    return NewSprite;
}

void GxSprite::destroy() {
    GxObject::destroy();
    // The points go back to their pool through put. set_frame(nullptr) can fall back to frame 0,
    // so frame is cleared directly afterwards. Releasing cachedGraphics lowers the shared use
    // count.
    animation = GxDestroyUtil::destroy(animation);
    offset = GxDestroyUtil::put(offset);
    origin = GxDestroyUtil::put(origin);
    scale = GxDestroyUtil::put(scale);
    if (framePixels) framePixels->dispose();
    framePixels = nullptr;
    colorTransform.reset();
    set_blend(std::nullopt);
    set_frame(nullptr);
    frame = nullptr;
    framesData = nullptr;
    set_cachedGraphics(nullptr);
    region = nullptr;
}

// ---- update and drawing ----

void GxSprite::update() {
    GxObject::update();
    // A controller with nothing to play does nothing: skip the visit.
    if (animation && (animation->_curAnim || animation->_prerotated)) animation->update();
}

bool GxSprite::isSimpleRender() {
    // A baked rotation counts as unrotated, because the angle is already in the frame pixels. Any
    // scale other than exactly 1 forces the general path.
    bool unrotated = (angle == 0 && (!frame || frame->additionalAngle == 0)) || bakedRotationAngle > 0;
    return unrotated && scale->x == 1 && scale->y == 1;
}

double GxSprite::set_angle(double Value) {
    if (Value != angle) _angleChanged = true;
    return GxObject::set_angle(Value);
}

void GxSprite::draw() {
    // A dirty sprite updates its frame first. If the frame is still null after that, nothing is
    // drawn.
    if (alpha == 0 || !scale) return;
    if (dirty) calcFrame();
    if (!frame) return;
    const int32_t hm = _facingHorizontalMult, vm = _facingVerticalMult;
    // When the sprite is flipped, the origin is mirrored inside the frame. For example, origin 8
    // in a 32-wide frame becomes 24 with flipX.
    const double ox = hm == 1 ? origin->x : frameWidth - origin->x;
    const double oy = vm == 1 ? origin->y : frameHeight - origin->y;
    const bool simple = isSimpleRender();
    GxCameraList* cams = get_cameras();
    if (!cams) return;
    // Each camera that is visible, exists and sees the sprite receives one tile.
    for (size_t i = 0; i < cams->size(); ++i) {
        GxCamera* camera = (*cams)[i].get();
        if (!camera || !camera->visible() || !camera->exists()) continue;
        if (!onScreen(*camera)) continue;
        drawTo(*camera, simple, ox, oy);
    }
}

void GxSprite::drawTo(GxCamera& camera, bool simple, double ox, double oy) {
    // The common case, the camera's current batch fits, is taken without the
    // reference counting of the general lookup.
    DrawStackItem* item = camera._currentStackItem.get();
    if (!item || !item->initialized || item->graphics != cachedGraphics || item->colored != isColored ||
        item->blending != _blendInt || item->antialiasing != antialiasing) {
        item = camera.getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing).get();
    }
    // px and py start as the origin's screen position, taking the camera scroll, scroll factor and
    // offset into account.
    double px = x - camera.scroll->x * scrollFactor->x - offset->x + origin->x;
    double py = y - camera.scroll->y * scrollFactor->y - offset->y + origin->y;
    // x1 and y1 run from the frame centre to the origin, in frame space.
    const double x1 = ox - frame->center->x;
    const double y1 = oy - frame->center->y;
    const int32_t hm = _facingHorizontalMult, vm = _facingVerticalMult;
    double a, b, c, d, dx, dy;
    // Without rotation or scale, the matrix only flips, and the centre-to-origin shift is flipped
    // with it.
    if (simple) {
        a = hm;
        b = 0;
        c = 0;
        d = vm;
        dx = hm * x1;
        dy = vm * y1;
    } else {
        // Sine and cosine are cached and recomputed only after set_angle has flagged a change.
        // With baked rotations they are not recomputed.
        if (_angleChanged && bakedRotationAngle <= 0) {
            double r = -(PI / 180 * angle);
            _sinAngle = std::sin(r);
            _cosAngle = std::cos(r);
            _angleChanged = false;
        }
        const double sn = _sinAngle, cs = _cosAngle;
        const double SX = hm * scale->x, SY = vm * scale->y;
        // This is the centre-to-origin shift after scale and rotation. Subtracting it below keeps
        // the origin fixed on screen.
        dx = SX * cs * x1 + SY * sn * y1;
        dy = SY * cs * y1 - SX * sn * x1;
        // A ROTATED frame is stored turned in the sheet, so the matrix columns are swapped to turn
        // it back while drawing.
        if (frame->type == FrameType::ROTATED) {
            a = -SY * sn;
            b = -SY * cs;
            c = SX * cs;
            d = -SX * sn;
        } else {
            a = SX * cs;
            b = -SX * sn;
            c = SY * sn;
            d = SY * cs;
        }
    }
    px -= dx;
    py -= dy;
    // Flooring snaps the tile to whole screen pixels.
    if (pixelPerfectRender) {
        px = std::floor(px);
        py = std::floor(py);
    }
    // The tint comes from the colour channels cached by set_color. The tile's alpha is the
    // camera's alpha times the sprite's.
    item->addTile(px, py, frame->tileID, a, b, c, d, _red, _green, _blue, camera.alpha * alpha);
}

bool GxSprite::isOnScreen(Ref<GxCamera> Camera) {
    // With no camera given, the default camera is used. If there is none, the result is false.
    if (!Camera) Camera = GxG::camera;
    if (!Camera) return false;
    return onScreen(*Camera);
}

bool GxSprite::onScreen(const GxCamera& camera) {
    const GxCamera* Camera = &camera;
    double minX = x - offset->x - scrollFactor->x * Camera->scroll->x;
    double minY = y - offset->y - scrollFactor->y * Camera->scroll->y;
    double maxX, maxY;
    // An unrotated, unscaled sprite is tested with its frame box.
    if ((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1) {
        maxX = minX + frameWidth;
        maxY = minY + frameHeight;
    } else {
        // Otherwise the test uses a square around the origin whose half-side is the farthest
        // scaled extent times sqrt 2. For example, a 32 frame at scale 2 with a centred origin
        // gives 32 * 1.414, about 45.3.
        double rx = origin->x == _halfWidth
                        ? std::fabs(_halfWidth * scale->x)
                        : std::max(std::fabs(scale->x * frameWidth - scale->x * origin->x), std::fabs(scale->x * origin->x));
        double ry = origin->y == _halfHeight ? std::fabs(_halfHeight * scale->y)
                                             : std::max(std::fabs(scale->y * frameHeight - scale->y * origin->y),
                                                        std::fabs(scale->y * origin->y));
        double radius = std::max(rx, ry) * 1.41421356237;
        minX += origin->x;
        maxX = minX + radius;
        minX -= radius;
        minY += origin->y;
        maxY = minY + radius;
        minY -= radius;
    }
    // The box is compared with the camera's view from 0 to its width and height.
    return !(maxX < 0 || minX > Camera->width || maxY < 0 || minY > Camera->height);
}

void GxSprite::calcFrame(bool RunOnCpp) {
    // A sprite that was never given a graphic gets the placeholder at this point.
    if (!cachedGraphics) {
        loadGraphic(GraphicSource(GraphicDefault()));
    }
    if (RunOnCpp) getGxFrameBitmapData();
}

GxSprite::Bitmap GxSprite::getGxFrameBitmapData() {
    // The frame is repainted only while dirty. A plain regular frame paints itself directly; flips
    // and rotated frames copy from the frame's prepared bitmaps.
    if (frame && dirty) {
        if (!flipX && !flipY && frame->type == FrameType::REGULAR) {
            framePixels = frame->paintOnBitmap(framePixels);
        } else {
            Bitmap source;
            if (flipX && flipY) source = frame->getHVReversedBitmap();
            else if (flipX) source = frame->getHReversedBitmap();
            else if (flipY) source = frame->getVReversedBitmap();
            else source = frame->getBitmap();
            // The buffer is replaced when its size differs from the frame size, and the new buffer
            // is sized to the frame's source size.
            if (!framePixels || framePixels->width() != frameWidth || framePixels->height() != frameHeight) {
                if (framePixels) framePixels->dispose();
                framePixels = std::make_shared<platform::BitmapData>(toInt32(frame->sourceSize->x),
                                                                     toInt32(frame->sourceSize->y), true, 0);
            }
            if (source)
                framePixels->copyPixels(*source, platform::Rectangle(0, 0, frameWidth, frameHeight),
                                        platform::Point(0, 0));
        }
        // The tint and alpha are applied over the whole frame after the copy, and the sprite stops
        // being dirty.
        if (useColorTransform && colorTransform && framePixels)
            framePixels->colorTransform(platform::Rectangle(0, 0, frameWidth, frameHeight), *colorTransform);
        dirty = false;
    }
    return framePixels;
}

void GxSprite::resetFrameBitmapDatas() {
    if (cachedGraphics) cachedGraphics->get_tilesheet()->destroyFrameBitmapDatas();
}

Ref<GxPoint> GxSprite::getGraphicMidpoint(Ref<GxPoint> point) {
    if (!point) point = GxPoint::get();
    point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
    return point;
}

// ---- colour, blend, facing ----

double GxSprite::set_alpha(double Alpha) {
    // Alpha is clamped to the range 0 to 1. The transform is rebuilt only when the value actually
    // changes.
    if (Alpha > 1) Alpha = 1;
    else if (Alpha < 0) Alpha = 0;
    if (Alpha != alpha) {
        alpha = Alpha;
        updateColorTransform();
    }
    return alpha;
}

uint32_t GxSprite::set_color(uint32_t Color) {
    // The top byte is dropped. For example, 0xFF8000 gives red 1, green 128/255 and blue 0. Any
    // colour below white marks the sprite as coloured, which selects a coloured draw batch.
    Color &= 0xffffff;
    if (Color == color) return color;
    color = Color;
    updateColorTransform();
    _red = (color >> 16) / 255.0;
    _green = ((color >> 8) & 0xff) / 255.0;
    _blue = (color & 0xff) / 255.0;
    isColored = color < 0xffffff;
    return color;
}

void GxSprite::updateColorTransform() {
    // At full alpha and white, the transform is set back to the identity and kept, instead of
    // being freed.
    if (alpha == 1 && color == 0xffffff) {
        if (colorTransform) {
            colorTransform->redMultiplier = colorTransform->greenMultiplier = colorTransform->blueMultiplier =
                colorTransform->alphaMultiplier = 1;
        }
        useColorTransform = false;
    } else {
        double r = (color >> 16) / 255.0, g = ((color >> 8) & 0xff) / 255.0, b = (color & 0xff) / 255.0;
        if (colorTransform) {
            colorTransform->redMultiplier = r;
            colorTransform->greenMultiplier = g;
            colorTransform->blueMultiplier = b;
            colorTransform->alphaMultiplier = alpha;
        } else {
            colorTransform = std::make_unique<platform::ColorTransform>(r, g, b, alpha);
        }
        useColorTransform = true;
    }
    dirty = true;
}

void GxSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                 double alphaMultiplier, double redOffset, double greenOffset, double blueOffset,
                                 double alphaOffset) {
    // The multipliers are packed into the tint colour; 1.0 maps to 255 for a channel. Offsets
    // don't affect the colour, but they still turn on the transform.
    uint32_t c = (static_cast<uint32_t>(toInt32(redMultiplier * 255)) << 16) |
                 (static_cast<uint32_t>(toInt32(greenMultiplier * 255)) << 8) |
                 static_cast<uint32_t>(toInt32(blueMultiplier * 255));
    set_color(c);
    set_alpha(alphaMultiplier);
    if (!colorTransform) colorTransform = std::make_unique<platform::ColorTransform>();
    *colorTransform = platform::ColorTransform(redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier,
                                               redOffset, greenOffset, blueOffset, alphaOffset);
    useColorTransform = alpha != 1 || color != 0xffffff || redOffset != 0 || greenOffset != 0 || blueOffset != 0 ||
                        alphaOffset != 0;
    dirty = true;
}

int32_t GxSprite::blendFlag(const std::optional<platform::BlendMode>& mode) {
    // Each supported mode gets its own bit. Any other mode gives 0, the same as no blend. draw
    // compares the value with the draw batch's blending.
    if (!mode) return 0;
    switch (*mode) {
        case platform::BlendMode::ADD: return 0x10000;
        case platform::BlendMode::MULTIPLY: return 0x20000;
        case platform::BlendMode::SCREEN: return 0x40000;
        default: return 0;
    }
}

std::optional<platform::BlendMode> GxSprite::set_blend(std::optional<platform::BlendMode> Value) {
    _blendInt = blendFlag(Value);
    blend = Value;
    return Value;
}

// set_facing applies these flips only for a registered direction. facing itself is stored either
// way.
void GxSprite::setFacingFlip(int32_t Direction, bool FlipX, bool FlipY) { _facingFlip[Direction] = {FlipX, FlipY}; }

int32_t GxSprite::set_facing(int32_t Direction) {
    auto it = _facingFlip.find(Direction);
    if (it != _facingFlip.end()) {
        set_flipX(it->second.x);
        set_flipY(it->second.y);
    }
    facing = Direction;
    return Direction;
}

bool GxSprite::set_flipX(bool Value) {
    if (Value != flipX) dirty = true;
    flipX = Value;
    // The multiplier is -1 when flipped. draw uses it to mirror the origin and the matrix.
    _facingHorizontalMult = Value ? -1 : 1;
    return Value;
}

bool GxSprite::set_flipY(bool Value) {
    if (Value != flipY) dirty = true;
    flipY = Value;
    _facingVerticalMult = Value ? -1 : 1;
    return Value;
}

// ---- pixels ----

void GxSprite::stamp(GxSprite& Brush, int32_t X, int32_t Y) {
    // The brush's frame is first rendered on the CPU into its framePixels.
    Brush.calcFrame(true);
    Bitmap picture = Brush.framePixels;
    Bitmap target = get_pixels();
    if (!picture || !target) return;
    // The position is relative to this sprite's region, so stamping lands inside its own frame
    // area of a shared sheet.
    const int32_t sx = region ? region->startX : 0, sy = region ? region->startY : 0;
    if ((Brush.angle == 0 || Brush.bakedRotationAngle > 0) && Brush.scale->x == 1 && Brush.scale->y == 1 &&
        !Brush.blend) {
        _flashPoint = platform::Point(X + sx, Y + sy);
        _flashRect2 = platform::Rectangle(0, 0, picture->width(), picture->height());
        // The fast path copies the pixels with alpha merge, then widens _flashRect2 back to the
        // whole target.
        target->copyPixels(*picture, _flashRect2, _flashPoint, nullptr, nullptr, true);
        _flashRect2 = platform::Rectangle(0, 0, target->width(), target->height());
    } else {
        // The general path draws the brush scaled and rotated about its origin, using its blend
        // mode and smoothing.
        _matrix.identity();
        _matrix.translate(-Brush.origin->x, -Brush.origin->y);
        _matrix.scale(Brush.scale->x, Brush.scale->y);
        if (Brush.angle != 0) _matrix.rotate(Brush.angle * PI / 180);
        _matrix.translate(X + sx + Brush.origin->x, Y + sy + Brush.origin->y);
        target->draw(*picture, &_matrix, nullptr, Brush.blend.value_or(platform::BlendMode::NORMAL), nullptr,
                     Brush.antialiasing);
    }
    // The per-frame bitmaps are dropped because the sheet pixels changed.
    resetFrameBitmapDatas();
}

std::optional<std::vector<Ref<GxPoint>>> GxSprite::replaceColor(uint32_t Color, uint32_t NewColor,
                                                                bool FetchPositions) {
    // The result is an empty optional unless FetchPositions is set.
    std::optional<std::vector<Ref<GxPoint>>> positions;
    if (FetchPositions) positions.emplace();
    Bitmap bmp = get_pixels();
    if (!bmp || !region) return positions;
    // The scan stays inside the bitmap whatever the region says.
    const int32_t endY = std::min(region->height, bmp->height());
    const int32_t endX = std::min(region->width, bmp->width());
    bmp->lock();
    for (int32_t row = std::max(0, region->startY); row < endY; ++row) {
        for (int32_t col = std::max(0, region->startX); col < endX; ++col) {
            if (bmp->getPixel32(col, row) == Color) {
                bmp->setPixel32(col, row, NewColor);
                if (positions) positions->push_back(GxPoint::get(col, row));
                dirty = true;
            }
        }
    }
    bmp->unlock();
    resetFrameBitmapDatas();
    return positions;
}

bool GxSprite::pixelsOverlapPoint(const Ref<GxPoint>& point, int32_t Mask, Ref<GxCamera> Camera) {
    if (!Camera) Camera = GxG::camera;
    if (!Camera) return false;
    // The point is moved into frame-local coordinates. The temporary screen point goes back to its
    // pool, and the input point is released with putWeak.
    Ref<GxPoint> s = getScreenXY(nullptr, Camera);
    const double sx = s->x - offset->x, sy = s->y - offset->y;
    s->put();
    const double fx = point->x - Camera->scroll->x - sx;
    const double fy = point->y - Camera->scroll->y - sy;
    point->putWeak();
    if (fx < 0 || fx > frameWidth || fy < 0 || fy > frameHeight) return false;
    Bitmap bmp = getGxFrameBitmapData();
    if (!bmp) return false;
    // Reads on the far edge fall outside the bitmap and answer transparent.
    const int32_t ix = toInt32(fx), iy = toInt32(fy);
    uint32_t pixel = (ix < bmp->width() && iy < bmp->height()) ? bmp->getPixel32(ix, iy) : 0;
    // The pixel's alpha byte is scaled by the sprite's alpha before it is compared with the mask.
    // For example, mask 255 at alpha 0.5 gives 127.5, which fails.
    return (pixel >> 24) * alpha >= Mask;
}

} // namespace gx
