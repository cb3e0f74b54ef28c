/*
 * Builds linear gradient bitmaps from ARGB colour lists and shares them through the GxG bitmap
 * cache. createGradientBitmapData clamps the size and looks the bitmap up by the text from
 * cacheKey. Only on a miss, or when the cached entry is gone or disposed, does it call
 * drawGradient, which fills a shape using createGradientMatrix and draws it into a new bitmap. The
 * array, sprite and overlay helpers all go through that cached call, so they get the same pixels
 * for the same arguments.
 */
#include "gx/util/GxGradient.h"

#include <cmath>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/GxNumber.h"
#include "platform/graphics/Graphics.h"
#include <numbers>

namespace gx {

GxGradientMatrix GxGradient::createGradientMatrix(int width, int height, const std::vector<uint32_t>& colors,
                                                  int chunkSize, int rotation) {
    GxGradientMatrix g;
    // With bands, the gradient box is only height/chunkSize tall. For example, height 100 with
    // chunkSize 4 gives a 25-unit box that drawGradient later stretches four times.
    double boxHeight = chunkSize == 1 ? double(height) : double(height) / chunkSize;
    g.matrix.createGradientBox(width, boxHeight, std::numbers::pi / 180 * rotation, 0, 0);
    // Each colour's alpha is its top byte scaled to 0..1, so 0xFF gives 1 and 0x80 gives about
    // 0.502.
    for (uint32_t c : colors) g.alpha.push_back(double(c >> 24) / 255);
    size_t n = colors.size();
    if (n <= 2) {
        g.ratio = {0, 255};
    } else {
        // Inner colours are spaced by the integer quotient of 255 and n-1, and the last ratio is
        // set to 255 rather than computed. With 4 colours the ratios are 0, 85, 170, 255; with 5
        // colours they are 0, 63, 126, 189, 255.
        int spread = static_cast<int>(255 / (n - 1));
        g.ratio.push_back(0);
        for (size_t i = 1; i + 1 < n; ++i) g.ratio.push_back(static_cast<int>(i) * spread);
        g.ratio.push_back(255);
    }
    return g;
}

std::string GxGradient::cacheKey(int width, int height, const std::vector<uint32_t>& colors, int chunkSize,
                                 int rotation) {
    std::string key = "Gradient: " + std::to_string(width) + " x " + std::to_string(height) + ", colors: [";
    // Each colour enters the key as its RGB part and its alpha byte in decimal, so colours that
    // differ only in alpha get different keys. interpolate is not part of the key, so a cached
    // bitmap is answered whatever interpolation the caller asks for.
    for (uint32_t c : colors) key += std::to_string(c & 0xFFFFFF) + "_" + std::to_string((c >> 24) & 0xFF) + ", ";
    key += "], chunkSize: " + std::to_string(chunkSize) + ", rotation: " + std::to_string(rotation);
    return key;
}

Ref<platform::BitmapData> GxGradient::drawGradient(int width, int height, const std::vector<uint32_t>& colors,
                                                   int chunkSize, int rotation, bool interpolate) {
    GxGradientMatrix g = createGradientMatrix(width, height, colors, chunkSize, rotation);
    double boxHeight = chunkSize == 1 ? double(height) : double(height) / chunkSize;
    platform::Graphics shape;
    shape.beginGradientFill(platform::GradientType::LINEAR, colors, g.alpha, g.ratio, g.matrix,
                            platform::SpreadMethod::PAD,
                            interpolate ? platform::InterpolationMethod::RGB : platform::InterpolationMethod::LINEAR_RGB,
                            0);
    shape.drawRect(0, 0, width, boxHeight);
    auto result = std::make_shared<platform::BitmapData>(width, height, true, 0);
    // Without bands, the full-height shape is drawn straight into the result.
    if (chunkSize == 1) {
        result->draw(shape);
    } else {
        // One row per band, stretched to chunkSize rows each.
        auto band = std::make_shared<platform::BitmapData>(width, toInt32(double(height) / chunkSize), true, 0);
        band->draw(shape);
        platform::Matrix m;
        m.scale(1, chunkSize);
        // The band holds height/chunkSize rows, and scaling them by chunkSize vertically makes
        // each row fill chunkSize rows of the result.
        result->draw(*band, &m, nullptr, platform::BlendMode::NORMAL, nullptr, false);
    }
    return result;
}

std::vector<uint32_t> GxGradient::createGradientArray(int width, int height, const std::vector<uint32_t>& colors,
                                                      int chunkSize, int rotation, bool interpolate) {
    auto bmp = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<uint32_t> column;
    // Samples only column 0 of the cached bitmap, so the answer holds one colour per row of the
    // clamped height.
    for (int y = 0; y < bmp->height(); ++y) column.push_back(bmp->getPixel32(0, y));
    return column;
}

Ref<platform::BitmapData> GxGradient::createGradientBitmapData(int width, int height,
                                                               const std::vector<uint32_t>& colors, int chunkSize,
                                                               int rotation, bool interpolate) {
    // Sizes below 1 are raised to 1 before the key is built, so a request for 0 and a request for
    // 1 share one cache entry.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    std::string key = cacheKey(width, height, colors, chunkSize, rotation);
    // A cached entry whose bitmap is missing or disposed is removed and then redrawn, never
    // answered.
    if (GxG::bitmap->checkCache(key)) {
        Ref<CachedGraphics> entry = GxG::bitmap->get(key);
        if (entry && entry->bitmap && !entry->bitmap->disposed()) return entry->bitmap;
        GxG::bitmap->remove(key);
    }
    auto bmp = drawGradient(width, height, colors, chunkSize, rotation, interpolate);
    // The new bitmap is registered under its key so that later calls with the same key answer it
    // without drawing.
    GxG::bitmap->add(GraphicSource(bmp), false, key);
    return bmp;
}

Ref<platform::BitmapData> GxGradient::overlayGradientOnBitmapData(const Ref<platform::BitmapData>& dest, int width,
                                                                  int height, const std::vector<uint32_t>& colors,
                                                                  int destX, int destY, int chunkSize, int rotation,
                                                                  bool interpolate) {
    // The gradient is clamped per axis to dest's size before it is fetched, so the cache key
    // reflects the clamped size.
    if (dest->width() < width) width = dest->width();
    if (dest->height() < height) height = dest->height();
    auto gradient = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    dest->copyPixels(*gradient, platform::Rectangle(0, 0, gradient->width(), gradient->height()),
                     platform::Point(destX, destY), nullptr, nullptr, true);
    // The cache still hands this bitmap out under its key: only a bitmap the
    // cache no longer holds is released.
    if (!GxG::bitmap->getCacheKeyFor(gradient)) gradient->dispose();
    return dest;
}

// Each call makes a new sprite, and its pixels are set from the cached gradient bitmap.
Ref<GxSprite> GxGradient::createGradientGxSprite(int width, int height, const std::vector<uint32_t>& colors,
                                                 int chunkSize, int rotation, bool interpolate) {
    auto bmp = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    Ref<GxSprite> sprite = make<GxSprite>();
    sprite->set_pixels(bmp);
    return sprite;
}

Ref<GxSprite> GxGradient::overlayGradientOnGxSprite(const Ref<GxSprite>& dest, int width, int height,
                                                    const std::vector<uint32_t>& colors, int destX, int destY,
                                                    int chunkSize, int rotation, bool interpolate) {
    // The size is clamped to dest's size. The temporary gradient sprite is destroyed once it has
    // been stamped onto dest.
    if (dest->width < width) width = static_cast<int>(dest->width);
    if (dest->height < height) height = static_cast<int>(dest->height);
    Ref<GxSprite> gradient = createGradientGxSprite(width, height, colors, chunkSize, rotation, interpolate);
    dest->stamp(*gradient, destX, destY);
    gradient->destroy();
    return dest;
}

} // namespace gx
