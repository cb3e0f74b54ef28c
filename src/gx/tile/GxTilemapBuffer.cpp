/*
 * Works out how many tile columns and rows one camera can show, capped at the map's own size, and
 * the pixel size of that window. The constructor runs the column update and then the row update
 * once, then marks the buffer dirty. Each update uses the camera it is given, or else the global
 * default camera. With neither, it uses a view of zero, which still yields one cell.
 */
#include "gx/tile/GxTilemapBuffer.h"

#include <algorithm>
#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"

namespace gx {

namespace {
// The smaller of the map's cells and the cells that fit in the view plus one.
int32_t fit(int32_t tile, int32_t inTiles, double scale, double view) {
    int32_t mapCells = inTiles < 0 ? 0 : inTiles;
    double cell = tile * scale;
    // Worked example: tile 16, scale 2 and a view of 100 give a cell of 32, then ceil(100/32)+1 =
    // 5 cells, which is capped by the map's cell count. A cell of zero or less falls back to the
    // whole map.
    double fits = cell > 0 ? std::ceil(view / cell) + 1 : static_cast<double>(mapCells);
    if (!(fits > 0)) return 0;  // a negative or NaN scale shows nothing
    return fits < mapCells ? static_cast<int32_t>(fits) : mapCells;
}
} // namespace

GxTilemapBuffer::GxTilemapBuffer(int32_t TileWidth, int32_t TileHeight, int32_t WidthInTiles, int32_t HeightInTiles,
                                 const Ref<GxCamera>& Camera, double ScaleX, double ScaleY) {
    GxTilemapBuffer::updateColumns(TileWidth, WidthInTiles, ScaleX, Camera);
    GxTilemapBuffer::updateRows(TileHeight, HeightInTiles, ScaleY, Camera);
    dirty = true;
}

void GxTilemapBuffer::updateColumns(int32_t TileWidth, int32_t WidthInTiles, double ScaleX, const Ref<GxCamera>& Camera) {
    Ref<GxCamera> camera = Camera ? Camera : GxG::camera;
    columns = fit(TileWidth, WidthInTiles, ScaleX, camera ? camera->width.get() : 0);
    // The pixel size follows the capped count, so a small map yields a window smaller than the
    // view.
    width = std::trunc(columns * TileWidth * ScaleX);
}

void GxTilemapBuffer::updateRows(int32_t TileHeight, int32_t HeightInTiles, double ScaleY, const Ref<GxCamera>& Camera) {
    Ref<GxCamera> camera = Camera ? Camera : GxG::camera;
    rows = fit(TileHeight, HeightInTiles, ScaleY, camera ? camera->height.get() : 0);
    height = std::trunc(rows * TileHeight * ScaleY);
}

} // namespace gx
