#pragma once
#include "gx/system/layer/frames/GxFrame.h"

namespace gx {

// An atlas picture stored turned a quarter turn clockwise on the sheet.
class GxRotatedFrame : public GxFrame {
public:
    explicit GxRotatedFrame(const Ref<TileSheetData>& owner) : GxFrame(owner) { type = FrameType::ROTATED; }
    std::shared_ptr<platform::BitmapData> paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd = nullptr) override;
};

} // namespace gx
