/*
 * Holds one cache entry's bitmap, its use count and its tile-sheet data, and lets the bitmap's
 * bits be dropped and reloaded. A use count falling to zero, or destroyOnNoUse switched on at
 * zero, removes the entry from GxG::bitmap unless persist is set. dump frees the bits only when
 * the asset can be fetched again. undump fetches a fresh bitmap and hands it to the tile sheet.
 */
#include "gx/util/loaders/CachedGraphics.h"

#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/util/GxNumber.h"
#include "gx/util/loaders/TextureRegion.h"

namespace gx {

CachedGraphics::CachedGraphics(const std::string& Key, std::shared_ptr<platform::BitmapData> Bitmap, bool Persist)
    : key(Key), bitmap(std::move(Bitmap)), persist(Persist) {}

int32_t CachedGraphics::set_useCount(int32_t count) {
    if (count <= 0 && _destroyOnNoUse && !persist && key && GxG::bitmap) {
        // The cache may hold the last reference, and keep holds this object alive to the end of
        // the function so _useCount can still be written.
        Ref<CachedGraphics> keep = shared_from_this();  // survive the removal
        GxG::bitmap->remove(*key);
    }
    _useCount = count;
    return count;
}

bool CachedGraphics::set_destroyOnNoUse(bool value) {
    if (value && _useCount == 0 && key && !persist && GxG::bitmap) {
        Ref<CachedGraphics> keep = shared_from_this();
        GxG::bitmap->remove(*key);
    }
    _destroyOnNoUse = value;
    return value;
}

void CachedGraphics::dump() {
    // Without assetsClass or assetsKey the bits could not be fetched again, so nothing is dumped.
    if (!get_canBeDumped()) return;
    if (bitmap) bitmap->dumpBits();
    isDumped = true;
}

std::shared_ptr<platform::BitmapData> CachedGraphics::getBitmapFromSystem() {
    // assetsClass is used before assetsKey when both are set.
    if (assetsClass && assetsClass->create) return assetsClass->create(0, 0);
    if (assetsKey) return platform::BitmapAssets::getBitmapData(*assetsKey, false);
    return nullptr;
}

void CachedGraphics::undump() {
    if (!isDumped) return;
    auto fresh = getBitmapFromSystem();
    // When no fresh bitmap is found the old one stays, but isDumped is still cleared.
    if (fresh) {
        bitmap = fresh;
        if (_tilesheet) _tilesheet->onContext(bitmap);
    }
    isDumped = false;
}

void CachedGraphics::onContext() {
    if (!isDumped) return;
    // Reloading and then dumping again leaves the entry dumped, while the tile sheet still
    // receives the fresh bitmap inside undump.
    undump();
    dump();
}

Ref<TileSheetData> CachedGraphics::get_tilesheet() {
    if (!_tilesheet) {
        // A dumped bitmap is first reloaded, so the tile sheet is built from real bits.
        if (isDumped) onContext();
        _tilesheet = gx::make<TileSheetData>(bitmap);
    }
    return _tilesheet;
}

Ref<TextureRegion> CachedGraphics::getRegionForFrame(const std::string& frameName) {
    auto region = std::make_shared<TextureRegion>(shared_from_this());
    auto frame = get_tilesheet()->getFrame(frameName);
    if (frame && frame->frame) {
        region->region->startX = toInt32(frame->frame->x);
        region->region->startY = toInt32(frame->frame->y);
        region->region->width = toInt32(frame->frame->width);
        region->region->height = toInt32(frame->frame->height);
    }
    return region;
}

void CachedGraphics::destroy() {
    if (bitmap) bitmap->dispose();
    bitmap = nullptr;
    data = nullptr;  // atlas descriptions hold nothing to release here
    if (_tilesheet) _tilesheet->destroy();
    _tilesheet = nullptr;
    key.reset();
    assetsKey.reset();
    assetsClass = nullptr;
}

} // namespace gx
