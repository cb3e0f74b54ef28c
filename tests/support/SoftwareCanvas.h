/*
 * SoftwareCanvas owns an ARGB8888 memory surface and a software renderer that draws into it. Tests
 * draw through draw() or render themselves through context(), then readBack() copies the surface
 * into a BitmapData. expectSamePixels counts the pixels that differ and saves the actual picture
 * when any do. expectMatchesGolden either rewrites the golden PNG from the source tree or loads it
 * and hands both pictures to expectSamePixels.
 */
#pragma once
// Headless drawing for tests: a software renderer on a memory surface whose
// pixels can be read back, and golden-image comparison.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/graphics/RenderContext.h"
#include "platform/graphics/BitmapData.h"

namespace testsupport {

class SoftwareCanvas {
public:
    // The default background is opaque black; blending is switched on so that translucent drawing
    // mixes with what is already there.
    SoftwareCanvas(int width, int height, uint32_t background = 0xFF000000) : _w(width), _h(height) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        clear(background);
    }
    ~SoftwareCanvas() {
        // BitmapData hears of the renderer first, while it still exists.
        platform::BitmapData::rendererDestroyed(_renderer);
        SDL_DestroyRenderer(_renderer);
        // The surface goes last, after the renderer that draws on it.
        SDL_FreeSurface(_surface);
    }
    SDL_Renderer* renderer() const { return _renderer; }

    void clear(uint32_t argb) {
        // Clears the whole surface even if earlier drawing left a clip rectangle set.
        SDL_RenderSetClipRect(_renderer, nullptr);
        // ARGB is unpacked into the renderer's r, g, b, a order: 0xFF000000 gives 0, 0, 0, 255.
        SDL_SetRenderDrawColor(_renderer, argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
        SDL_RenderClear(_renderer);
    }
    // Draws a display object as the stage would, at the root transform.
    void draw(platform::DisplayObject& object) {
        platform::RenderContext ctx;
        ctx.renderer = _renderer;
        object.render(ctx);
        // Drops any clip the object set, so later clears and draws reach the whole surface.
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
    platform::RenderContext context() const {
        platform::RenderContext ctx;
        ctx.renderer = _renderer;
        return ctx;
    }
    std::shared_ptr<platform::BitmapData> readBack() {
        // Pending draw commands must reach the surface before its pixels are read.
        SDL_RenderFlush(_renderer);
        auto bmp = std::make_shared<platform::BitmapData>(_w, _h, true, 0);
        SDL_LockSurface(_surface);
        uint32_t* out = bmp->mutableData();
        for (int y = 0; y < _h; ++y) {
            // Rows are addressed by the surface pitch, which may exceed width times four.
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch);
            // Alpha is forced to opaque, so comparisons see colour only.
            for (int x = 0; x < _w; ++x) out[y * _w + x] = row[x] | 0xFF000000u;
        }
        SDL_UnlockSurface(_surface);
        return bmp;
    }

private:
    int _w, _h;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

// Every channel of every pixel within `tolerance`; on a difference the
// actual picture is written to the temporary folder as <name>-actual.png.
inline void expectSamePixels(const platform::BitmapData& actual, const platform::BitmapData& expected,
                             const std::string& name, int tolerance = 3) {
    ASSERT_EQ(expected.width(), actual.width());
    ASSERT_EQ(expected.height(), actual.height());
    int bad = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            uint32_t a = actual.getPixel32(x, y), g = expected.getPixel32(x, y);
            // The shifts 0, 8, 16 and 24 cover blue, green, red and alpha; break counts a pixel
            // once, however many of its channels differ.
            for (int s = 0; s < 32; s += 8)
                if (std::abs(int(a >> s & 0xFF) - int(g >> s & 0xFF)) > tolerance) {
                    // Only the first differing pixel is kept for the message.
                    if (bad++ == 0) firstX = x, firstY = y;
                    break;
                }
        }
    if (bad > 0) {
        std::string out = (std::filesystem::temp_directory_path() / (name + "-actual.png")).string();
        actual.savePNG(out);
        ADD_FAILURE() << bad << " pixels differ from " << name << ", first at (" << firstX << ", " << firstY
                      << "): got " << std::hex << actual.getPixel32(firstX, firstY) << " want "
                      << expected.getPixel32(firstX, firstY) << "; actual written to " << out;
    }
}

// Compares with tests/golden/<name>.png: every channel within `tolerance`.
// With GX_UPDATE_GOLDEN=1 in the environment the golden file is (re)written.
inline void expectMatchesGolden(const platform::BitmapData& actual, const std::string& name, int tolerance = 3) {
    std::filesystem::path path = std::filesystem::path(GX_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
    const char* update = std::getenv("GX_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites; any other value compares.
    if (update && std::string(update) == "1") {
        actual.savePNG(path.string());
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden image " << path << " (run with GX_UPDATE_GOLDEN=1)";
    FILE* f = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    auto golden = platform::BitmapData::fromPNG(bytes, path.string());
    expectSamePixels(actual, *golden, name, tolerance);
}

} // namespace testsupport
