/*
 * Builds and maintains a camera's two display layers and its draw stack. Sprites ask
 * getDrawStackItem for a batch to append tile records to. Consecutive requests with the same
 * graphic and flags share one batch. render hands each filled batch to the platform, and
 * clearDrawStack returns every batch but the head to a free list shared by all cameras. The set_
 * functions keep the clip rectangle, centring offsets, scale, rotation and tint of both layers in
 * step with the fields. destroy releases the layers, batches and pooled points, after which update
 * does nothing.
 */
#include "gx/GxCamera.h"

#include <algorithm>

#include "gx/GxG.h"
#include "gx/system/frontEnds/CameraFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/TileSheetExt.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/display/Tilesheet.h"

namespace gx {

// A width or height of 0 or less takes the game's size, and a zoom of 0 takes defaultZoom.
// _flashOffset and flashSprite must exist before set_zoom, because setScale writes to both.
// set_width and set_height run before canvas exists, so the canvas centring is done by hand here.
// Example: 640x480 at zoom 2 puts canvas at (-320, -240) and the offset at (640, 480), so the
// view's centre is flashSprite's origin.
GxCamera::GxCamera(int32_t X, int32_t Y, int32_t Width, int32_t Height, double Zoom) {
    _scrollTarget = GxPoint::get();
    x = X;
    y = Y;
    GxCamera::set_width(Width <= 0 ? GxG::width : Width);
    GxCamera::set_height(Height <= 0 ? GxG::height : Height);
    scroll = GxPoint::get();
    followLead = GxPoint::get();
    _point = GxPoint::get();
    _flashOffset = GxPoint::get();
    canvas = std::make_shared<platform::Sprite>();
    canvas->x = -width / 2.0;
    canvas->y = -height / 2.0;
    flashSprite = std::make_shared<platform::Sprite>();
    GxCamera::set_zoom(Zoom);
    _flashOffset->set(width * 0.5 * zoom, height * 0.5 * zoom);
    flashSprite->x = x + _flashOffset->x;
    flashSprite->y = y + _flashOffset->y;
    flashSprite->addChild(canvas);
    _flashRect = platform::Rectangle(0, 0, width, height);
    _flashPoint = platform::Point(0, 0);
    _fxShakeOffset = GxPoint::get();
    canvas->scrollRect = platform::Rectangle(0, 0, width, height);
    _headOfDrawStack = std::make_shared<DrawStackItem>();
    _currentStackItem = _headOfDrawStack;
    // The background colour comes from the camera front end when it exists, otherwise opaque
    // black.
    bgColor = GxG::cameras ? GxG::cameras->get_bgColor() : 0xFF000000u;
}

// Three cases. After a clear, the head is uninitialised and is reused. A request matching the
// current batch's graphic, tint, blending and smoothing extends that batch. Otherwise a batch is
// taken from the shared free list, or allocated, and linked after the current one. Only
// consecutive requests merge: drawing with A, A, B, A gives three batches, A, B, A.
Ref<DrawStackItem> GxCamera::getDrawStackItem(const Ref<CachedGraphics>& graphic, bool colored, int32_t blending,
                                              bool smooth) {
    Ref<DrawStackItem> item;
    if (!_currentStackItem->initialized) {
        item = _headOfDrawStack;
        item->graphics = graphic;
        item->antialiasing = smooth;
        item->colored = colored;
        item->blending = blending;
    } else if (_currentStackItem->graphics == graphic && _currentStackItem->colored == colored &&
               _currentStackItem->blending == blending && _currentStackItem->antialiasing == smooth) {
        item = _currentStackItem;
    } else {
        if (_storageHead) {
            item = _storageHead;
            _storageHead = item->next;
            item->next = nullptr;
        } else {
            item = std::make_shared<DrawStackItem>();
        }
        item->graphics = graphic;
        item->antialiasing = smooth;
        item->colored = colored;
        item->blending = blending;
        _currentStackItem->next = item;
        _currentStackItem = item;
    }
    item->initialized = true;
    return item;
}

// The head stays owned by this camera and is only reset. Every later batch is reset and pushed
// onto the shared free list for any camera to reuse.
void GxCamera::clearDrawStack() {
    if (!_headOfDrawStack) return;
    Ref<DrawStackItem> item = _headOfDrawStack->next;
    while (item) {
        Ref<DrawStackItem> following = item->next;
        item->reset();
        item->next = _storageHead;
        _storageHead = item;
        item = following;
    }
    _headOfDrawStack->reset();
    _headOfDrawStack->next = nullptr;
    _currentStackItem = _headOfDrawStack;
}

// Batches with no records or no graphic are skipped. The record count passed is capped at
// drawData's size. Smoothing applies if either the camera or the batch asks for it.
void GxCamera::render() {
    if (!canvas) return;
    for (Ref<DrawStackItem> item = _headOfDrawStack; item; item = item->next) {
        if (item->position <= 0 || !item->graphics) continue;
        int flags = platform::TileRecord::flags(item->colored);
        flags |= item->blending;
        bool smooth = antialiasing || item->antialiasing;
        Ref<TileSheetData> data = item->graphics->get_tilesheet();
        if (data && data->tileSheet)
            data->tileSheet->drawTiles(*canvas->graphics, item->drawData.data(),
                                       std::min(static_cast<size_t>(item->position), item->drawData.size()), smooth,
                                       flags);
        TileSheetExt::_DRAWCALLS += 1;
    }
}

// Only the low 24 bits of the colour are used, and FxAlpha sets the opacity.
void GxCamera::fill(uint32_t Color, bool BlendAlpha, double FxAlpha, platform::CanvasGraphics* graphics) {
    if (FxAlpha == 0) return;
    platform::CanvasGraphics* target = graphics ? graphics : (canvas ? canvas->graphics.get() : nullptr);
    if (!target) return;
    target->beginFill(Color & 0xFFFFFF, FxAlpha);
    target->drawRect(0, 0, width, height);
    target->endFill();
}

// Bounds values are copied into this camera's own rectangle, not shared. The deadzone is copied
// only when the source has a target. Returns this camera.
Ref<GxCamera> GxCamera::copyFrom(const Ref<GxCamera>& camera) {
    if (!camera->bounds) {
        bounds = nullptr;
    } else {
        if (!bounds) bounds = GxRect::get();
        bounds->set(camera->bounds->x, camera->bounds->y, camera->bounds->width, camera->bounds->height);
    }
    target = camera->target;
    if (target) {
        if (!camera->deadzone) {
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = GxRect::get();
            deadzone->set(camera->deadzone->x, camera->deadzone->y, camera->deadzone->width,
                          camera->deadzone->height);
        }
    }
    return std::static_pointer_cast<GxCamera>(shared_from_this());
}

void GxCamera::setSize(int32_t Width, int32_t Height) {
    set_width(Width);
    set_height(Height);
}

void GxCamera::setPosition(double X, double Y) {
    x = X;
    y = Y;
}

// The offset is half the view size times the scale, which keeps the rotation and scale centred on
// the view.
void GxCamera::setScale(double X, double Y) {
    if (flashSprite) {
        flashSprite->scaleX = X;
        flashSprite->scaleY = Y;
    }
    if (_flashOffset) _flashOffset->set(width * 0.5 * X, height * 0.5 * Y);
}

Ref<GxPoint> GxCamera::getScale() {
    if (flashSprite) _point->set(flashSprite->scaleX, flashSprite->scaleY);
    return _point;
}

// A value of 0 or less changes nothing but is still returned. Otherwise the clip width, the
// horizontal offset and the canvas centring follow the new width.
int32_t GxCamera::set_width(int32_t Value) {
    if (Value > 0) {
        width = Value;
        if (canvas) {
            platform::Rectangle rect = canvas->scrollRect.value_or(platform::Rectangle());
            rect.width = Value;
            canvas->scrollRect = rect;
            _flashOffset->x = width * 0.5 * zoom;
            canvas->x = -width * 0.5;
        }
    }
    return Value;
}

int32_t GxCamera::set_height(int32_t Value) {
    if (Value > 0) {
        height = Value;
        if (canvas) {
            platform::Rectangle rect = canvas->scrollRect.value_or(platform::Rectangle());
            rect.height = Value;
            canvas->scrollRect = rect;
            _flashOffset->y = height * 0.5 * zoom;
            canvas->y = -height * 0.5;
        }
    }
    return Value;
}

// A zoom of 0 takes defaultZoom. The result scales both axes equally.
double GxCamera::set_zoom(double Zoom) {
    zoom = Zoom == 0 ? defaultZoom : Zoom;
    setScale(zoom, zoom);
    return zoom;
}

double GxCamera::set_alpha(double Alpha) {
    alpha = std::clamp(Alpha, 0.0, 1.0);
    if (canvas) canvas->alpha = Alpha;
    return Alpha;
}

double GxCamera::set_angle(double Angle) {
    angle = Angle;
    if (flashSprite) flashSprite->rotation = Angle;
    return Angle;
}

// The alpha byte is dropped. Each channel becomes a multiplier in [0, 1]; for example, 0xFF8000
// gives red 1, green 128/255 ≈ 0.502 and blue 0.
uint32_t GxCamera::set_color(uint32_t Color) {
    color = Color & 0xFFFFFF;
    if (canvas) {
        canvas->colorTransform.redMultiplier = ((color >> 16) & 0xFF) / 255.0;
        canvas->colorTransform.greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
        canvas->colorTransform.blueMultiplier = (color & 0xFF) / 255.0;
    }
    return Color;
}

bool GxCamera::set_antialiasing(bool Value) {
    antialiasing = Value;
    return Value;
}

// The canvas is unlinked and emptied before it is released. The batches are returned to the free
// list before the head is disposed. Pooled points and rects are handed back with put(). Nulling
// scroll makes later update calls return at once.
void GxCamera::destroy() {
    if (canvas) {
        if (flashSprite) flashSprite->removeChild(canvas);
        while (canvas->numChildren() > 0) canvas->removeChildAt(0);
        canvas = nullptr;
    }
    if (_headOfDrawStack) {
        clearDrawStack();
        _headOfDrawStack->dispose();
    }
    _headOfDrawStack = nullptr;
    _currentStackItem = nullptr;
    if (scroll) scroll->put();
    scroll = nullptr;
    if (deadzone) deadzone->put();
    deadzone = nullptr;
    if (bounds) bounds->put();
    bounds = nullptr;
    target = nullptr;
    flashSprite = nullptr;
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    _fxShakeOffset = nullptr;
    GxBasic::destroy();
}

} // namespace gx
