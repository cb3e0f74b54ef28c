/*
 * Turns one area of a sheet bitmap into its own bitmap of the full source size, and keeps mirrored
 * copies. paintOnBitmap copies the area from the owning sheet's bitmap to offset inside a
 * sourceSize bitmap, reusing a passed bitmap only when its size matches. getBitmap caches that
 * result, and the three mirrored getters draw the cached upright bitmap through a flip matrix into
 * their own slots. GxRotatedFrame's paintOnBitmap instead turns the stored area upright. destroy
 * hands the points back with put and disposes every cached bitmap, after which the frame paints
 * empty pictures.
 */
#include "gx/system/layer/frames/GxFrame.h"

#include <algorithm>
#include <cmath>

#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/frames/GxRotatedFrame.h"
#include "gx/util/GxNumber.h"
#include <numbers>

namespace gx {

using platform::BitmapData;

GxFrame::GxFrame(const Ref<TileSheetData>& owner)
    : sourceSize(GxPoint::get()), offset(GxPoint::get()), center(GxPoint::get()), _tileSheet(owner) {}

std::shared_ptr<BitmapData> GxFrame::sheetBitmap() const {
    auto owner = _tileSheet.lock();
    return owner ? owner->bitmap : nullptr;
}

int32_t GxFrame::sourceWidth() const { return sourceSize ? toInt32(sourceSize->x) : 0; }
int32_t GxFrame::sourceHeight() const { return sourceSize ? toInt32(sourceSize->y) : 0; }

std::shared_ptr<BitmapData> GxFrame::paintOnBitmap(std::shared_ptr<BitmapData> bmd) {
    std::shared_ptr<BitmapData> result;
    if (bmd) {
        // A bitmap of exactly the source size is reused. It is cleared only when the frame area is
        // smaller in some direction; otherwise the copy is taken to cover it. Any other bitmap is
        // disposed, and a fresh transparent one is made below.
        if (sourceSize && bmd->width() == sourceSize->x && bmd->height() == sourceSize->y) {
            result = bmd;
            if (frame && (bmd->width() > frame->width || bmd->height() > frame->height))
                result->fillRect(platform::Rectangle(0, 0, bmd->width(), bmd->height()), 0);
        } else {
            bmd->dispose();
        }
    }
    // A destroyed frame has no sourceSize and so gets size 0. Negative sizes are clamped to 0
    // before the bitmap is made.
    if (!result) result = std::make_shared<BitmapData>(std::max(0, sourceWidth()), std::max(0, sourceHeight()), true, 0);
    auto sheet = sheetBitmap();
    if (sheet && frame) {
        // The trimmed area goes back where it lay in the whole picture: for example, offset (3,5)
        // puts the frame's top-left at pixel (3,5).
        platform::Point at(offset ? offset->x : 0, offset ? offset->y : 0);
        result->copyPixels(*sheet, *frame, at);
    }
    return result;
}

std::shared_ptr<BitmapData> GxFrame::getBitmap() {
    if (!_bitmapData) _bitmapData = paintOnBitmap();
    return _bitmapData;
}

// Each mirror is built once from the upright bitmap. The scale flips about the origin, and the
// translate moves the result back into view. For example, with width 10 and sx -1, x=0 maps to 10
// and x=10 maps to 0.
std::shared_ptr<BitmapData> GxFrame::mirrored(std::shared_ptr<BitmapData>& slot, double sx, double sy) {
    if (slot) return slot;
    auto upright = getBitmap();
    int32_t w = std::max(0, sourceWidth()), h = std::max(0, sourceHeight());
    platform::Matrix m;
    m.scale(sx, sy);
    m.translate(sx < 0 ? w : 0, sy < 0 ? h : 0);
    slot = std::make_shared<BitmapData>(w, h, true, 0);
    if (upright) slot->draw(*upright, &m);
    return slot;
}

std::shared_ptr<BitmapData> GxFrame::getHReversedBitmap() { return mirrored(_hReversedBitmapData, -1, 1); }
std::shared_ptr<BitmapData> GxFrame::getVReversedBitmap() { return mirrored(_vReversedBitmapData, 1, -1); }
std::shared_ptr<BitmapData> GxFrame::getHVReversedBitmap() { return mirrored(_hvReversedBitmapData, -1, -1); }

void GxFrame::destroyBitmapDatas() {
    // The upright bitmap and all three mirrors are disposed and emptied, so the next getter call
    // paints them again.
    for (auto* slot : {&_bitmapData, &_hReversedBitmapData, &_vReversedBitmapData, &_hvReversedBitmapData}) {
        if (*slot) (*slot)->dispose();
        slot->reset();
    }
}

void GxFrame::destroy() {
    name.clear();
    frame = nullptr;
    _tileSheet.reset();
    // Each point is returned with put before its pointer is dropped. Because frame and the sheet
    // link are also cleared, later paints give a blank picture of size 0.
    for (auto* p : {&sourceSize, &offset, &center}) {
        if (*p) (*p)->put();
        p->reset();
    }
    destroyBitmapDatas();
}

std::shared_ptr<BitmapData> GxRotatedFrame::paintOnBitmap(std::shared_ptr<BitmapData> bmd) {
    // A bitmap of another size is released; one of the right size is left
    // alone (drawing would blend with its old content).
    if (bmd && (!sourceSize || bmd->width() != sourceSize->x || bmd->height() != sourceSize->y)) bmd->dispose();
    // The area is copied to a temp bitmap, moved so its centre is at the origin, turned by -90
    // degrees, then moved so the turned area starts at the offset. For a stored 20x10 area: the
    // centre (10,5) goes to the origin, the rotation maps (x,y) to (y,-x) giving a 10-wide,
    // 20-tall area, and the translate by (5+ox, 10+oy) places it.
    int32_t fw = frame ? toInt32(frame->width) : 0, fh = frame ? toInt32(frame->height) : 0;
    auto temp = std::make_shared<BitmapData>(std::max(0, fw), std::max(0, fh), true, 0);
    auto sheet = sheetBitmap();
    if (sheet && frame) temp->copyPixels(*sheet, *frame, platform::Point(0, 0));
    platform::Matrix m;
    double rw = frame ? frame->width : 0, rh = frame ? frame->height : 0;
    m.translate(-0.5 * rw, -0.5 * rh);
    m.rotate(std::numbers::pi / 180 * -90);
    // cos(-90 degrees) is not exactly 0 in doubles; snap so pixels land whole.
    for (double* v : {&m.a, &m.b, &m.c, &m.d, &m.tx, &m.ty})
        if (std::fabs(*v - std::round(*v)) < 1e-9) *v = std::round(*v);
    m.translate(0.5 * rh + (offset ? offset->x : 0), 0.5 * rw + (offset ? offset->y : 0));
    auto result = std::make_shared<BitmapData>(std::max(0, sourceWidth()), std::max(0, sourceHeight()), true, 0);
    result->draw(*temp, &m);
    // Only the result is kept; getBitmap is what caches it.
    temp->dispose();
    return result;
}

} // namespace gx
