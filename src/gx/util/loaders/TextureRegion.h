#pragma once
#include <cstdint>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/system/layer/Region.h"

namespace gx {

class CachedGraphics;

// A cache entry together with the part of its bitmap to cut frames from;
// accepted wherever a graphic is loaded.
class TextureRegion : public IGxDestroyable {
public:
    // Note the argument order: start, tile size, spacing, then size. A size of
    // 0 or less means the bitmap's own.
    explicit TextureRegion(const Ref<CachedGraphics>& Data, int32_t startX = 0, int32_t startY = 0,
                           int32_t tileWidth = 0, int32_t tileHeight = 0, int32_t spacingX = 0, int32_t spacingY = 0,
                           int32_t width = 0, int32_t height = 0);

    Ref<CachedGraphics> data;
    Ref<Region> region;

    virtual Ref<TextureRegion> clone() const;
    // Drops both references; neither is destroyed.
    void destroy() override {
        data = nullptr;
        region = nullptr;
    }
};

} // namespace gx
