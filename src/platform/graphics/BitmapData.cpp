/*
 * Keeps a picture as straight-alpha ARGB32 pixels in a row-major vector and edits it in place.
 * Every editing method ends by incrementing _version, and texture() compares that count with
 * _texVersion to decide whether to upload the pixels to its SDL texture again. Bitmaps holding a
 * texture are kept in a shared set, so rendererDestroyed can drop every texture of a renderer that
 * is going away. Vector drawing and draw() go through drawWithCairo, which copies the pixels into
 * a premultiplied cairo surface, runs the drawing, and converts the result back. An opaque bitmap
 * forces alpha to 255 on every write through fix().
 */
#include "platform/graphics/BitmapData.h"

#include <SDL.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/graphics/PixelDraw.h"
#include "platform/graphics/PngDecoder.h"
#include "platform/system/PlatformError.h"

namespace platform {

namespace {

// Largest width or height accepted; checkSize rejects anything larger, and decodePng is given the
// same limit for decoded pictures.
constexpr int32_t kMaxSide = 16384;
// Decoded pictures are also capped in area, so a small damaged file cannot
// ask for gigabytes.
constexpr uint64_t kMaxDecodedPixels = 8192ull * 8192ull;

// Bitmaps that hold a texture, so that a renderer's end can drop them all.
std::unordered_set<BitmapData*>& withTextures() {
    // Built on first use and holds raw pointers; an entry leaves only through releaseTexture (the
    // destructor calls it) or rendererDestroyed, so no destroyed bitmap stays in the set.
    static std::unordered_set<BitmapData*> set;
    return set;
}

// Turns a coordinate into a whole pixel by truncating toward zero, so 2.9 gives 2 and -2.9 gives
// -2.
int32_t toPixel(double v) {
    // Only NaN compares unequal to itself, so NaN becomes 0; values beyond ±1e9 are clamped first
    // so that the cast always fits an int32_t.
    if (!(v == v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int32_t>(v);
}

struct PixelRect {
    int32_t x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Turns a rectangle into half-open pixel bounds inside w x h. For x = -5, width = 20 and w = 10,
// this gives x0 = 0 and x1 = min(15, 10) = 10. A rectangle wholly outside the bitmap comes back
// empty.
PixelRect clipRect(const Rectangle& r, int32_t w, int32_t h) {
    int32_t x = toPixel(r.x), y = toPixel(r.y);
    int32_t rw = toPixel(r.width), rh = toPixel(r.height);
    // The right and bottom edges are summed in 64 bits, so x = 1e9 with width 1e9 cannot overflow
    // before it is clamped to w.
    PixelRect p{std::max(x, 0), std::max(y, 0), static_cast<int32_t>(std::min<int64_t>(int64_t(x) + rw, w)),
                static_cast<int32_t>(std::min<int64_t>(int64_t(y) + rh, h))};
    return p;
}

// Straight-alpha "over".
inline uint32_t over(uint32_t src, uint32_t dst) {
    // For straight alpha, the result alpha is fa + fd and each channel is the weighted sum divided
    // by it. Half-transparent red 0x80FF0000 over opaque blue 0xFF0000FF gives fa ≈ 0.502 and fd ≈
    // 0.498, so the result is 0xFF80007F.
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    // A fully transparent source returns dst unchanged; this also keeps oa above zero in the
    // division below.
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    double fa = sa / 255.0, fd = da / 255.0 * (1 - fa);
    double oa = fa + fd;
    auto ch = [&](int shift) {
        double v = ((src >> shift & 0xFF) * fa + (dst >> shift & 0xFF) * fd) / oa;
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    uint32_t a = static_cast<uint32_t>(std::lround(oa * 255));
    return a << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
}

// Computes each channel as v * multiplier + offset, clamps it to 0..255 and truncates it; for
// example, 200 * 0.5 + 10 gives 110.
inline uint32_t applyTransform(uint32_t c, const ColorTransform& ct) {
    auto ch = [](uint32_t v, double m, double o) {
        double r = v * m + o;
        return static_cast<uint32_t>(std::clamp(r, 0.0, 255.0));
    };
    return ch(c >> 24, ct.alphaMultiplier, ct.alphaOffset) << 24 |
           ch(c >> 16 & 0xFF, ct.redMultiplier, ct.redOffset) << 16 |
           ch(c >> 8 & 0xFF, ct.greenMultiplier, ct.greenOffset) << 8 | ch(c & 0xFF, ct.blueMultiplier, ct.blueOffset);
}

// Zero is allowed on either side, because fromPNG and clone start from a 0 x 0 bitmap.
void checkSize(int32_t w, int32_t h) {
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide)
        throw Error("Invalid bitmap size " + std::to_string(w) + " x " + std::to_string(h));
}

} // namespace

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : _width(width), _height(height), _transparent(transparent) {
    // The check throws before any pixel memory is allocated.
    checkSize(width, height);
    // On an opaque bitmap, fix sets the fill colour's alpha to 255.
    _pixels.assign(static_cast<size_t>(width) * height, fix(fillColor));
}

BitmapData::~BitmapData() { releaseTexture(); }

// Creates a 0 x 0 bitmap and moves the decoded pixels into it, so _transparent keeps its default
// of true. The version bump marks the content as new.
std::shared_ptr<BitmapData> BitmapData::fromPNG(const uint8_t* bytes, size_t size, const std::string& what) {
    DecodedPng png = decodePng(bytes, size, what, kMaxSide, kMaxDecodedPixels);
    auto bmp = std::make_shared<BitmapData>(0, 0);
    bmp->_width = png.width;
    bmp->_height = png.height;
    bmp->_pixels = std::move(png.pixels);
    ++bmp->_version;
    return bmp;
}

// Also clears _disposed, so a disposed bitmap can be refilled. The version bump makes texture()
// upload again, and it recreates the texture when the size differs.
void BitmapData::loadFromBytes(const std::vector<uint8_t>& bytes, const std::string& what) {
    DecodedPng png = decodePng(bytes.data(), bytes.size(), what, kMaxSide, kMaxDecodedPixels);
    _width = png.width;
    _height = png.height;
    _transparent = true;
    _disposed = false;
    _pixels = std::move(png.pixels);
    ++_version;
}

// Uses libpng's simplified writer twice: the first call, with a null buffer, only reports the
// needed size, and the second writes the PNG. A row stride of 0 means tightly packed rows. Each
// uint32 0xAARRGGBB lies in memory as B, G, R, A on a little-endian machine, which is what
// PNG_FORMAT_BGRA reads.
std::vector<uint8_t> BitmapData::encodePNG() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<uint32_t>(_width);
    image.height = static_cast<uint32_t>(_height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, _pixels.data(), 0, nullptr))
        throw Error(std::string("Could not encode picture: ") + image.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, _pixels.data(), 0, nullptr))
        throw Error(std::string("Could not encode picture: ") + image.message);
    // The second call may report fewer bytes than were reserved, so the vector is cut to the real
    // length.
    out.resize(size);
    return out;
}

void BitmapData::savePNG(const std::string& path) const {
    std::vector<uint8_t> bytes = encodePNG();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw Error("Could not write " + path);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The result of fclose is checked as well, so a failure while flushing is reported like a
    // short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw Error("Could not write " + path);
}

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const {
    // A read outside the bitmap returns 0, which is transparent black.
    if (!inside(x, y)) return 0;
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t color) {
    if (!inside(x, y)) return;
    _pixels[static_cast<size_t>(y) * _width + x] = fix(color);
    ++_version;
}

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t color) {
    if (!inside(x, y)) return;
    uint32_t& p = _pixels[static_cast<size_t>(y) * _width + x];
    // Only the RGB bits are replaced and the stored alpha is kept, so fix is not needed here.
    p = (p & 0xFF000000u) | (color & 0xFFFFFF);
    ++_version;
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t color) {
    PixelRect r = clipRect(rect, _width, _height);
    if (r.empty()) return;
    // The colour is fixed once, outside the row loop.
    uint32_t c = fix(color);
    for (int32_t y = r.y0; y < r.y1; ++y)
        std::fill_n(_pixels.begin() + static_cast<size_t>(y) * _width + r.x0, r.x1 - r.x0, c);
    ++_version;
}

// Fills the 4-connected region of pixels whose full 32-bit value equals the starting pixel. An
// explicit stack is used instead of recursion, so a large region cannot exhaust the call stack.
void BitmapData::floodFill(int32_t x, int32_t y, uint32_t color) {
    if (!inside(x, y)) return;
    uint32_t target = getPixel32(x, y), c = fix(color);
    // Without this check, repainted pixels would still match the target and be pushed again
    // forever.
    if (target == c) return;
    std::vector<std::pair<int32_t, int32_t>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // Neighbours are pushed without any bounds check and filtered out here, including those
        // past the edges.
        if (!inside(px, py)) continue;
        uint32_t& p = _pixels[static_cast<size_t>(py) * _width + px];
        if (p != target) continue;
        p = c;
        stack.push_back({px + 1, py});
        stack.push_back({px - 1, py});
        stack.push_back({px, py + 1});
        stack.push_back({px, py - 1});
    }
    ++_version;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point* alphaPoint, bool mergeAlpha) {
    int32_t sx = toPixel(sourceRect.x), sy = toPixel(sourceRect.y);
    int32_t w = toPixel(sourceRect.width), h = toPixel(sourceRect.height);
    int32_t dx = toPixel(destPoint.x), dy = toPixel(destPoint.y);
    // Clip against the source and the destination.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    // In the same way, a negative destination origin moves the source start forward.
    if (dx < 0) w += dx, sx -= dx, dx = 0;
    if (dy < 0) h += dy, sy -= dy, dy = 0;
    // The copy is then cut to what remains in both the source and the destination; a width or
    // height of zero or less ends the copy with no change and no version bump.
    w = std::min({w, source._width - sx, _width - dx});
    h = std::min({h, source._height - sy, _height - dy});
    if (w <= 0 || h <= 0) return;
    // A copy within one bitmap may overlap: read from a snapshot.
    std::vector<uint32_t> snapshot;
    const uint32_t* src = source._pixels.data();
    if (&source == this) {
        // The snapshot copies the whole pixel vector, so overlapping source and destination rows
        // always read the original pixels.
        snapshot = _pixels;
        src = snapshot.data();
    }
    // Alpha bitmap coordinates follow the copied pixel; positions outside it read 0 through
    // getPixel32, which makes those pixels fully transparent.
    int32_t ax = alphaPoint ? toPixel(alphaPoint->x) : 0, ay = alphaPoint ? toPixel(alphaPoint->y) : 0;
    for (int32_t row = 0; row < h; ++row) {
        const uint32_t* s = src + static_cast<size_t>(sy + row) * source._width + sx;
        uint32_t* d = _pixels.data() + static_cast<size_t>(dy + row) * _width + dx;
        for (int32_t col = 0; col < w; ++col) {
            // Pixels of an opaque source are treated as alpha 255, whatever is stored in their top
            // byte.
            uint32_t c = source._transparent ? s[col] : (s[col] | 0xFF000000u);
            if (alphaBitmap) {
                uint32_t am = alphaBitmap->getPixel32(ax + col, ay + row) >> 24;
                // Scales the source alpha by the mask alpha with rounding; alpha 200 and mask 128
                // give (25600 + 127) / 255 = 100.
                c = (c & 0xFFFFFF) | (((c >> 24) * am + 127) / 255) << 24;
            }
            d[col] = fix(mergeAlpha ? over(c, d[col]) : c);
        }
    }
    ++_version;
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel) {
    // Maps a channel flag to the shift of its byte within 0xAARRGGBB; any other value gives -1,
    // and the method then returns without a change.
    auto shiftOf = [](uint32_t ch) -> int {
        switch (ch) {
        case 1: return 16;
        case 2: return 8;
        case 4: return 0;
        case 8: return 24;
        default: return -1;
        }
    };
    int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
    if (ss < 0 || ds < 0) return;
    // The alpha of an opaque bitmap must stay at 255, so writing into it is skipped.
    if (ds == 24 && !_transparent) return;
    int32_t sx = toPixel(sourceRect.x), sy = toPixel(sourceRect.y);
    int32_t w = toPixel(sourceRect.width), h = toPixel(sourceRect.height);
    int32_t dx = toPixel(destPoint.x), dy = toPixel(destPoint.y);
    for (int32_t row = 0; row < h; ++row)
        for (int32_t col = 0; col < w; ++col) {
            // Each pixel is checked against both bitmaps instead of clipping the loop first, so a
            // rectangle partly outside either bitmap copies only the pixels that lie inside both.
            if (!source.inside(sx + col, sy + row) || !inside(dx + col, dy + row)) continue;
            uint32_t v = source.getPixel32(sx + col, sy + row) >> ss & 0xFF;
            uint32_t& d = _pixels[static_cast<size_t>(dy + row) * _width + dx + col];
            // Clears the destination byte and puts the source byte in its place; the other three
            // channels are left as they were.
            d = (d & ~(0xFFu << ds)) | v << ds;
        }
    ++_version;
}

void BitmapData::colorTransform(const Rectangle& rect, const ColorTransform& ct) {
    PixelRect r = clipRect(rect, _width, _height);
    if (r.empty()) return;
    for (int32_t y = r.y0; y < r.y1; ++y)
        for (int32_t x = r.x0; x < r.x1; ++x) {
            uint32_t& p = _pixels[static_cast<size_t>(y) * _width + x];
            // fix runs after the transform, so an opaque bitmap keeps alpha 255 even if the alpha
            // offset is negative.
            p = fix(applyTransform(p, ct));
        }
    ++_version;
}

// Produces four bytes per pixel in the order A, R, G, B, whatever the machine's byte order;
// 0x80FF0000 becomes 80 FF 00 00. A clipped rectangle with no area returns an empty vector.
std::vector<uint8_t> BitmapData::getPixels(const Rectangle& rect) const {
    PixelRect r = clipRect(rect, _width, _height);
    std::vector<uint8_t> out;
    if (r.empty()) return out;
    out.reserve(static_cast<size_t>(r.x1 - r.x0) * (r.y1 - r.y0) * 4);
    for (int32_t y = r.y0; y < r.y1; ++y)
        for (int32_t x = r.x0; x < r.x1; ++x) {
            uint32_t p = _pixels[static_cast<size_t>(y) * _width + x];
            out.push_back(static_cast<uint8_t>(p >> 24));
            out.push_back(static_cast<uint8_t>(p >> 16));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p));
        }
    return out;
}

void BitmapData::drawWithCairo(const std::function<void(cairo_t*)>& drawing) {
    if (_width <= 0 || _height <= 0) return;
    // Cairo chooses the stride, which may be wider than width * 4, so each row is addressed
    // through stride and not packed.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    int stride = cairo_image_surface_get_stride(surface);
    // Cairo requires a flush before its memory is touched directly and mark_dirty after it is
    // written; otherwise it may ignore or overwrite these pixels.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int32_t y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint32_t* src = _pixels.data() + static_cast<size_t>(y) * _width;
        for (int32_t x = 0; x < _width; ++x) row[x] = premultiply(src[x]);
    }
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    drawing(cr);
    // The context is destroyed and the surface flushed before the read-back, so every drawing
    // operation has landed in memory.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    for (int32_t y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint32_t* dst = _pixels.data() + static_cast<size_t>(y) * _width;
        // Each pixel is converted back to straight alpha, and fix restores alpha 255 on an opaque
        // bitmap.
        for (int32_t x = 0; x < _width; ++x) dst[x] = fix(unpremultiply(row[x]));
    }
    cairo_surface_destroy(surface);
    ++_version;
}

void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* ct, BlendMode blend,
                      const Rectangle* clipRectangle, bool smoothing) {
    // Builds a premultiplied surface from the source, with the colour transform applied to the
    // straight values before premultiplying. An opaque source is read as alpha 255.
    if (source._width <= 0 || source._height <= 0) return;
    // Source pixels, colour-transformed, premultiplied for cairo.
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, source._width, source._height);
    int stride = cairo_image_surface_get_stride(src);
    cairo_surface_flush(src);
    unsigned char* data = cairo_image_surface_get_data(src);
    for (int32_t y = 0; y < source._height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint32_t* s = source._pixels.data() + static_cast<size_t>(y) * source._width;
        for (int32_t x = 0; x < source._width; ++x) {
            uint32_t c = source._transparent ? s[x] : (s[x] | 0xFF000000u);
            row[x] = premultiply(ct ? applyTransform(c, *ct) : c);
        }
    }
    cairo_surface_mark_dirty(src);
    drawWithCairo([&](cairo_t* cr) {
        // The clip is set before the matrix, so the clip rectangle is in this bitmap's coordinates
        // and not the source's.
        if (clipRectangle) {
            cairo_rectangle(cr, clipRectangle->x, clipRectangle->y, clipRectangle->width, clipRectangle->height);
            cairo_clip(cr);
        }
        if (matrix) {
            cairo_matrix_t m;
            cairo_matrix_init(&m, matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty);
            cairo_transform(cr, &m);
        }
        // Filling the source's own rectangle under the matrix paints the source once, mapped into
        // this bitmap.
        cairo_set_source_surface(cr, src, 0, 0);
        // Nearest sampling keeps hard pixel edges when the picture is scaled or rotated; bilinear
        // sampling is used only when smoothing is asked for.
        cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_operator_t op = CAIRO_OPERATOR_OVER;
        switch (blend) {
        case BlendMode::ADD: op = CAIRO_OPERATOR_ADD; break;
        case BlendMode::MULTIPLY: op = CAIRO_OPERATOR_MULTIPLY; break;
        case BlendMode::SCREEN: op = CAIRO_OPERATOR_SCREEN; break;
        case BlendMode::LIGHTEN: op = CAIRO_OPERATOR_LIGHTEN; break;
        case BlendMode::DARKEN: op = CAIRO_OPERATOR_DARKEN; break;
        case BlendMode::DIFFERENCE: op = CAIRO_OPERATOR_DIFFERENCE; break;
        case BlendMode::OVERLAY: op = CAIRO_OPERATOR_OVERLAY; break;
        case BlendMode::HARDLIGHT: op = CAIRO_OPERATOR_HARD_LIGHT; break;
        // Erase punches out this bitmap wherever the source has alpha; any mode not listed here
        // draws with plain over.
        case BlendMode::ERASE: op = CAIRO_OPERATOR_DEST_OUT; break;
        default: break;
        }
        cairo_set_operator(cr, op);
        cairo_rectangle(cr, 0, 0, source._width, source._height);
        cairo_fill(cr);
    });
    // The source surface is destroyed only after drawWithCairo has returned, because the lambda
    // used it.
    cairo_surface_destroy(src);
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // The copy gets its own version, which starts at 1, and no texture, so it uploads separately
    // the first time it is drawn.
    auto copy = std::make_shared<BitmapData>(0, 0, _transparent);
    copy->_width = _width;
    copy->_height = _height;
    copy->_pixels = _pixels;
    return copy;
}

void BitmapData::dispose() {
    // The texture is released before the size becomes 0; shrink_to_fit gives the pixel memory
    // back, which clear alone would keep.
    releaseTexture();
    _pixels.clear();
    _pixels.shrink_to_fit();
    _width = 0;
    _height = 0;
    _disposed = true;
    ++_version;
}

namespace {
// A picture of one colour (a cover, a flat fill) draws the same from a
// single texel on renderers that sample at the texture coordinates given,
// which are fractions of the picture; its texture then takes 4 bytes
// instead of the whole picture's size. SDL's software renderer cuts the
// source of a rectangle in whole texels, so there it keeps the full size.
// Small pictures are not worth the look.
constexpr size_t kOneColourFrom = 64 * 64;

// Needs at least 64 x 64 pixels and a renderer that is not software, then compares every pixel
// with the first. It is called only when the texture is stale, so the full scan happens once per
// change.
bool oneColour(const std::vector<uint32_t>& pixels, SDL_Renderer* renderer) {
    if (pixels.size() < kOneColourFrom) return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return false;
    const uint32_t first = pixels.front();
    for (uint32_t p : pixels)
        if (p != first) return false;
    return true;
}
} // namespace

SDL_Texture* BitmapData::texture(SDL_Renderer* renderer) {
    if (_width <= 0 || _height <= 0 || !renderer) return nullptr;
    // A texture belongs to one renderer; asking for another renderer drops it and builds a new
    // one.
    if (_texture && _texRenderer != renderer) releaseTexture();
    const bool stale = !_texture || _texVersion != _version;
    // Only a stale texture scans the pixels again; a current one reuses the choice recorded at the
    // last upload.
    const bool single = stale ? oneColour(_pixels, renderer) : _texSingle;
    const int w = single ? 1 : _width, h = single ? 1 : _height;
    if (_texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(_texture, nullptr, nullptr, &tw, &th);
        // A size mismatch means the bitmap was resized or has switched between one colour and many
        // colours; the texture is then recreated at the new size.
        if (tw != w || th != h) releaseTexture();
    }
    if (!_texture) {
        _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!_texture) throw Error(std::string("Could not create texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        _texRenderer = renderer;
        // _version starts at 1 and only grows, so 0 never equals it, and a new texture is always
        // filled below.
        _texVersion = 0;
        withTextures().insert(this);
    }
    if (_texVersion != _version) {
        // The pitch is w * 4, so for a 1 x 1 texture only the first pixel is read, which equals
        // all the others.
        SDL_UpdateTexture(_texture, nullptr, _pixels.data(), w * 4);
        _texVersion = _version;
        _texSingle = single;
    }
    return _texture;
}

// With no texture this only resets the fields, so the destructor and dispose can both call it.
void BitmapData::releaseTexture() {
    if (_texture) {
        SDL_DestroyTexture(_texture);
        withTextures().erase(this);
    }
    _texture = nullptr;
    _texRenderer = nullptr;
    _texVersion = 0;
}

// Clears each matching bitmap's fields directly instead of calling releaseTexture, which would
// erase from the set while it is being iterated; erase returns the next valid iterator.
void BitmapData::rendererDestroyed(SDL_Renderer* renderer) {
    auto& set = withTextures();
    for (auto it = set.begin(); it != set.end();) {
        BitmapData* b = *it;
        if (b->_texRenderer == renderer) {
            SDL_DestroyTexture(b->_texture);
            b->_texture = nullptr;
            b->_texRenderer = nullptr;
            b->_texVersion = 0;
            it = set.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
