#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

class TileSheetData;
class TextureRegion;
class TexturePackerData;

// One entry of the graphics cache: a bitmap under a key, where it can be
// reloaded from, whether it survives a state switch, and how many users it
// has. It removes itself from the cache when its last user lets go.
class CachedGraphics : public IGxDestroyable, public std::enable_shared_from_this<CachedGraphics> {
public:
    CachedGraphics(const std::string& Key, std::shared_ptr<platform::BitmapData> Bitmap, bool Persist = false);
    ~CachedGraphics() override = default;

    std::optional<std::string> key;  // none after destroy
    std::shared_ptr<platform::BitmapData> bitmap;
    std::optional<std::string> assetsKey;
    std::shared_ptr<platform::BitmapClass> assetsClass;
    Ref<TexturePackerData> data;
    bool persist = false;
    bool isDumped = false;

    bool destroyOnNoUse() const { return _destroyOnNoUse; }
    int32_t useCount() const { return _useCount; }

    virtual void dump();
    virtual void undump();
    virtual void onContext();
    virtual Ref<TextureRegion> getRegionForFrame(const std::string& frameName);
    void destroy() override;
    virtual Ref<TileSheetData> get_tilesheet();
    Ref<TileSheetData> tilesheet() { return get_tilesheet(); }
    // The tile-sheet data when it was made already (drawing does not make it).
    const Ref<TileSheetData>& tilesheetIfMade() const { return _tilesheet; }
    virtual std::shared_ptr<platform::BitmapData> getBitmapFromSystem();
    virtual bool get_canBeDumped() const { return assetsClass != nullptr || assetsKey.has_value(); }
    bool canBeDumped() const { return get_canBeDumped(); }
    virtual int32_t set_useCount(int32_t count);
    virtual bool set_destroyOnNoUse(bool value);

private:
    bool _destroyOnNoUse = true;
    int32_t _useCount = 0;
    Ref<TileSheetData> _tilesheet;
};

} // namespace gx
