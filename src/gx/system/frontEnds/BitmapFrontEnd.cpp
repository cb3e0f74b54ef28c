/*
 * Caches graphics in a map from text keys to entries. create makes solid-colour bitmaps; add and
 * addWithSpaces take any graphic source, derive a key from it, and for framed graphics copy the
 * frames into a new bitmap with gaps between them. A key already present returns its entry,
 * whatever the source. remove, clearCache and clearUnused drop entries, also removing the key from
 * the platform bitmap assets and destroying the entry. The white pixel is held outside the map, so
 * clearing never touches it.
 */
#include "gx/system/frontEnds/BitmapFrontEnd.h"

#include <vector>

#include "gx/GxError.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/util/GxNumber.h"

namespace gx {

using platform::BitmapData;

// The cache starts empty: nothing to clear, and no virtual call during construction.
BitmapFrontEnd::BitmapFrontEnd() = default;

Ref<CachedGraphics> BitmapFrontEnd::get_whitePixel() {
    // Made on first use: a 2 x 2 white bitmap whose tile sheet gets one 1 x 1 tile at the origin,
    // centred at (0, 0).
    if (!_whitePixel) {
        auto bmp = std::make_shared<BitmapData>(2, 2, true, 0xFFFFFFFF);
        _whitePixel = std::make_shared<CachedGraphics>("whitePixel", bmp, true);
        platform::Point centre(0, 0);
        _whitePixel->get_tilesheet()->tileSheet->addTileRectID(platform::Rectangle(0, 0, 1, 1), &centre);
    }
    return _whitePixel;
}

void BitmapFrontEnd::onContext() {
    // Only entries that were dumped are restored.
    for (auto& kv : _cache)
        if (kv.second && kv.second->isDumped) kv.second->onContext();
}

void BitmapFrontEnd::dumpCache() {
    for (auto& kv : _cache)
        if (kv.second && kv.second->canBeDumped()) kv.second->dump();
}

bool BitmapFrontEnd::checkCache(const std::string& key) const {
    auto it = _cache.find(key);
    // A key stored with a null entry counts as absent.
    return it != _cache.end() && it->second != nullptr;
}

Ref<CachedGraphics> BitmapFrontEnd::create(int32_t width, int32_t height, uint32_t color, bool unique,
                                           const Key& key) {
    std::string k;
    if (key) {
        k = *key;
    } else {
        // Colour is printed as a signed number: 16 x 16 in 0xFFFF0000 gives "16x16:-65536".
        k = intToString(width) + "x" + intToString(height) + ":" + intToString(static_cast<int32_t>(color));
        // A given key is used as it stands even when unique is set; only the built key gets a
        // counter.
        if (unique && checkCache(k)) k = getUniqueKey(k);
    }
    // An entry already under the key is returned and no bitmap is made.
    if (!checkCache(k)) {
        auto bmp = std::make_shared<BitmapData>(width, height, true, color);
        _cache[k] = std::make_shared<CachedGraphics>(k, bmp);
    }
    return _cache[k];
}

Ref<CachedGraphics> BitmapFrontEnd::add(const GraphicSource& graphic, bool unique, const Key& key) {
    // Frame sizes of zero mean no framing, so the spacing is not used.
    return addWithSpaces(graphic, 0, 0, 1, 1, unique, key);
}

Ref<CachedGraphics> BitmapFrontEnd::addWithSpaces(const GraphicSource& graphic, int32_t frameWidth,
                                                  int32_t frameHeight, int32_t spacingX, int32_t spacingY,
                                                  bool unique, const Key& key) {
    if (std::holds_alternative<std::monostate>(graphic)) return nullptr;
    const bool framed = frameWidth > 0 || frameHeight > 0;

    auto entry = std::get_if<Ref<CachedGraphics>>(&graphic);
    auto cls = std::get_if<std::shared_ptr<platform::BitmapClass>>(&graphic);
    auto bmp = std::get_if<std::shared_ptr<BitmapData>>(&graphic);
    auto region = std::get_if<Ref<TextureRegion>>(&graphic);
    auto assetId = std::get_if<std::string>(&graphic);
    // A source holding a null pointer gives null.
    if ((entry && !*entry) || (cls && !*cls) || (bmp && !*bmp) || (region && !*region)) return nullptr;
    // An entry is handed back itself unless it must be copied or framed.
    if (entry && !unique && !framed) return *entry;

    std::string k;
    if (key) {
        k = *key;
    } else {
        bool hasKey = true;
        if (cls) k = (*cls)->name;
        else if (bmp) {
            // A bitmap already cached reuses that key. A new one gets a fresh "pixels" key, and a
            // unique one skips the counter step below, so a framed unique bitmap's key has no
            // frame part.
            Key found = unique ? std::nullopt : getCacheKeyFor(*bmp);
            if (found) k = *found;
            else if (!unique) k = getUniqueKey();
            else hasKey = false;
        } else if (region) {
            auto d = (*region)->data;
            // A region with no data or no key gives an empty key.
            k = d && d->key ? *d->key : std::string();
        } else if (entry) {
            k = (*entry)->key ? *(*entry)->key : std::string();
        } else {
            k = *assetId;
        }
        if (!hasKey) {
            k = getUniqueKey(std::string("pixels"));
        } else {
            // Frames 16 x 16 with spacing 1 on key "hero" give "heroFrameSize:16_16_Spacing:1_1".
            if (framed)
                k += "FrameSize:" + intToString(frameWidth) + "_" + intToString(frameHeight) + "_Spacing:" +
                     intToString(spacingX) + "_" + intToString(spacingY);
            if (unique) k = getUniqueKey(k);
        }
    }
    // An existing key returns its entry without loading the source.
    if (checkCache(k)) return _cache[k];

    std::shared_ptr<BitmapData> bitmap;
    if (cls) bitmap = (*cls)->create ? (*cls)->create(0, 0) : nullptr;
    else if (bmp) bitmap = *bmp;
    else if (region) bitmap = (*region)->data ? (*region)->data->bitmap : nullptr;
    else if (entry) bitmap = (*entry)->bitmap;
    else bitmap = platform::BitmapAssets::getBitmapData(*assetId, false);
    // An entry never holds no bitmap: a missing source is an error that names it.
    if (!bitmap) {
        if (assetId) throw Error("No picture asset with the id \"" + *assetId + "\"");
        throw Error("No bitmap for the graphic \"" + k + "\"");
    }

    if (framed) {
        if (frameWidth < 0 || frameHeight < 0) throw Error("Negative frame size for the graphic \"" + k + "\"");
        // A 64 x 32 bitmap with 16 x 16 frames and spacing 1 has 4 columns and 2 rows; the new
        // bitmap is 68 x 34, and frame (1, 1) moves from (16, 16) to (17, 17). Pixels beyond the
        // last whole frame are not copied.
        const int32_t cols = frameWidth == 0 ? 1 : bitmap->width() / frameWidth;
        const int32_t rows = frameHeight == 0 ? 1 : bitmap->height() / frameHeight;
        const int32_t fw = frameWidth == 0 ? bitmap->width() : frameWidth;
        const int32_t fh = frameHeight == 0 ? bitmap->height() : frameHeight;
        auto spaced = std::make_shared<BitmapData>(bitmap->width() + cols * spacingX,
                                                   bitmap->height() + rows * spacingY, true, 0x00000000);
        // Locking holds back updates until all frames are copied.
        spaced->lock();
        for (int32_t c = 0; c < cols; ++c)
            for (int32_t r = 0; r < rows; ++r)
                spaced->copyPixels(*bitmap, platform::Rectangle(c * fw, r * fh, fw, fh),
                                   platform::Point(c * (fw + spacingX), r * (fh + spacingY)));
        spaced->unlock();
        bitmap = spaced;
    }
    // A unique entry gets its own copy of the pixels.
    if (unique) bitmap = bitmap->clone();

    auto made = std::make_shared<CachedGraphics>(k, bitmap);
    // The asset class or id is recorded only for shared entries.
    if (!unique) {
        if (cls) made->assetsClass = *cls;
        if (assetId) made->assetsKey = *assetId;
    }
    _cache[k] = made;
    return _cache[k];
}

Ref<CachedGraphics> BitmapFrontEnd::get(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : it->second;
}

BitmapFrontEnd::Key BitmapFrontEnd::getCacheKeyFor(const std::shared_ptr<BitmapData>& bmd) const {
    if (!bmd) return std::nullopt;
    for (const auto& kv : _cache)
        if (kv.second && kv.second->bitmap == bmd) return kv.first;
    return std::nullopt;
}

std::string BitmapFrontEnd::getUniqueKey(const Key& baseKey) const {
    std::string base = baseKey ? *baseKey : std::string("pixels");
    if (!checkCache(base)) return base;
    // With "pixels" taken the keys tried are "pixels0", "pixels1" and so on.
    for (int64_t i = 0;; ++i) {
        std::string k = base + intToString(i);
        if (!checkCache(k)) return k;
    }
}

void BitmapFrontEnd::remove(const Key& key) {
    if (!key) return;
    auto it = _cache.find(*key);
    if (it == _cache.end()) return;
    // Held here so the entry can be destroyed after it has left the map.
    Ref<CachedGraphics> entry = it->second;
    removeFromPlatformCache(*key);
    _cache.erase(*key);
    if (entry) entry->destroy();
}

void BitmapFrontEnd::removeFromPlatformCache(const std::string& key) { platform::BitmapAssets::removeBitmapData(key); }

void BitmapFrontEnd::clearCache() {
    // Keys are copied first because remove erases from the map during the walk.
    std::vector<std::string> keys;
    keys.reserve(_cache.size());
    for (const auto& kv : _cache) keys.push_back(kv.first);
    for (const auto& k : keys) {
        auto it = _cache.find(k);
        if (it == _cache.end()) continue;
        // Persistent entries survive a clear.
        if (it->second && it->second->persist) continue;
        remove(k);
    }
}

void BitmapFrontEnd::clearUnused() {
    std::vector<Ref<CachedGraphics>> entries;
    // The entries are copied first for the same reason; an entry without a key is not removed, as
    // remove ignores an empty key.
    for (const auto& kv : _cache) entries.push_back(kv.second);
    // Removed only when nothing uses it, it is not persistent, and it agrees to be destroyed when
    // unused.
    for (const auto& e : entries)
        if (e && e->useCount() <= 0 && !e->persist && e->destroyOnNoUse()) remove(e->key);
}

} // namespace gx
