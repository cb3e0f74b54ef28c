/*
 * Draws a Bitmap's pixels through SDL as a textured quad mapped by the render context, so
 * position, rotation, scale, alpha and clipping all come from the display list.
 */
#include "platform/display/Bitmap.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

void Bitmap::renderSelf(const RenderContext& ctx) {
    if (!ctx.renderer || !bitmapData || bitmapData->width() <= 0 || bitmapData->height() <= 0) return;
    SDL_Texture* texture = bitmapData->texture(ctx.renderer);
    if (!texture) return;
    const float w = static_cast<float>(bitmapData->width());
    const float h = static_cast<float>(bitmapData->height());
    // Alpha is clamped and then rounded, so 0.5 gives 128. The white vertex color leaves the
    // texture's colors unchanged.
    const Uint8 alpha = static_cast<Uint8>(std::clamp(ctx.alpha, 0.0, 1.0) * 255 + 0.5);
    const SDL_Color color{255, 255, 255, alpha};
    // Two triangles through the full transform, so rotation and scale apply.
    SDL_Vertex v[4];
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        double x, y;
        ctx.mapPoint(corners[i][0], corners[i][1], x, y);
        v[i].position = {static_cast<float>(x), static_cast<float>(y)};
        v[i].color = color;
        // Texture coordinates run from 0 to 1 across the bitmap, so the whole image fills the
        // mapped quad.
        v[i].tex_coord = {corners[i][0] / w, corners[i][1] / h};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureScaleMode(texture, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The clip is set on every draw, since the renderer keeps whatever clip the last draw left.
    if (ctx.clip) {
        SDL_Rect clip{ctx.clip->x, ctx.clip->y, ctx.clip->w, ctx.clip->h};
        SDL_RenderSetClipRect(ctx.renderer, &clip);
    } else {
        SDL_RenderSetClipRect(ctx.renderer, nullptr);
    }
    SDL_RenderGeometry(ctx.renderer, texture, v, 4, indices, 6);
}

} // namespace platform
