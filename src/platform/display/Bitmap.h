#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/graphics/BitmapData.h"

namespace platform {

// A display object that shows a bitmap at its position and scale; without a
// bitmap it shows nothing.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool Smoothing = false)
        : bitmapData(std::move(data)), smoothing(Smoothing) {}

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing;

    void renderSelf(const RenderContext& ctx) override;
};

} // namespace platform
