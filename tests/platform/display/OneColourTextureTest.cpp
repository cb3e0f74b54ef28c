// A large bitmap of one colour is drawn from a 1 x 1 texture where the
// renderer samples at the given texture coordinates (the GPU renderers), and
// from a full texture on SDL's software renderer, which cuts sources in whole
// texels. Either way tiles of it, scaled, turned, tinted and smoothed, and
// the bitmap itself come out as from a bitmap that differs only in a far
// corner pixel, which these draws never reach.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "platform/app/Lib.h"
#include "support/SoftwareCanvas.h"

namespace {

constexpr int kOneColourW = 220, kOneColourH = 210;

std::pair<int, int> oneColourTextureSize(platform::BitmapData& b, SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_QueryTexture(b.texture(r), nullptr, nullptr, &w, &h);
    return {w, h};
}

std::vector<uint32_t> oneColourReadBack(SDL_Renderer* r) {
    std::vector<uint32_t> px(kOneColourW * kOneColourH);
    SDL_Rect all{0, 0, kOneColourW, kOneColourH};
    SDL_RenderSetClipRect(r, nullptr);
    EXPECT_EQ(SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), kOneColourW * 4), 0) << SDL_GetError();
    for (auto& p : px) p |= 0xFF000000u;
    return px;
}

void oneColourClear(SDL_Renderer* r) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0x20, 0x40, 0x60, 0xFF);
    SDL_RenderClear(r);
}

std::vector<uint32_t> oneColourScene(SDL_Renderer* r, const std::shared_ptr<platform::BitmapData>& bmp) {
    using platform::Tilesheet;
    oneColourClear(r);
    Tilesheet sheet(bmp);
    platform::Point c(20, 15);
    sheet.addTileRect(platform::Rectangle(0, 0, 40, 30), &c);
    platform::Sprite sprite;
    const int flags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;
    const double a = M_PI / 7, cs = std::cos(a), sn = std::sin(a);
    sheet.drawTiles(*sprite.graphics, {30, 30, 0, 1.3 * cs, 1.3 * sn, -1.3 * sn, 1.3 * cs, 0.7}, true, flags);
    sheet.drawTiles(*sprite.graphics, {90, 30, 0, 2, 0, 0, 0.5, 0.4, 1, 1, 1}, false, flags | Tilesheet::TILE_RGB);
    platform::RenderContext ctx;
    ctx.renderer = r;
    sprite.render(ctx);
    platform::Bitmap picture(bmp, true);
    picture.x = 10;
    picture.y = 60;
    picture.scaleX = picture.scaleY = 1.5;
    picture.alpha = 0.6;
    picture.render(ctx);
    return oneColourReadBack(r);
}

// Draws the scene from a one-colour bitmap and from its odd twin, compares,
// and follows the bitmap to and from one colour; the texture of one colour
// is expectSingle ? 1 x 1 : the bitmap's size.
void checkOneColourDrawing(SDL_Renderer* r, bool expectSingle) {
    const uint32_t colour = 0xB0E08020;
    auto flat = std::make_shared<platform::BitmapData>(128, 96, true, colour);
    auto odd = std::make_shared<platform::BitmapData>(128, 96, true, colour);
    odd->setPixel32(127, 95, 0xFF0000FF);
    const auto flatSize = expectSingle ? std::make_pair(1, 1) : std::make_pair(128, 96);
    auto got = oneColourScene(r, flat);
    EXPECT_EQ(oneColourTextureSize(*flat, r), flatSize);
    auto want = oneColourScene(r, odd);
    EXPECT_EQ(oneColourTextureSize(*odd, r), std::make_pair(128, 96));
    int differ = 0;
    for (int y = 0; y < kOneColourH; ++y)
        for (int x = 0; x < kOneColourW; ++x) {
            if (x >= 10 + 126 * 1.5 && y >= 60 + 94 * 1.5) continue;  // where the odd corner lands
            const uint32_t g = got[y * kOneColourW + x], w = want[y * kOneColourW + x];
            if (g != w && differ++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << g << " instead of " << w;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_NE(got[40 * kOneColourW + 30], 0xFF204060u);  // the scene drew something

    // No longer one colour: the whole picture is uploaded; and back again.
    platform::Bitmap picture(flat);
    flat->setPixel32(64, 0, 0xFF00FF00);
    EXPECT_EQ(oneColourTextureSize(*flat, r), std::make_pair(128, 96));
    platform::RenderContext ctx;
    ctx.renderer = r;
    oneColourClear(r);
    picture.render(ctx);
    EXPECT_EQ(oneColourReadBack(r)[64], 0xFF00FF00u);
    flat->fillRect(flat->rect(), 0xFF123456);
    EXPECT_EQ(oneColourTextureSize(*flat, r), flatSize);
    oneColourClear(r);
    picture.render(ctx);
    auto after = oneColourReadBack(r);
    EXPECT_EQ(after[64], 0xFF123456u);
    EXPECT_EQ(after[95 * kOneColourW + 127], 0xFF123456u);
    platform::BitmapData::rendererDestroyed(r);
}

} // namespace

TEST(OneColourTexture, TheSoftwareRendererKeepsTheWholePictureAndDrawsTheSame) {
    testsupport::SoftwareCanvas canvas(kOneColourW, kOneColourH);
    checkOneColourDrawing(canvas.renderer(), false);
}

// Needs a GPU renderer (under Xvfb, the GL one): scripts/test's real-window
// run picks these tests by name. The window is the platform's own, which
// keeps what the driver loads resident for the leak checker.
TEST(RealWindowOneColourTexture, AGpuRendererDrawsItFromOneTexel) {
    // The real-window run asks for the software renderer; this test needs the other kind.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
    try {
        platform::Lib::init(nullptr, kOneColourW, kOneColourH, 60, 0, platform::Lib::HARDWARE, "one colour", true);
    } catch (const std::exception& e) {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        GTEST_SKIP() << "no window: " << e.what();
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(platform::Lib::renderer(), &info);
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        platform::Lib::shutdown();
        GTEST_SKIP() << "no GPU renderer";
    }
    checkOneColourDrawing(platform::Lib::renderer(), true);
    platform::Lib::shutdown();
}
