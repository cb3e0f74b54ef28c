/*
 * Records fills and textured triangle batches into a reusable command list, then replays them to
 * an SDL renderer. clear only resets the used count, so command slots and their vertex vectors
 * keep their storage for the next frame. drawRect records only between beginFill and endFill, and
 * addBatch returns a batch for the caller to fill with vertices and indices. render maps every
 * position through the context matrix, scales colours by the colour transform's multipliers, and
 * issues one SDL_RenderGeometry call per drawn command.
 */
#include "platform/graphics/CanvasGraphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Blend modes the renderer supports; screen needs a custom mode, which
// some renderers (the software one) refuse: then it draws as normal.
SDL_BlendMode blendFor(int blend) {
    // Only the bits under 0xF0000 choose the mode; anything other than the three values listed
    // blends normally.
    switch (blend & 0xF0000) {
    case 0x10000: return SDL_BLENDMODE_ADD;
    case 0x20000: return SDL_BLENDMODE_MUL;
    case 0x40000:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    default: return SDL_BLENDMODE_BLEND;
    }
}

} // namespace

void CanvasGraphics::clear() {
    // The slots are kept, so later calls to next() reuse them.
    _used = 0;
    _filling = false;
}

void CanvasGraphics::beginFill(uint32_t rgb, double alpha) {
    _filling = true;
    _fillRgb = rgb & 0xFFFFFF;
    _fillAlpha = alpha;
}

void CanvasGraphics::drawRect(double x, double y, double width, double height) {
    if (!_filling) return;
    Command& c = next();
    c.isFill = true;
    c.x = x;
    c.y = y;
    c.w = width;
    c.h = height;
    c.rgb = _fillRgb;
    c.alpha = _fillAlpha;
    // A reused slot may still hold a batch's bitmap; dropping it here releases the reference.
    c.batch.bitmap.reset();
}

void CanvasGraphics::endFill() { _filling = false; }

CanvasGraphics::Command& CanvasGraphics::next() {
    // A new slot is added only when every existing one is in use.
    if (_used == _commands.size()) _commands.emplace_back();
    return _commands[_used++];
}

CanvasGraphics::Batch& CanvasGraphics::addBatch(const std::shared_ptr<BitmapData>& bitmap, int blend, bool smooth) {
    Command& c = next();
    c.isFill = false;
    c.batch.bitmap = bitmap;
    // A reused slot's vertices and indices are cleared but keep their capacity.
    c.batch.vertices.clear();
    c.batch.indices.clear();
    c.batch.blend = blend;
    c.batch.smooth = smooth;
    return c.batch;
}

const CanvasGraphics::Batch* CanvasGraphics::batchAt(size_t i) const {
    // Returns null both for indices past the used count and for fill commands.
    if (i >= _used || _commands[i].isFill) return nullptr;
    return &_commands[i].batch;
}

int CanvasGraphics::render(const RenderContext& ctx, const ColorTransform& ct) const {
    if (!ctx.renderer) return 0;
    // A clip with no area hides everything, so nothing is issued.
    if (ctx.clip && (ctx.clip->w <= 0 || ctx.clip->h <= 0)) return 0;
    int calls = 0;
    const float a = static_cast<float>(ctx.a), b = static_cast<float>(ctx.b), c = static_cast<float>(ctx.c),
                d = static_cast<float>(ctx.d), tx = static_cast<float>(ctx.tx), ty = static_cast<float>(ctx.ty);
    const double alphaMul = ctx.alpha * ct.alphaMultiplier;
    // When all multipliers are 1, vertex colours are copied unchanged and the per-vertex
    // conversion is skipped.
    const bool plainColour = ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && alphaMul == 1;
    for (size_t i = 0; i < _used; ++i) {
        const Command& cmd = _commands[i];
        if (cmd.isFill) {
            // A negative or NaN size fails these tests, so those rectangles are skipped.
            if (!(cmd.w > 0) || !(cmd.h > 0)) continue;
            SDL_Color col{colourByte(((cmd.rgb >> 16) & 0xFF) / 255.0 * ct.redMultiplier),
                          colourByte(((cmd.rgb >> 8) & 0xFF) / 255.0 * ct.greenMultiplier),
                          colourByte((cmd.rgb & 0xFF) / 255.0 * ct.blueMultiplier), colourByte(cmd.alpha * alphaMul)};
            // A fill that ends fully transparent costs no draw call.
            if (col.a == 0) continue;
            double xs[4] = {cmd.x, cmd.x + cmd.w, cmd.x + cmd.w, cmd.x};
            double ys[4] = {cmd.y, cmd.y, cmd.y + cmd.h, cmd.y + cmd.h};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                v[k].position.x = static_cast<float>(ctx.a * xs[k] + ctx.c * ys[k] + ctx.tx);
                v[k].position.y = static_cast<float>(ctx.b * xs[k] + ctx.d * ys[k] + ctx.ty);
                v[k].color = col;
                v[k].tex_coord = {0, 0};
            }
            // Two triangles, 0-1-2 and 0-2-3, cover the transformed quad, which may be rotated or
            // sheared.
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(ctx.renderer, nullptr, v, 4, idx, 6);
            ++calls;
            continue;
        }
        const Batch& batch = cmd.batch;
        if (batch.vertices.empty() || !batch.bitmap) continue;
        SDL_Texture* tex = batch.bitmap->texture(ctx.renderer);
        if (!tex) continue;
        // If the renderer refuses the chosen mode, such as the custom screen mode, the batch draws
        // with normal blending.
        if (SDL_SetTextureBlendMode(tex, blendFor(batch.blend)) != 0) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, batch.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // _scratch is reused across batches and calls, so transforming vertices does not allocate
        // once it is large enough.
        _scratch.resize(batch.vertices.size());
        const SDL_Vertex* src = batch.vertices.data();
        SDL_Vertex* dst = _scratch.data();
        const size_t n = batch.vertices.size();
        for (size_t k = 0; k < n; ++k) {
            const float x = src[k].position.x, y = src[k].position.y;
            dst[k].position.x = a * x + c * y + tx;
            dst[k].position.y = b * x + d * y + ty;
            dst[k].tex_coord = src[k].tex_coord;
            if (plainColour) {
                dst[k].color = src[k].color;
            } else {
                const SDL_Color& s = src[k].color;
                dst[k].color = SDL_Color{colourByte(s.r / 255.0 * ct.redMultiplier), colourByte(s.g / 255.0 * ct.greenMultiplier),
                                         colourByte(s.b / 255.0 * ct.blueMultiplier), colourByte(s.a / 255.0 * alphaMul)};
            }
        }
        SDL_RenderGeometry(ctx.renderer, tex, dst, static_cast<int>(n), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
        ++calls;
    }
    // Returns how many geometry calls were issued, one per drawn fill or batch.
    return calls;
}

} // namespace platform
