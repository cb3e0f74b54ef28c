#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/RenderContext.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/ColorTransform.h"

namespace platform {

// A colour channel or alpha from 0..1 (clamped) as a vertex colour byte.
inline Uint8 colourByte(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255 + 0.5);
}

// The display graphics of a sprite: a retained list of solid rectangles and
// tile batches, in the sprite's own coordinates. The list stays until
// clear(), and is drawn again on every presented frame, so a frame in which
// the engine does not draw shows the last picture.
class CanvasGraphics {
public:
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    void drawRect(double x, double y, double width, double height);
    void endFill();

    // One batch of textured quads (4 vertices and 6 indices a tile), added by
    // Tilesheet::drawTiles. Vertex positions are local; colours straight.
    struct Batch {
        std::shared_ptr<BitmapData> bitmap;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int blend = 0;  // the tile flags' blend bits
        bool smooth = false;
    };
    // Returns a batch to fill; its arrays keep their capacity between frames.
    Batch& addBatch(const std::shared_ptr<BitmapData>& bitmap, int blend, bool smooth);

    // Draws the list with the context's transform, alpha and clip, the colour
    // multipliers of the owner folded into the vertex colours. Returns the
    // number of platform draw calls made.
    int render(const RenderContext& ctx, const ColorTransform& ct) const;

    size_t commandCount() const { return _used; }
    const Batch* batchAt(size_t i) const;

private:
    struct Command {
        bool isFill = false;
        double x = 0, y = 0, w = 0, h = 0;
        uint32_t rgb = 0;
        double alpha = 1;
        Batch batch;
    };
    Command& next();

    std::vector<Command> _commands;  // reused; only the first _used count
    size_t _used = 0;
    bool _filling = false;
    uint32_t _fillRgb = 0;
    double _fillAlpha = 1;
    mutable std::vector<SDL_Vertex> _scratch;
};

} // namespace platform
