/*
 * Stores numbered tiles, each a rectangle of one bitmap plus a centre, and turns packed tile
 * records into textured quads. drawTiles reads each record with the stride that strideFor gives
 * for the flags. It builds each tile's 2 x 2 transform and colour, then appends four vertices and
 * six indices to one CanvasGraphics batch. The getters return defaults for indices outside the
 * tile list.
 */
#include "platform/display/Tilesheet.h"

#include <cmath>

namespace platform {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> bitmap) : _bitmap(std::move(bitmap)) {}

int32_t Tilesheet::addTileRect(const Rectangle& rect, const Point* center) {
    // The new tile's index is the list size minus one, so the first tile gets 0.
    _tiles.push_back(Tile{rect, center ? *center : Point()});
    return static_cast<int32_t>(_tiles.size()) - 1;
}

void Tilesheet::drawTiles(CanvasGraphics& target, const double* data, size_t count, bool smooth, int flags) {
    if (!_bitmap) return;
    const int stride = strideFor(flags);
    // A trailing partial record is dropped: 17 values at stride 8 give 2 records, and the last
    // value is ignored.
    const size_t records = count / static_cast<size_t>(stride);
    // Only the blend bits (0xF0000) reach the batch, and it is added before the empty check, so
    // zero records still leave an empty batch.
    CanvasGraphics::Batch& batch = target.addBatch(_bitmap, flags & 0xF0000, smooth);
    if (records == 0) return;
    batch.vertices.reserve(records * 4);
    batch.indices.reserve(records * 6);
    // A zero-sized bitmap is treated as 1 pixel so texture coordinates never divide by zero.
    const double texW = _bitmap->width() > 0 ? _bitmap->width() : 1;
    const double texH = _bitmap->height() > 0 ? _bitmap->height() : 1;
    const bool trans = flags & TILE_TRANS_2x2, rgb = flags & TILE_RGB, alpha = flags & TILE_ALPHA;
    // With TILE_TRANS_2x2 set, scale and rotation are ignored, matching strideFor, which then
    // counts no slots for them.
    const bool scale = !trans && (flags & TILE_SCALE), rotation = !trans && (flags & TILE_ROTATION);
    const int32_t nTiles = static_cast<int32_t>(_tiles.size());
    for (size_t r = 0; r < records; ++r) {
        const double* p = data + r * stride;
        const double idv = p[2];
        // A tile id this sheet does not have is refused, never read.
        if (!(idv >= 0 && idv < nTiles)) continue;
        // The cast drops any fraction, so an id of 2.7 draws tile 2.
        const Tile& tile = _tiles[static_cast<size_t>(idv)];
        size_t k = 3;
        double a = 1, b = 0, c = 0, d = 1;
        if (trans) {
            a = p[k];
            b = p[k + 1];
            c = p[k + 2];
            d = p[k + 3];
            k += 4;
        } else {
            double s = 1, rot = 0;
            if (scale) s = p[k++];
            if (rotation) rot = p[k++];
            // Rotation is in radians; s = 2 and rot = 0 give a = d = 2 and b = c = 0.
            double cs = std::cos(rot), sn = std::sin(rot);
            a = s * cs;
            b = s * sn;
            c = -s * sn;
            d = s * cs;
        }
        SDL_Color col{255, 255, 255, 255};
        if (rgb) {
            col.r = colourByte(p[k]);
            col.g = colourByte(p[k + 1]);
            col.b = colourByte(p[k + 2]);
            k += 3;
        }
        // k now points past any colour slots, so alpha is the record's last value.
        if (alpha) col.a = colourByte(p[k]);
        const double x = p[0], y = p[1];
        const double w = tile.rect.width, h = tile.rect.height;
        const double cx = tile.center.x, cy = tile.center.y;
        // Corners run top-left, top-right, bottom-right, bottom-left in tile pixels; the centre
        // offset puts the centre at (x, y), so a 16 x 16 tile centred at (8, 8) drawn at x = 100
        // has its first corner at 92.
        const double us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
        const int base = static_cast<int>(batch.vertices.size());
        for (int q = 0; q < 4; ++q) {
            const double lx = us[q] - cx, ly = vs[q] - cy;
            SDL_Vertex v;
            v.position.x = static_cast<float>(x + a * lx + c * ly);
            v.position.y = static_cast<float>(y + b * lx + d * ly);
            v.color = col;
            // Texture coordinates are the tile's bitmap pixels divided by the bitmap size.
            v.tex_coord.x = static_cast<float>((tile.rect.x + us[q]) / texW);
            v.tex_coord.y = static_cast<float>((tile.rect.y + vs[q]) / texH);
            batch.vertices.push_back(v);
        }
        // Two triangles share the 0-2 diagonal; base offsets the indices past earlier records in
        // the same batch.
        const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        batch.indices.insert(batch.indices.end(), idx, idx + 6);
    }
}

Point Tilesheet::getTileCenter(int32_t index) const {
    // Any index outside 0..numTiles()-1 answers a default Point.
    if (index < 0 || index >= numTiles()) return Point();
    return _tiles[static_cast<size_t>(index)].center;
}

Rectangle Tilesheet::getTileRect(int32_t index) const {
    if (index < 0 || index >= numTiles()) return Rectangle();
    return _tiles[static_cast<size_t>(index)].rect;
}

Rectangle Tilesheet::getTileUVs(int32_t index) const {
    Rectangle r = getTileRect(index);
    double w = _bitmap && _bitmap->width() > 0 ? _bitmap->width() : 1;
    double h = _bitmap && _bitmap->height() > 0 ? _bitmap->height() : 1;
    // The result holds u1 and v1 in its last two slots, not a width and height; a tile at x = 32,
    // 16 wide, on a 64-pixel bitmap gives u0 = 0.5 and u1 = 0.75.
    return Rectangle(r.x / w, r.y / h, r.right() / w, r.bottom() / h);
}

} // namespace platform
