#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/BlendMode.h"
#include "platform/graphics/ColorTransform.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rectangle.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _cairo cairo_t;

namespace platform {

class Graphics;
class Shape;
class TextField;

// A picture in memory: straight-alpha ARGB32 pixels, row by row.
// Every change bumps `version`, so a texture made from it is uploaded again
// before it is next drawn. Reads outside the bitmap answer transparent and
// writes outside it are ignored. After dispose() the bitmap is 0 x 0.
class BitmapData : public std::enable_shared_from_this<BitmapData> {
public:
    BitmapData(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Decodes a PNG; throws platform::Error naming `what` on damaged data.
    static std::shared_ptr<BitmapData> fromPNG(const uint8_t* bytes, size_t size, const std::string& what = "PNG");
    static std::shared_ptr<BitmapData> fromPNG(const std::vector<uint8_t>& bytes, const std::string& what = "PNG") {
        return fromPNG(bytes.data(), bytes.size(), what);
    }
    // Replaces the contents with the decoded picture.
    void loadFromBytes(const std::vector<uint8_t>& bytes, const std::string& what = "PNG");
    std::vector<uint8_t> encodePNG() const;
    void savePNG(const std::string& path) const;

    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    bool transparent() const { return _transparent; }
    Rectangle rect() const { return Rectangle(0, 0, _width, _height); }
    bool disposed() const { return _disposed; }
    uint64_t version() const { return _version; }

    uint32_t getPixel32(int32_t x, int32_t y) const;
    uint32_t getPixel(int32_t x, int32_t y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int32_t x, int32_t y, uint32_t color);
    void setPixel(int32_t x, int32_t y, uint32_t color);
    void fillRect(const Rectangle& rect, uint32_t color);
    void floodFill(int32_t x, int32_t y, uint32_t color);
    // Copies a rectangle of another bitmap (which may be this one). Without
    // mergeAlpha the pixels are replaced; with it they are composited over.
    // An alpha bitmap, when given, multiplies the source alpha.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // Copies one channel (1 red, 2 green, 4 blue, 8 alpha) into another.
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     uint32_t sourceChannel, uint32_t destChannel);
    void colorTransform(const Rectangle& rect, const ColorTransform& ct);
    // Alpha, red, green, blue bytes per pixel, row by row.
    std::vector<uint8_t> getPixels(const Rectangle& rect) const;
    // Draws another bitmap through a matrix with optional colour transform,
    // blend, clip and smoothing.
    void draw(const BitmapData& source, const Matrix* matrix = nullptr, const ColorTransform* ct = nullptr,
              BlendMode blend = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);
    // Draws a text field, a vector drawing or a shape the
    // same way (BitmapDataDraw.cpp); smoothing matters only for bitmaps.
    void draw(const TextField& source, const Matrix* matrix = nullptr, const ColorTransform* ct = nullptr,
              BlendMode blend = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const Graphics& source, const Matrix* matrix = nullptr, const ColorTransform* ct = nullptr,
              BlendMode blend = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const Shape& source, const Matrix* matrix = nullptr, const ColorTransform* ct = nullptr,
              BlendMode blend = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);
    // Runs a drawing on a premultiplied cairo copy of the pixels and takes the
    // result back; the way shapes, lines, gradients and text reach a bitmap.
    void drawWithCairo(const std::function<void(cairo_t*)>& drawing);

    std::shared_ptr<BitmapData> clone() const;
    void dispose();
    void lock() {}
    void unlock() {}
    // Our pixels always stay in memory; there is nothing to release.
    void dumpBits() {}

    const uint32_t* data() const { return _pixels.data(); }
    // Direct write access; counts as a change.
    uint32_t* mutableData() {
        ++_version;
        return _pixels.data();
    }
    void markChanged() { ++_version; }

    // The texture of these pixels for a renderer, uploaded again when the
    // pixels changed since the last upload; none for an empty bitmap. A
    // large bitmap of one colour gets a 1 x 1 texture where that draws the
    // same (not on the software renderer).
    SDL_Texture* texture(SDL_Renderer* renderer);
    void releaseTexture();
    // Drops every texture made for a renderer that is about to be destroyed.
    static void rendererDestroyed(SDL_Renderer* renderer);

private:
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    uint32_t fix(uint32_t c) const { return _transparent ? c : (c | 0xFF000000u); }

    int32_t _width = 0, _height = 0;
    bool _transparent = true;
    bool _disposed = false;
    uint64_t _version = 1;
    std::vector<uint32_t> _pixels;

    SDL_Renderer* _texRenderer = nullptr;
    SDL_Texture* _texture = nullptr;
    uint64_t _texVersion = 0;
    bool _texSingle = false;  // the texture is one texel of a one-colour bitmap
};

} // namespace platform
