#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "gx/GxRef.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "gx/util/loaders/TextureRegion.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

// What a graphic can be loaded from: nothing, a cache entry, an embedded
// bitmap class, a bitmap, a texture region, or an asset id.
using GraphicSource = std::variant<std::monostate, Ref<CachedGraphics>, std::shared_ptr<platform::BitmapClass>,
                                   std::shared_ptr<platform::BitmapData>, Ref<TextureRegion>, std::string>;

// The graphics cache: one entry per text key, shared by every user of it.
class BitmapFrontEnd {
public:
    using Key = std::optional<std::string>;

    BitmapFrontEnd();
    virtual ~BitmapFrontEnd() = default;

    virtual Ref<CachedGraphics> get_whitePixel();
    Ref<CachedGraphics> whitePixel() { return get_whitePixel(); }
    virtual void onContext();
    virtual void dumpCache();
    virtual bool checkCache(const std::string& key) const;
    virtual Ref<CachedGraphics> create(int32_t width, int32_t height, uint32_t color, bool unique = false,
                                       const Key& key = std::nullopt);
    virtual Ref<CachedGraphics> add(const GraphicSource& graphic, bool unique = false, const Key& key = std::nullopt);
    // Throws gx::Error naming the id when an asset id names no picture.
    virtual Ref<CachedGraphics> addWithSpaces(const GraphicSource& graphic, int32_t frameWidth, int32_t frameHeight,
                                              int32_t spacingX = 1, int32_t spacingY = 1, bool unique = false,
                                              const Key& key = std::nullopt);
    virtual Ref<CachedGraphics> get(const std::string& key) const;
    virtual Key getCacheKeyFor(const std::shared_ptr<platform::BitmapData>& bmd) const;
    virtual std::string getUniqueKey(const Key& baseKey = std::nullopt) const;
    virtual void remove(const Key& key);
    virtual void removeFromPlatformCache(const std::string& key);
    virtual void clearCache();
    virtual void clearUnused();

    size_t size() const { return _cache.size(); }

private:
    // Ordered so that walks of the map are reproducible.
    std::map<std::string, Ref<CachedGraphics>> _cache;
    Ref<CachedGraphics> _whitePixel;
};

} // namespace gx
