/*
 * Describes the part of a cache entry's bitmap to cut frames from. A width or height of 0 or less
 * becomes the bitmap's own size, or 0 when there is no bitmap. clone copies every region field
 * into a new TextureRegion that shares the same cache entry.
 */
#include "gx/util/loaders/TextureRegion.h"

#include "gx/util/loaders/CachedGraphics.h"

namespace gx {

TextureRegion::TextureRegion(const Ref<CachedGraphics>& Data, int32_t startX, int32_t startY, int32_t tileWidth,
                             int32_t tileHeight, int32_t spacingX, int32_t spacingY, int32_t width, int32_t height)
    : data(Data) {
    int32_t bw = data && data->bitmap ? data->bitmap->width() : 0;
    int32_t bh = data && data->bitmap ? data->bitmap->height() : 0;
    if (width <= 0) width = bw;
    if (height <= 0) height = bh;
    region = std::make_shared<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height);
}

Ref<TextureRegion> TextureRegion::clone() const {
    // With no region, the clone gets a default region that covers the whole bitmap.
    if (!region) return std::make_shared<TextureRegion>(data);
    return std::make_shared<TextureRegion>(data, region->startX, region->startY, region->tileWidth,
                                           region->tileHeight, region->spacingX, region->spacingY, region->width,
                                           region->height);
}

} // namespace gx
