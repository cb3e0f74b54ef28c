#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/system/layer/Region.h"
#include "gx/system/layer/TileSheetExt.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

// Everything cut out of one cached bitmap: its tile sheet, its frames and
// frame sets, by key, so that equal cuts share frames and tile ids.
// Make it with gx::make (frames keep a weak reference to it).
class TexturePackerData;
class TextureAtlasFrame;

class TileSheetData : public IGxDestroyable, public std::enable_shared_from_this<TileSheetData> {
public:
    explicit TileSheetData(std::shared_ptr<platform::BitmapData> Bitmap);

    Ref<TileSheetExt> tileSheet;
    std::unordered_map<std::string, Ref<GxSpriteFrames>> gxSpriteFrames;
    std::unordered_map<std::string, Ref<GxFrame>> gxFrames;
    std::vector<std::string> frameNames;
    std::vector<Ref<GxFrame>> framesArr;
    std::shared_ptr<platform::BitmapData> bitmap;

    virtual Ref<GxFrame> getFrame(const std::string& key) const;
    virtual Ref<GxSpriteFrames> getSpriteSheetFrames(const Region& region, const platform::Point* origin = nullptr);
    virtual std::string getSpriteSheetFrameKey(const platform::Rectangle& rect, const platform::Point& point) const;
    virtual std::string getKeyForSpriteSheetFrames(int32_t tileWidth, int32_t tileHeight, int32_t startX,
                                                   int32_t startY, int32_t endX, int32_t endY, int32_t spacingX,
                                                   int32_t spacingY, double pointX, double pointY) const;
    virtual bool containsSpriteSheetFrames(int32_t tileWidth, int32_t tileHeight, int32_t startX, int32_t startY,
                                           int32_t endX, int32_t endY, int32_t spacingX, int32_t spacingY,
                                           double pointX, double pointY) const;
    virtual Ref<GxFrame> addSpriteSheetFrame(const std::shared_ptr<platform::Rectangle>& rect,
                                             const platform::Point& point);
    virtual bool containsFrame(const std::string& key) const { return gxFrames.count(key) > 0; }
    virtual int32_t addTileRect(const platform::Rectangle& rect, const platform::Point* point = nullptr);
    void destroy() override;
    // The frame set of an atlas, made once per sheet and stored under the
    // atlas's asset name.
    virtual Ref<GxSpriteFrames> getTexturePackerFrames(TexturePackerData& data, int32_t startX = 0,
                                                       int32_t startY = 0);
    virtual Ref<GxFrame> addTexturePackerFrame(const TextureAtlasFrame& record, int32_t startX = 0,
                                               int32_t startY = 0);
    virtual void onContext(std::shared_ptr<platform::BitmapData> newBitmap);
    virtual void destroyFrameBitmapDatas();

private:
    void registerFrame(const std::string& key, const Ref<GxFrame>& frame);
};

} // namespace gx
