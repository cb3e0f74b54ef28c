#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/system/layer/frames/FrameType.h"
#include "gx/util/GxPoint.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

class TileSheetData;

// One picture cut from a cached bitmap: its area on the sheet, the size of
// the whole picture, where the area lies in it, and its tile id. Pixel
// copies (upright and mirrored) are made once and kept.
class GxFrame : public IGxDestroyable {
public:
    explicit GxFrame(const Ref<TileSheetData>& owner);
    ~GxFrame() override = default;

    std::string name;
    std::shared_ptr<platform::Rectangle> frame;
    bool trimmed = false;
    int32_t tileID = -1;
    double additionalAngle = 0;
    Ref<GxPoint> sourceSize;
    Ref<GxPoint> offset;
    Ref<GxPoint> center;
    FrameType type = FrameType::REGULAR;

    virtual std::shared_ptr<platform::BitmapData> paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd = nullptr);
    virtual std::shared_ptr<platform::BitmapData> getBitmap();
    virtual std::shared_ptr<platform::BitmapData> getHReversedBitmap();
    virtual std::shared_ptr<platform::BitmapData> getVReversedBitmap();
    virtual std::shared_ptr<platform::BitmapData> getHVReversedBitmap();
    void destroy() override;
    virtual void destroyBitmapDatas();

protected:
    std::shared_ptr<platform::BitmapData> _bitmapData;
    std::shared_ptr<platform::BitmapData> _hReversedBitmapData;
    std::shared_ptr<platform::BitmapData> _vReversedBitmapData;
    std::shared_ptr<platform::BitmapData> _hvReversedBitmapData;
    WeakRef<TileSheetData> _tileSheet;

    // The sheet bitmap; a destroyed frame has none and paints an empty picture.
    std::shared_ptr<platform::BitmapData> sheetBitmap() const;
    std::shared_ptr<platform::BitmapData> mirrored(std::shared_ptr<platform::BitmapData>& slot, double sx, double sy);
    int32_t sourceWidth() const;
    int32_t sourceHeight() const;
};

} // namespace gx
