/*
 * Drawing and placement helpers for sprites. Every shape is built on one shared vector Graphics:
 * beginDraw clears it and sets the styles, a shape call adds the path, and endDraw closes the fill
 * and draws the result onto the sprite's pixels through updateSpriteGraphic. Because that Graphics
 * is static, each draw call must finish before the next one begins. Other helpers mask pixels,
 * keep sprites on screen, lay objects out, and hand fades and flicker to the tween and flicker
 * classes.
 */
#include "gx/util/GxSpriteUtil.h"

#include <algorithm>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/effects/GxFlicker.h"
#include "gx/tweens/misc/ColorTween.h"
#include "gx/util/GxPoint.h"
#include "platform/assets/BitmapAssets.h"

namespace gx {

std::shared_ptr<platform::Shape> GxSpriteUtil::flashGfxSprite = std::make_shared<platform::Shape>();
// Takes the address of the Graphics inside flashGfxSprite, so it relies on the line above being
// set up first, which declaration order within this file ensures.
platform::Graphics* GxSpriteUtil::flashGfx = &GxSpriteUtil::flashGfxSprite->graphics();

namespace {

// The top byte of an ARGB value as a fraction from 0 to 1: 0x80FF0000 gives 128/255, about 0.5.
double alphaOf(uint32_t c) { return double((c >> 24) & 0xFF) / 255; }

// A string is looked up as an asset id and a factory is called. A bitmap is cloned only when
// copyBitmap is set. An empty factory or a null bitmap gives null.
std::shared_ptr<platform::BitmapData> resolve(const GxSpriteUtil::Source& s, bool copyBitmap) {
    if (auto id = std::get_if<std::string>(&s)) return platform::BitmapAssets::getBitmapData(*id, false);
    if (auto make = std::get_if<std::function<std::shared_ptr<platform::BitmapData>()>>(&s))
        return *make ? (*make)() : nullptr;
    if (auto bmp = std::get_if<std::shared_ptr<platform::BitmapData>>(&s))
        return *bmp ? (copyBitmap ? (*bmp)->clone() : *bmp) : nullptr;
    return nullptr;
}

} // namespace

// A null style makes no lineStyle call. A missing colour means opaque black; the low 24 bits go in
// as the colour and the top byte as the alpha.
void GxSpriteUtil::setLineStyle(GxLineStyle* ls) {
    if (!ls) return;
    uint32_t colour = 0;
    double alpha = 1;
    if (ls->color) {
        colour = *ls->color & 0xFFFFFF;
        alpha = alphaOf(*ls->color);
    }
    // The defaults are written back into the caller's style, so after one call its pixelHinting
    // and miterLimit are set.
    if (!ls->pixelHinting) ls->pixelHinting = false;
    if (!ls->miterLimit) ls->miterLimit = 3;
    flashGfx->lineStyle(ls->thickness.value_or(std::numeric_limits<double>::quiet_NaN()), colour, alpha,
                        *ls->pixelHinting, ls->scaleMode.value_or(platform::LineScaleMode::NORMAL),
                        ls->capsStyle.value_or(platform::CapsStyle::ROUND),
                        ls->jointStyle.value_or(platform::JointStyle::ROUND), *ls->miterLimit);
}

// The fill style wins only when hasFill is true: its colour is used, or a fully transparent fill
// when it has none. Otherwise the Color argument is used, so 0xFF00FF00 fills green at alpha 1.
void GxSpriteUtil::fillChoice(uint32_t color, GxFillStyle* fs) {
    if (fs && fs->hasFill.value_or(false)) {
        if (fs->color) flashGfx->beginFill(*fs->color & 0xFFFFFF, alphaOf(*fs->color));
        else flashGfx->beginFill(0, 0);
    } else {
        flashGfx->beginFill(color & 0xFFFFFF, alphaOf(color));
    }
}

// Clearing first drops the previous call's path from the shared Graphics before the new styles are
// set.
void GxSpriteUtil::beginDraw(uint32_t FillColor, GxLineStyle* lineStyle, GxFillStyle* fillStyle) {
    flashGfx->clear();
    setLineStyle(lineStyle);
    fillChoice(FillColor, fillStyle);
}

Ref<GxSprite> GxSpriteUtil::endDraw(const Ref<GxSprite>& sprite, GxDrawStyle* drawStyle) {
    flashGfx->endFill();
    updateSpriteGraphic(sprite, drawStyle);
    return sprite;
}

// With no draw style a local default is used. A style that is passed in gets smoothing false
// written into it when smoothing is unset.
Ref<GxSprite> GxSpriteUtil::updateSpriteGraphic(const Ref<GxSprite>& sprite, GxDrawStyle* drawStyle) {
    GxDrawStyle local;
    GxDrawStyle* ds = drawStyle ? drawStyle : &local;
    if (!ds->smoothing) ds->smoothing = false;
    if (!sprite) return sprite;
    auto pixels = sprite->get_pixels();
    if (pixels) {
        pixels->draw(*flashGfxSprite, ds->matrix ? &*ds->matrix : nullptr,
                     ds->colorTransform ? &*ds->colorTransform : nullptr,
                     ds->blendMode.value_or(platform::BlendMode::NORMAL), ds->clipRect ? &*ds->clipRect : nullptr,
                     *ds->smoothing);
    }
    // Reached even when the sprite has no pixels, so the frame caches are reset either way.
    sprite->dirty = true;
    sprite->resetFrameBitmapDatas();
    return sprite;
}

Ref<GxSprite> GxSpriteUtil::drawLine(const Ref<GxSprite>& sprite, double StartX, double StartY, double EndX,
                                     double EndY, GxLineStyle* lineStyle, GxDrawStyle* drawStyle) {
    flashGfx->clear();
    setLineStyle(lineStyle);
    // A zero-alpha fill, so only the stroke shows.
    flashGfx->beginFill(0, 0);
    flashGfx->moveTo(StartX, StartY);
    flashGfx->lineTo(EndX, EndY);
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawLines(const Ref<GxSprite>& sprite, const std::vector<std::array<double, 4>>& lines,
                                      GxLineStyle* lineStyle, GxDrawStyle* drawStyle) {
    flashGfx->clear();
    flashGfx->beginFill(0, 0);
    for (const auto& l : lines) {
        // A style of its own per line: each is stroked apart, as by drawLine.
        setLineStyle(lineStyle);
        flashGfx->moveTo(l[0], l[1]);
        flashGfx->lineTo(l[2], l[3]);
    }
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawRect(const Ref<GxSprite>& sprite, double X, double Y, double Width, double Height,
                                     uint32_t Color, GxLineStyle* lineStyle, GxFillStyle* fillStyle,
                                     GxDrawStyle* drawStyle) {
    beginDraw(Color, lineStyle, fillStyle);
    flashGfx->drawRect(X, Y, Width, Height);
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawRoundRect(const Ref<GxSprite>& sprite, double X, double Y, double Width,
                                          double Height, double EllipseWidth, double EllipseHeight, uint32_t Color,
                                          GxLineStyle* lineStyle, GxFillStyle* fillStyle, GxDrawStyle* drawStyle) {
    beginDraw(Color, lineStyle, fillStyle);
    flashGfx->drawRoundRect(X, Y, Width, Height, EllipseWidth, EllipseHeight);
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawCircle(const Ref<GxSprite>& sprite, double X, double Y, double Radius,
                                       uint32_t Color, GxLineStyle* lineStyle, GxFillStyle* fillStyle,
                                       GxDrawStyle* drawStyle) {
    // -1 in X or Y means the sprite's graphic midpoint on that axis; the borrowed point goes back
    // to its pool afterwards.
    if (X == -1 || Y == -1) {
        Ref<GxPoint> mid = sprite->getGraphicMidpoint();
        if (X == -1) X = mid->x;
        if (Y == -1) Y = mid->y;
        mid->put();
    }
    // A radius below 1 means half the smaller frame side, so a 40 by 30 frame gives 15.
    if (Radius < 1) Radius = std::min(sprite->frameWidth, sprite->frameHeight) * 0.5;
    beginDraw(Color, lineStyle, fillStyle);
    flashGfx->drawCircle(X, Y, Radius);
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawEllipse(const Ref<GxSprite>& sprite, double X, double Y, double Width, double Height,
                                        uint32_t Color, GxLineStyle* lineStyle, GxFillStyle* fillStyle,
                                        GxDrawStyle* drawStyle) {
    beginDraw(Color, lineStyle, fillStyle);
    flashGfx->drawEllipse(X, Y, Width, Height);
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawTriangle(const Ref<GxSprite>& sprite, double X, double Y, double Height,
                                         uint32_t Color, GxLineStyle* lineStyle, GxFillStyle* fillStyle,
                                         GxDrawStyle* drawStyle) {
    beginDraw(Color, lineStyle, fillStyle);
    // The width equals Height: with X 0, Y 0 and Height 20 the path runs (10,0), (20,20), (0,20)
    // and back to (10,0).
    flashGfx->moveTo(X + Height * 0.5, Y);
    flashGfx->lineTo(X + Height, Y + Height);
    flashGfx->lineTo(X, Y + Height);
    flashGfx->lineTo(X + Height * 0.5, Y);
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::drawPolygon(const Ref<GxSprite>& sprite, std::vector<Ref<GxPoint>>& Vertices,
                                        uint32_t Color, GxLineStyle* lineStyle, GxFillStyle* fillStyle,
                                        GxDrawStyle* drawStyle) {
    beginDraw(Color, lineStyle, fillStyle);
    // An empty list draws nothing.
    if (!Vertices.empty()) {
        // The first vertex is removed from the caller's list, which is passed by reference, so the
        // list is one shorter after the call. The path ends at the last vertex, with no line back
        // to the first.
        Ref<GxPoint> first = Vertices.front();
        Vertices.erase(Vertices.begin());
        flashGfx->moveTo(first->x, first->y);
        for (const auto& p : Vertices) flashGfx->lineTo(p->x, p->y);
    }
    return endDraw(sprite, drawStyle);
}

Ref<GxSprite> GxSpriteUtil::fill(const Ref<GxSprite>& sprite, uint32_t FillColor) {
    auto pixels = sprite->get_pixels();
    if (pixels) pixels->fillRect(pixels->rect(), FillColor);
    // dirty is set only when the filled pixels are a different object from framePixels.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    sprite->resetFrameBitmapDatas();
    return sprite;
}

Ref<GxSprite> GxSpriteUtil::alphaMask(const Ref<GxSprite>& output, const Source& source, const Source& mask) {
    // The source is cloned so that copyChannel leaves the original bitmap alone; the mask is only
    // read, so it is used as it is. If either one resolves to null, output is left unchanged and
    // null is returned.
    auto src = resolve(source, true);
    if (!src) return nullptr;
    auto m = resolve(mask, false);
    if (!m) return nullptr;
    // Copies one channel of the mask into the same channel of the copy, over the whole source
    // rectangle, starting at the origin.
    src->copyChannel(*m, platform::Rectangle(0, 0, src->width(), src->height()), platform::Point(0, 0), 8, 8);
    output->set_pixels(src);
    return output;
}

Ref<GxSprite> GxSpriteUtil::alphaMaskGxSprite(const Ref<GxSprite>& sprite, const Ref<GxSprite>& mask,
                                              const Ref<GxSprite>& output) {
    // Recalculating the frame first makes get_pixels return the current frame before it is cloned.
    sprite->calcFrame(true);
    auto copy = sprite->get_pixels()->clone();
    copy->copyChannel(*mask->get_pixels(), platform::Rectangle(0, 0, sprite->width, sprite->height),
                      platform::Point(0, 0), 8, 8);
    output->set_pixels(copy);
    return output;
}

Ref<GxSprite> GxSpriteUtil::screenWrap(const Ref<GxSprite>& sprite, bool Left, bool Right, bool Top, bool Bottom) {
    // Wraps only once the sprite is fully past an edge. With a screen 800 wide and a frame 32
    // wide, x -32 gives -32 + 32 = 0, so x becomes 800. The else allows one horizontal wrap per
    // call.
    if (Left && sprite->x + sprite->frameWidth <= 0) sprite->set_x(GxG::width);
    else if (Right && sprite->x >= GxG::width) sprite->set_x(0);
    if (Top && sprite->y + sprite->frameHeight <= 0) sprite->set_y(GxG::height);
    else if (Bottom && sprite->y >= GxG::height) sprite->set_y(0);
    return sprite;
}

Ref<GxSprite> GxSpriteUtil::bound(const Ref<GxSprite>& sprite, double MinX, double MaxX, double MinY, double MaxY) {
    // Zero or less means the screen size. The frame size is then taken off so the whole sprite
    // stays inside: a width of 640 and a frame of 32 clamp x to 0..608. If MinX is above that
    // bound, the upper bound wins.
    if (MaxX <= 0) MaxX = GxG::width;
    if (MaxY <= 0) MaxY = GxG::height;
    MaxX -= sprite->frameWidth;
    MaxY -= sprite->frameHeight;
    sprite->set_x(std::min(MaxX, std::max(MinX, sprite->x)));
    sprite->set_y(std::min(MaxY, std::max(MinY, sprite->y)));
    return sprite;
}

void GxSpriteUtil::space(const std::vector<Ref<GxObject>>& objects, int StartX, int StartY, int HorizontalSpacing,
                         int VerticalSpacing, bool) {
    size_t n = objects.size();
    // Null entries are skipped but keep their slot, so each later object still sits at its index
    // times the spacing: StartX 10 with spacing 20 gives 10, 30, 50.
    for (size_t i = 0; i < n; ++i) {
        const Ref<GxObject>& o = objects[i];
        if (!o) continue;
        int32_t ii = static_cast<int32_t>(i);
        // The sum is done in unsigned 32-bit arithmetic, which wraps instead of overflowing, and
        // is then cast back.
        o->set_x(static_cast<int32_t>(static_cast<uint32_t>(StartX) + static_cast<uint32_t>(ii) * static_cast<uint32_t>(HorizontalSpacing)));
        o->set_y(static_cast<int32_t>(static_cast<uint32_t>(StartY) + static_cast<uint32_t>(ii) * static_cast<uint32_t>(VerticalSpacing)));
    }
}

Ref<GxObject> GxSpriteUtil::screenCenter(const Ref<GxObject>& object, bool Horizontally, bool Vertically) {
    // Uses the object's width and height, not its frame size.
    if (Horizontally) object->set_x(GxG::width * 0.5 - object->width * 0.5);
    if (Vertically) object->set_y(GxG::height * 0.5 - object->height * 0.5);
    return object;
}

Ref<GxObject> GxSpriteUtil::flicker(const Ref<GxObject>& object, double Duration, double Interval, bool EndVisibility,
                                    bool ForceRestart, std::function<void(const Ref<GxFlicker>&)> CompletionCallback,
                                    std::function<void(const Ref<GxFlicker>&)> ProgressCallback) {
    GxFlicker::flicker(object, Duration, Interval, EndVisibility, ForceRestart, std::move(CompletionCallback),
                       std::move(ProgressCallback));
    return object;
}

bool GxSpriteUtil::isFlickering(const Ref<GxObject>& object) { return GxFlicker::isFlickering(object); }

void GxSpriteUtil::stopFlickering(const Ref<GxObject>& object) { GxFlicker::stopFlickering(object); }

Ref<GxSprite> GxSpriteUtil::fadeIn(const Ref<GxSprite>& sprite, double Duration, bool ResetAlpha,
                                   std::function<void(const Ref<GxTween>&)> OnComplete) {
    if (!sprite) return sprite;
    // Setting alpha to 0 first makes the tween start from invisible; otherwise it starts from the
    // current alpha. The colour stays the same while alpha goes to 1.
    if (ResetAlpha) sprite->set_alpha(0);
    TweenOptions options;
    options.complete = std::move(OnComplete);
    GxTween::color(sprite, Duration, sprite->color, sprite->color, sprite->alpha, 1, options);
    return sprite;
}

Ref<GxSprite> GxSpriteUtil::fadeOut(const Ref<GxSprite>& sprite, double Duration, bool FadeToBlack,
                                    std::function<void(const Ref<GxTween>&)> OnComplete) {
    if (!sprite) return sprite;
    TweenOptions options;
    options.complete = std::move(OnComplete);
    // With FadeToBlack the colour tweens to opaque black as alpha goes to 0; otherwise the colour
    // is kept.
    GxTween::color(sprite, Duration, sprite->color, FadeToBlack ? 0xFF000000u : sprite->get_color(), sprite->alpha, 0,
                   options);
    return sprite;
}

} // namespace gx
