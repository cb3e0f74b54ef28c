// N tiles of one sheet per frame on a 640 x 480 software renderer: through the
// camera's draw stack and the platform tile renderer, and beside it the same
// quads sent straight to SDL_RenderGeometry.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/graphics/RenderContext.h"
#include "platform/graphics/BitmapData.h"

namespace {

// Holds a 640 × 480 ARGB surface, a software renderer that draws into it, and a 64 × 64 sheet.
// Both paths draw onto this same target.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        sheet = std::make_shared<platform::BitmapData>(64, 64, true, 0xFF3366CC);
        // A white diagonal line keeps the sheet from being one flat colour.
        for (int i = 0; i < 64; ++i) sheet->setPixel32(i, i, 0xFFFFFFFF);
    }
    // The renderer is destroyed before the surface it draws into.
    ~Target() {
        platform::BitmapData::rendererDestroyed(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::shared_ptr<platform::BitmapData> sheet;
};

// Positions spread over the view, the same in both paths.
double px(int i) { return 8 + (i * 37) % 624; }
// The multipliers spread consecutive tiles across the view. For example, tile 20 lands at px 8 +
// 740 % 624 = 124 and py 8 + 1060 % 464 = 140. Positions stay within 8..631 and 8..471.
double py(int i) { return 8 + (i * 53) % 464; }

void BM_EnginePath(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    Target t;
    gx::GxG::staticSetup();
    gx::GxG::width = 640;
    gx::GxG::height = 480;
    auto cam = gx::make<gx::GxCamera>(0, 0, 640, 480, 1);
    // A 16 × 16 frame at the sheet's origin is registered with point (8, 8). The direct path
    // subtracts the same 8 from each position.
    auto entry = std::make_shared<gx::CachedGraphics>("sheet", t.sheet);
    int tile = entry->get_tilesheet()
                   ->addSpriteSheetFrame(std::make_shared<platform::Rectangle>(0, 0, 16, 16), platform::Point(8, 8))
                   ->tileID;
    platform::RenderContext ctx;
    ctx.renderer = t.renderer;
    for (auto _ : st) {
        // Clearing both the draw stack and the canvas each frame keeps tiles from piling up across
        // iterations.
        cam->clearDrawStack();
        cam->canvas->graphics->clear();
        for (int i = 0; i < n; ++i) {
            auto item = cam->getDrawStackItem(entry, false, 0, false);
            // Each tile appends an 8-value record: its position and tile id, then the same fixed
            // values for every tile, so only the position changes.
            double* p = item->append(8);
            p[0] = px(i);
            p[1] = py(i);
            p[2] = tile;
            p[3] = 1;
            p[4] = 0;
            p[5] = 0;
            p[6] = 1;
            p[7] = 1;
        }
        cam->render();
        cam->flashSprite->render(ctx);
        // The flush makes the software renderer carry out the queued drawing inside the timed
        // loop.
        SDL_RenderFlush(t.renderer);
    }
    st.SetItemsProcessed(st.iterations() * n);
    cam->destroy();
    // setup runs again once the camera is destroyed, after this benchmark has changed the width
    // and height.
    gx::GxG::staticSetup();
}

void BM_DirectPath(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    Target t;
    SDL_Texture* tex = t.sheet->texture(t.renderer);
    // Nearest scaling keeps the 16-pixel tile from being filtered.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (auto _ : st) {
        v.clear();
        idx.clear();
        for (int i = 0; i < n; ++i) {
            float x = static_cast<float>(px(i) - 8), y = static_cast<float>(py(i) - 8);
            int base = static_cast<int>(v.size());
            SDL_Color c{255, 255, 255, 255};
            v.push_back({{x, y}, c, {0, 0}});
            // A texture coordinate of 0.25 is 16 / 64, so each quad samples the top-left 16 × 16
            // of the sheet.
            v.push_back({{x + 16, y}, c, {0.25f, 0}});
            v.push_back({{x + 16, y + 16}, c, {0.25f, 0.25f}});
            v.push_back({{x, y + 16}, c, {0, 0.25f}});
            // Each quad is two triangles, (0, 1, 2) and (0, 2, 3). For example, the third tile has
            // base 8 and gives 8, 9, 10, 8, 10, 11.
            int q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            idx.insert(idx.end(), q, q + 6);
        }
        // All n quads go out in one call.
        SDL_RenderGeometry(t.renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(t.renderer);
    }
    st.SetItemsProcessed(st.iterations() * n);
}

} // namespace

// Both paths run at 1,000 and 10,000 tiles, so their timings line up one for one.
BENCHMARK(BM_EnginePath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectPath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
