#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/Matrix.h"

namespace gx {

class GxSprite;

// What a gradient fill needs: the box matrix, one alpha per colour and the
// colours' positions 0..255.
struct GxGradientMatrix {
    platform::Matrix matrix;
    std::vector<double> alpha;
    std::vector<int> ratio;
};

// Linear colour gradients over evenly spaced ARGB colours, optionally in
// horizontal bands of chunkSize rows. Gradient bitmaps are shared through the
// graphics cache under a key describing them.
class GxGradient {
public:
    static GxGradientMatrix createGradientMatrix(int width, int height, const std::vector<uint32_t>& colors,
                                                 int chunkSize = 1, int rotation = 90);
    static std::vector<uint32_t> createGradientArray(int width, int height, const std::vector<uint32_t>& colors,
                                                     int chunkSize = 1, int rotation = 90, bool interpolate = true);
    static Ref<GxSprite> createGradientGxSprite(int width, int height, const std::vector<uint32_t>& colors,
                                                int chunkSize = 1, int rotation = 90, bool interpolate = true);
    static Ref<platform::BitmapData> createGradientBitmapData(int width, int height,
                                                              const std::vector<uint32_t>& colors, int chunkSize = 1,
                                                              int rotation = 90, bool interpolate = true);
    static Ref<GxSprite> overlayGradientOnGxSprite(const Ref<GxSprite>& dest, int width, int height,
                                                   const std::vector<uint32_t>& colors, int destX = 0, int destY = 0,
                                                   int chunkSize = 1, int rotation = 90, bool interpolate = true);
    static Ref<platform::BitmapData> overlayGradientOnBitmapData(const Ref<platform::BitmapData>& dest, int width,
                                                                 int height, const std::vector<uint32_t>& colors,
                                                                 int destX = 0, int destY = 0, int chunkSize = 1,
                                                                 int rotation = 90, bool interpolate = true);

    // The cache key of a gradient bitmap (width and height already clamped).
    static std::string cacheKey(int width, int height, const std::vector<uint32_t>& colors, int chunkSize,
                                int rotation);
    // Draws a new gradient bitmap without looking at the cache.
    static Ref<platform::BitmapData> drawGradient(int width, int height, const std::vector<uint32_t>& colors,
                                                  int chunkSize, int rotation, bool interpolate);
};

} // namespace gx
