/*
 * Loads, edits and draws a grid of tile indices. loadMap parses the cells, optionally auto-tiles,
 * remaps and randomizes them, then cuts the tile picture into a region, makes one GxTile per index
 * and resolves each cell to a tile-sheet id in _rectIDs through updateFrameData. setTile and
 * setTileByIndex rewrite a cell and, when asked, recompute its id and its auto-tile neighbourhood.
 * draw keeps one buffer per camera, made lazily, and drawTilemap pushes the ids of the visible
 * window to the camera's draw stack; the scale callbacks and game resizes keep the map's size and
 * the buffer windows in step. Nothing is drawn until loadMap has set a graphic.
 */
#include "gx/tile/GxTilemap.h"

#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/GxCollisionType.h"
#include "gx/system/frontEnds/SignalFrontEnd.h"
#include "gx/system/layer/DrawStackItem.h"
#include "gx/system/layer/Region.h"
#include "gx/system/layer/TileSheetData.h"
#include "gx/system/layer/frames/GxFrame.h"
#include "gx/system/layer/frames/GxSpriteFrames.h"
#include "gx/util/GxDestroyUtil.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxRandom.h"
#include "gx/util/GxStringUtil.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "gx/util/loaders/TextureRegion.h"

namespace gx {

namespace {
// White space as in C: space plus the codes 9 to 13 (tab, newline, vertical tab, form feed,
// carriage return).
bool isSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// A cell of a comma-separated map: "0x" hexadecimal, else decimal with
// optional white space and sign; anything unreadable is 0.
int32_t readCell(const std::string& t) {
    // Hex cells read digits until the first non-hex character: "0x1F" gives 31, "0x1G" gives 1,
    // "0x" gives 0. No space is skipped here, so " 0x10" takes the decimal path and reads 0,
    // stopping at the x.
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        uint32_t v = 0;
        for (size_t i = 2; i < t.size(); ++i) {
            char c = t[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<uint32_t>(d);
        }
        return static_cast<int32_t>(v);
    }
    size_t i = 0;
    while (i < t.size() && isSpace(t[i])) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    uint32_t v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10 + static_cast<uint32_t>(t[i] - '0');
    // Negation is done in unsigned arithmetic, so " -12" gives -12 and overlong digit runs wrap
    // instead of failing.
    return static_cast<int32_t>(neg ? 0u - v : v);
}

} // namespace

// A function-local static, built on first use and shared by every map.
GxTilemapBuffer& GxTilemap::_helperBuffer() {
    static GxTilemapBuffer buffer;
    return buffer;
}

// Starts at zero size; the scale point is only created in postConstruct.
GxTilemap::GxTilemap() : GxObject(0, 0, 0, 0) {}

GxTilemap::~GxTilemap() = default;

void GxTilemap::postConstruct() {
    GxObject::postConstruct();
    collisionType = GxCollisionType::TILEMAP;
    set_immovable(true);
    set_moves(false);
    // Any later change of scale runs the matching callback, which recomputes the scaled tile size,
    // the map's width or height and each buffer's window.
    scale = std::make_shared<GxCallbackPoint>([this](GxPoint& p) { setScaleXCallback(p); },
                                              [this](GxPoint& p) { setScaleYCallback(p); },
                                              [this](GxPoint& p) { setScaleXYCallback(p); });
    scale->set(1, 1);
    if (GxG::signals) {
        auto self = std::static_pointer_cast<GxTilemap>(shared_from_this());
        // The listener is bound to a shared pointer to this map; _listening tells destroy that
        // there is one to remove.
        GxG::signals->gameResized->add(GxSignalListener<int, int>::bind(self, &GxTilemap::onGameResize));
        _listening = true;
    }
}

GxTilemap& GxTilemap::loadMap(const MapData& Data, const GraphicSource& TileGraphic, int32_t TileWidth,
                              int32_t TileHeight, int32_t AutoTile, int32_t StartingIndex, int32_t DrawIndex,
                              int32_t CollideIndex) {
    // auto_ keeps the mode for later setTile calls, which re-run auto-tiling around the edited
    // cell.
    auto_ = AutoTile;
    _startingIndex = StartingIndex <= 0 ? 0 : StartingIndex;

    if (const auto* text = std::get_if<std::string>(&Data)) {
        // Trailing white space is cut so a final newline adds no empty row.
        std::string t = *text;
        while (!t.empty() && isSpace(t.back())) t.pop_back();
        std::vector<std::string> rows = GxStringUtil::split(t, '\n');
        heightInTiles = static_cast<int32_t>(rows.size());
        widthInTiles = 0;
        std::vector<int32_t> cells;
        for (size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::string> columns = GxStringUtil::split(rows[r], ',');
            // The first row fixes the width: shorter rows are padded with 0 and longer ones cut,
            // so "1,2,3\n4,5" gives width 3 and cells 1,2,3,4,5,0.
            if (r == 0) widthInTiles = static_cast<int32_t>(columns.size());
            for (int32_t c = 0; c < widthInTiles; ++c)
                cells.push_back(static_cast<size_t>(c) < columns.size() ? readCell(columns[static_cast<size_t>(c)]) : 0);
        }
        _data = std::move(cells);
    } else if (const auto* array = std::get_if<std::vector<int32_t>>(&Data)) {
        // A plain array leaves widthInTiles and heightInTiles as they were; only totalTiles
        // follows from its length.
        _data = *array;
    } else {
        // Only the empty alternative reaches this throw.
        throw Error("Unexpected MapData format 'null' passed into loadMap. Map data must be CSV string or Array<Int>.");
    }

    totalTiles = static_cast<int32_t>(_data.size());

    // Auto-tiling turns every nonzero cell into a pattern value from 1 to 16, so indices start at
    // 1 and every index from 1 on is drawn. Cells are rewritten in ascending order; each rewritten
    // value is at least 1, so a cell that was positive still counts as filled for its later
    // neighbours.
    if (auto_ > OFF) {
        _startingIndex = 1;
        DrawIndex = 1;
        CollideIndex = 1;
        for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
    }
    (void)CollideIndex;  // every tile takes the map's own collision directions

    // The remap runs after auto-tiling: a value below the table's size is replaced by its entry
    // (negatives by 0), larger values stay. With remap {0,5,9}, a cell 2 becomes 9 and a cell 7
    // stays 7.
    if (customTileRemap) {
        const auto& remap = *customTileRemap;
        for (auto& v : _data)
            if (v < static_cast<int64_t>(remap.size())) v = v < 0 ? 0 : remap[static_cast<size_t>(v)];
    }

    // Each cell is compared with every entry of the random indices; a later matching entry
    // overrides an earlier one, and each match draws a number from the lambda or GxRandom even
    // when it has no choices. A draw that scales outside the choice list picks choice 0.
    if (_randomIndices) {
        std::function<double()> source = _randomLambda ? _randomLambda : [] { return GxRandom::float_(); };
        const auto& indices = *_randomIndices;
        for (auto& cell : _data) {
            int32_t old = cell;
            int32_t value = old;
            for (size_t j = 0; j < indices.size(); ++j) {
                if (old != indices[j]) continue;
                double r = source();
                if (!_randomChoices || j >= _randomChoices->size() || (*_randomChoices)[j].empty()) continue;
                const auto& choices = (*_randomChoices)[j];
                int32_t k = toInt32(r * static_cast<double>(choices.size()));
                if (k < 0 || static_cast<size_t>(k) >= choices.size()) k = 0;
                value = choices[static_cast<size_t>(k)];
            }
            cell = value;
        }
    }

    // The graphic is looked up or added through the bitmap front end; without one, or without a
    // bitmap, loading throws, naming the key when the graphic was given as a string.
    Ref<CachedGraphics> graphic = GxG::bitmap ? GxG::bitmap->addWithSpaces(TileGraphic, 0, 0, 1, 1, false, std::nullopt)
                                              : nullptr;
    if (!graphic || !graphic->bitmap) {
        std::string what = std::holds_alternative<std::string>(TileGraphic) ? "\"" + std::get<std::string>(TileGraphic) + "\""
                                                                             : "of this kind";
        throw Error("GxTilemap: there is no tile graphic " + what);
    }
    set_cachedGraphics(graphic);

    int32_t pictureWidth = graphic->bitmap->width();
    int32_t pictureHeight = graphic->bitmap->height();
    // Without a width the tiles are as wide as the picture is tall, so a 160x16 strip gives 16x16
    // tiles; without a height the tiles are square.
    _tileWidth = TileWidth > 0 ? TileWidth : pictureHeight;
    _tileHeight = TileHeight > 0 ? TileHeight : _tileWidth;

    // A texture region's own tile size wins over the arguments, and the arguments fill any size it
    // lacks; the code reads and fills the result of clone(), not the given region.
    if (const auto* texture = std::get_if<Ref<TextureRegion>>(&TileGraphic); texture && *texture && (*texture)->region) {
        region = (*texture)->region->clone();
        if (region->tileWidth > 0) _tileWidth = region->tileWidth;
        else region->tileWidth = _tileWidth;
        if (region->tileHeight > 0) _tileHeight = region->tileHeight;
        else region->tileHeight = _tileHeight;
    } else {
        // Otherwise the region covers the picture cut to whole tiles: a 100x40 picture with 16x16
        // tiles gives 96x32.
        int32_t w = _tileWidth > 0 ? pictureWidth / _tileWidth * _tileWidth : 0;
        int32_t h = _tileHeight > 0 ? pictureHeight / _tileHeight * _tileHeight : 0;
        region = std::make_shared<Region>(0, 0, _tileWidth, _tileHeight, 0, 0, w, h);
    }

    // The old tile objects are let go; reloading makes a fresh set.
    _tileObjects.clear();
    auto self = std::static_pointer_cast<GxTilemap>(shared_from_this());
    // One tile object for each region tile plus each index below the starting index; indices below
    // DrawIndex are hidden, and each takes the map's allowCollisions as it is now, so
    // setTileProperties has to come after loading to last.
    int32_t count = region->numTiles() + _startingIndex;
    _tileObjects.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i)
        _tileObjects.push_back(gx::make<GxTile>(self, i, _tileWidth, _tileHeight, i >= DrawIndex, allowCollisions));

    // The map's size is in scaled pixels: 20 columns of 16-pixel tiles at scale 2 give a width of
    // 640.
    _scaledTileWidth = _tileWidth * scale->x;
    _scaledTileHeight = _tileHeight * scale->y;
    set_width(widthInTiles * _scaledTileWidth);
    set_height(heightInTiles * _scaledTileHeight);

    // Needs the graphic, region and tile objects set above; it resolves every cell to its draw id.
    updateFrameData();
    return *this;
}

// The tables are only stored and take effect at the next loadMap. Random indices without at least
// one choice list throw, after the fields have already been replaced.
void GxTilemap::setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                                      std::optional<std::vector<int32_t>> randomIndices,
                                      std::optional<std::vector<std::vector<int32_t>>> randomChoices,
                                      std::function<double()> randomLambda) {
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
        throw Error("You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
                    "documentation of 'setCustomTileMappings' function.");
}

std::vector<int32_t> GxTilemap::getData(bool Simple) {
    // A copy, unlike the overload without arguments.
    if (!Simple) return _data;
    std::vector<int32_t> out(_data.size());
    for (size_t i = 0; i < _data.size(); ++i) {
        // A cell whose value has no tile object counts as 0.
        GxTile* t = tileObject(_data[i]);
        out[i] = t && t->allowCollisions > 0 ? 1 : 0;
    }
    return out;
}

// Only flags the camera buffers; cell draw ids are not recomputed here.
void GxTilemap::setDirty(bool Dirty) {
    for (auto& b : _buffers)
        if (b) b->dirty = Dirty;
}

GxTile* GxTilemap::tileObject(int32_t value) const {
    // Values are tile indices, so -1 or a value past the last tile made gives null.
    if (value < 0 || static_cast<size_t>(value) >= _tileObjects.size()) return nullptr;
    return _tileObjects[static_cast<size_t>(value)].get();
}

int32_t GxTilemap::getTile(int32_t X, int32_t Y) const {
    // An off-grid cell reads as 0, the same as an empty cell.
    if (X < 0 || Y < 0 || X >= widthInTiles || Y >= heightInTiles) return 0;
    return getTileByIndex(Y * widthInTiles + X);
}

int32_t GxTilemap::getTileByIndex(int32_t Index) const { return inCells(Index) ? _data[static_cast<size_t>(Index)] : 0; }

int32_t GxTilemap::getTileCollisions(int32_t Index) const {
    GxTile* t = tileObject(Index);
    // A value with no tile object reports NONE.
    return t ? t->allowCollisions : GxObject::NONE;
}

std::optional<std::vector<int32_t>> GxTilemap::getTileInstances(int32_t Index) const {
    std::vector<int32_t> out;
    // Only cells inside width times height and inside the loaded data are searched; the 64-bit
    // product keeps large grids from overflowing.
    int64_t n = static_cast<int64_t>(widthInTiles) * heightInTiles;
    for (int64_t i = 0; i < n && i < static_cast<int64_t>(_data.size()); ++i)
        if (_data[static_cast<size_t>(i)] == Index) out.push_back(static_cast<int32_t>(i));
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::vector<Ref<GxPoint>>> GxTilemap::getTileCoords(int32_t Index, bool Midpoint) const {
    if (widthInTiles <= 0) return std::nullopt;
    std::vector<Ref<GxPoint>> out;
    int64_t n = static_cast<int64_t>(widthInTiles) * heightInTiles;
    for (int64_t i = 0; i < n && i < static_cast<int64_t>(_data.size()); ++i) {
        if (_data[static_cast<size_t>(i)] != Index) continue;
        // With 10 columns, 16-pixel tiles at scale 1 and the map at 0,0, cell 23 is column 3, row
        // 2, giving 48,32, or 56,40 as a midpoint.
        double px = static_cast<double>(i % widthInTiles) * _scaledTileWidth + x;
        double py = static_cast<double>(i / widthInTiles) * _scaledTileHeight + y;
        if (Midpoint) {
            px += _scaledTileWidth * 0.5;
            py += _scaledTileHeight * 0.5;
        }
        out.push_back(GxPoint::get(px, py));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

bool GxTilemap::setTile(int32_t X, int32_t Y, int32_t Tile, bool UpdateGraphics) {
    if (X < 0 || Y < 0 || X >= widthInTiles || Y >= heightInTiles) return false;
    return setTileByIndex(Y * widthInTiles + X, Tile, UpdateGraphics);
}

bool GxTilemap::setTileByIndex(int32_t Index, int32_t Tile, bool UpdateGraphics) {
    if (!inCells(Index)) return false;
    _data[static_cast<size_t>(Index)] = Tile;
    // Without a graphics update the cell's draw id stays as it was until updateTile or
    // updateFrameData runs.
    if (!UpdateGraphics) return true;
    setDirty();
    if (auto_ == OFF) {
        updateTile(Index);
        return true;
    }
    // In auto mode the 3x3 block around the cell is re-auto-tiled and redrawn, as each neighbour's
    // pattern depends on this cell; the new value itself is replaced by its pattern unless it is
    // 0.
    int32_t w = widthInTiles;
    if (w <= 0) return true;
    int32_t row = Index / w, column = Index % w;
    for (int32_t r = row - 1; r <= row + 1; ++r) {
        for (int32_t c = column - 1; c <= column + 1; ++c) {
            if (r < 0 || r >= heightInTiles || c < 0 || c >= w) continue;
            autoTile(r * w + c);
            updateTile(r * w + c);
        }
    }
    return true;
}

void GxTilemap::setTileProperties(int32_t Tile, int32_t AllowCollisions, TileCallback Callback,
                                  const GxClass<GxObject>& CallbackFilter, int32_t Range) {
    // The range covers Tile to Tile+Range-1; the 64-bit counter keeps Tile+Range from overflowing,
    // and indices without a tile object are skipped.
    if (Range <= 0) Range = 1;
    for (int64_t i = Tile; i < static_cast<int64_t>(Tile) + Range; ++i) {
        GxTile* t = i <= INT32_MAX ? tileObject(static_cast<int32_t>(i)) : nullptr;
        if (!t) continue;
        t->allowCollisions = AllowCollisions;
        t->callbackFunction = Callback;
        t->filter = CallbackFilter;
    }
}

void GxTilemap::updateFrameData() {
    // Does nothing before a graphic and region are loaded, or with a tile size below 1.
    if (!cachedGraphics || _tileWidth < 1 || _tileHeight < 1 || !region) return;
    platform::Point origin(0, 0);
    framesData = cachedGraphics->get_tilesheet()->getSpriteSheetFrames(*region, &origin);
    // All cells start as -1, drawing nothing, and are then resolved one by one.
    _rectIDs.assign(static_cast<size_t>(totalTiles > 0 ? totalTiles : 0), -1);
    for (int32_t i = 0; i < totalTiles; ++i) updateTile(i);
}

void GxTilemap::updateTile(int32_t Index) {
    // Only cells covered by _rectIDs, those present at the last updateFrameData, are updated.
    if (Index < 0 || static_cast<size_t>(Index) >= _rectIDs.size()) return;
    int32_t value = getTileByIndex(Index);
    GxTile* t = tileObject(value);
    int32_t id = -1;
    if (t && t->visible() && framesData) {
        // Frames count from the starting index: with starting index 1, value 3 draws frame 2;
        // values below it, hidden tiles and missing frames keep -1.
        int64_t frame = static_cast<int64_t>(value) - _startingIndex;
        if (frame >= 0 && frame < static_cast<int64_t>(framesData->frames.size()) && framesData->frames[static_cast<size_t>(frame)])
            id = framesData->frames[static_cast<size_t>(frame)]->tileID;
    }
    _rectIDs[static_cast<size_t>(Index)] = id;
}

// The sum marks filled sides as bits: 1 above, 2 right, 4 below, 8 left, and a side at the map's
// edge counts as filled. A 0 cell is left alone, and the result is sum+1, from 1 to 16.
void GxTilemap::autoTile(int32_t Index) {
    if (!inCells(Index) || widthInTiles <= 0) return;
    auto& d = _data;
    auto at = [&](int64_t i) { return i >= 0 && i < static_cast<int64_t>(d.size()) ? d[static_cast<size_t>(i)] : 0; };
    int64_t i = Index, w = widthInTiles, total = totalTiles;
    if (d[static_cast<size_t>(i)] == 0) return;
    int32_t sum = 0;
    // In a 3-wide map of filled cells, the centre cell 4 gets 1+2+4+8 = 15 and becomes 16; cell 1
    // on the top row counts its top edge as filled and also becomes 16.
    if (i - w < 0 || at(i - w) > 0) sum += 1;
    if (i % w >= w - 1 || at(i + 1) > 0) sum += 2;
    if (i + w >= total || at(i + w) > 0) sum += 4;
    if (i % w <= 0 || at(i - 1) > 0) sum += 8;
    // ALT refines a fully enclosed cell by an empty diagonal: down-left gives 1, up-left 2,
    // up-right 4, down-right 8; later checks override earlier ones, so with several empty
    // diagonals the last one tested wins.
    if (auto_ == ALT && sum == 15) {
        if (i % w > 0 && i + w < total && at(i + w - 1) <= 0) sum = 1;
        if (i % w > 0 && i - w >= 0 && at(i - w - 1) <= 0) sum = 2;
        if (i % w < w - 1 && i - w >= 0 && at(i - w + 1) <= 0) sum = 4;
        if (i % w < w - 1 && i + w < total && at(i + w + 1) <= 0) sum = 8;
    }
    d[static_cast<size_t>(i)] = sum + 1;
}

void GxTilemap::draw() {
    GxCameraList* cameras = get_cameras();
    // Nothing is drawn before a graphic is loaded.
    if (!cameras || !cachedGraphics) return;
    for (size_t i = 0; i < cameras->size(); ++i) {
        Ref<GxCamera> camera = (*cameras)[i];
        if (!camera || !camera->visible() || !camera->exists()) continue;
        // Buffers are indexed like the camera list and made on the first draw for each camera.
        if (i >= _buffers.size()) _buffers.resize(i + 1);
        if (!_buffers[i]) _buffers[i] = createBuffer(camera);
        Ref<GxTilemapBuffer> buffer = _buffers[i];
        buffer->dirty = true;
        drawTilemap(*buffer, *camera);
    }
}

void GxTilemap::drawTilemap(GxTilemapBuffer& Buffer, GxCamera& Camera) {
    const double sTW = _scaledTileWidth, sTH = _scaledTileHeight;
    const int32_t W = widthInTiles, H = heightInTiles;
    // An empty grid draws nothing.
    if (W <= 0 || H <= 0) return;

    // _helperPoint is the map's origin on screen after the camera scroll times the scroll factor.
    _helperPoint.x = x - Camera.scroll->x * scrollFactor->x;
    _helperPoint.y = y - Camera.scroll->y * scrollFactor->y;
    // Each tile is drawn scaled by scale times tileScaleHack, 1.01 by default, so slightly larger
    // than its cell.
    const double sx = scale->x * tileScaleHack;
    const double sy = scale->y * tileScaleHack;

    Ref<DrawStackItem> item = Camera.getDrawStackItem(cachedGraphics, false, 0, false);
    if (!item) return;

    // The first visible cell comes from the scroll offset: a map at 0 and a scroll of 100 with
    // 16-pixel tiles give column floor(100/16) = 6.
    _point->x = Camera.scroll->x * scrollFactor->x - x;
    _point->y = Camera.scroll->y * scrollFactor->y - y;
    double firstColumn = sTW != 0 ? std::floor(_point->x / sTW) : 0;
    double firstRow = sTH != 0 ? std::floor(_point->y / sTH) : 0;
    int32_t screenXInTiles = std::isfinite(firstColumn) ? toInt32(firstColumn) : 0;
    int32_t screenYInTiles = std::isfinite(firstRow) ? toInt32(firstRow) : 0;
    // The window is clamped to stay inside the map; when the buffer is wider or taller than the
    // map the start goes negative, and the cells that gives are skipped by the index check below.
    if (screenXInTiles < 0) screenXInTiles = 0;
    if (screenXInTiles > W - Buffer.columns) screenXInTiles = W - Buffer.columns;
    if (screenYInTiles < 0) screenYInTiles = 0;
    if (screenYInTiles > H - Buffer.rows) screenYInTiles = H - Buffer.rows;

    const bool wholePixels = pixelPerfectRender;
    const int64_t cells = static_cast<int64_t>(_rectIDs.size());
    for (int32_t row = 0; row < Buffer.rows; ++row) {
        int64_t rowIndex = static_cast<int64_t>(screenYInTiles + row) * W + screenXInTiles;
        for (int32_t column = 0; column < Buffer.columns; ++column) {
            int64_t i = rowIndex + column;
            // Cells the array does not hold (a declared size larger than the
            // cells loaded) draw nothing.
            if (i < 0 || i >= cells) continue;
            int32_t id = _rectIDs[static_cast<size_t>(i)];
            // -1 marks cells whose tile is hidden or has no frame.
            if (id == -1) continue;
            double drawX = static_cast<double>(i % W) * sTW + _helperPoint.x;
            double drawY = std::floor(static_cast<double>(i / W)) * sTH + _helperPoint.y;
            // pixelPerfectRender snaps each tile to whole pixels.
            if (wholePixels) {
                drawX = std::floor(drawX);
                drawY = std::floor(drawY);
            }
            item->addTile(drawX, drawY, id, sx, 0, 0, sy, 1, 1, 1, 1);
        }
    }
    // The buffer records where its window starts, in scaled pixels.
    Buffer.x = screenXInTiles * sTW;
    Buffer.y = screenYInTiles * sTH;
}

Ref<GxTilemapBuffer> GxTilemap::createBuffer(const Ref<GxCamera>& Camera) {
    // Sized from the unscaled tile size, the grid and the camera, at the current scale.
    auto buffer = std::make_shared<GxTilemapBuffer>(_tileWidth, _tileHeight, widthInTiles, heightInTiles, Camera,
                                                    scale ? scale->x : 1, scale ? scale->y : 1);
    buffer->pixelPerfectRender = pixelPerfectRender;
    return buffer;
}

void GxTilemap::updateBuffers() {
    // Destroys every buffer; draw makes fresh ones for each camera on its next call.
    for (auto& b : _buffers)
        if (b) b->destroy();
    _buffers.clear();
}

// Measures each camera's window with the shared helper and rebuilds only buffers whose column or
// row count changed; cameras without a buffer yet get one here.
void GxTilemap::onGameResize(int, int) {
    GxCameraList* cameras = get_cameras();
    if (!cameras || !scale) return;
    size_t n = cameras->size();
    for (size_t i = 0; i < n && i < cameras->size(); ++i) {
        Ref<GxCamera> camera = (*cameras)[i];
        GxTilemapBuffer& helper = _helperBuffer();
        helper.updateColumns(_tileWidth, widthInTiles, scale->x, camera);
        helper.updateRows(_tileHeight, heightInTiles, scale->y, camera);
        if (i < _buffers.size() && _buffers[i] && _buffers[i]->columns == helper.columns && _buffers[i]->rows == helper.rows)
            continue;
        if (i < _buffers.size() && _buffers[i]) _buffers[i]->destroy();
        if (i >= _buffers.size()) _buffers.resize(i + 1);
        _buffers[i] = createBuffer(camera);
    }
}

bool GxTilemap::set_pixelPerfectRender(bool Value) {
    for (auto& b : _buffers)
        if (b) b->pixelPerfectRender = Value;
    return GxObject::set_pixelPerfectRender(Value);
}

Ref<CachedGraphics> GxTilemap::set_cachedGraphics(const Ref<CachedGraphics>& Value) {
    // The new graphic's use count goes up and the old one's down; assigning the same graphic
    // changes neither, and a null side is skipped.
    if (Value && Value != cachedGraphics) Value->set_useCount(Value->useCount() + 1);
    if (cachedGraphics && cachedGraphics != Value) cachedGraphics->set_useCount(cachedGraphics->useCount() - 1);
    cachedGraphics = Value;
    return Value;
}

void GxTilemap::setScaleXCallback(GxPoint& Scale) {
    // Keeps the scaled tile width and the map width in step with the scale, and resizes the window
    // of each buffer that has a matching camera.
    _scaledTileWidth = _tileWidth * Scale.x;
    set_width(_scaledTileWidth * widthInTiles);
    GxCameraList* cameras = get_cameras();
    if (!cameras) return;
    for (size_t i = 0; i < _buffers.size() && i < cameras->size(); ++i)
        if (_buffers[i]) _buffers[i]->updateColumns(_tileWidth, widthInTiles, Scale.x, (*cameras)[i]);
}

void GxTilemap::setScaleYCallback(GxPoint& Scale) {
    // The vertical counterpart: scaled tile height, map height and buffer rows.
    _scaledTileHeight = _tileHeight * Scale.y;
    set_height(_scaledTileHeight * heightInTiles);
    GxCameraList* cameras = get_cameras();
    if (!cameras) return;
    for (size_t i = 0; i < _buffers.size() && i < cameras->size(); ++i)
        if (_buffers[i]) _buffers[i]->updateRows(_tileHeight, heightInTiles, Scale.y, (*cameras)[i]);
}

void GxTilemap::setScaleXYCallback(GxPoint& Scale) {
    // Both axes, x first, then y.
    setScaleXCallback(Scale);
    setScaleYCallback(Scale);
}

void GxTilemap::destroy() {
    // Tile objects are destroyed first, then the buffers, cells and draw ids, and the graphic's
    // use count is released.
    for (auto& t : _tileObjects)
        if (t) t->destroy();
    _tileObjects.clear();
    updateBuffers();
    _data.clear();
    _rectIDs.clear();
    framesData = nullptr;
    set_cachedGraphics(nullptr);
    region = nullptr;
    if (scale) {
        scale->destroy();
        // Keep the point: callers may still read the scale of a destroyed map.
    }
    // Removing the listener needs a shared pointer to bind; when none can be had the listener is
    // not removed, and _listening is cleared either way.
    if (_listening && GxG::signals) {
        if (auto self = std::dynamic_pointer_cast<GxTilemap>(weak_from_this().lock()))
            GxG::signals->gameResized->remove(GxSignalListener<int, int>::bind(self, &GxTilemap::onGameResize));
        _listening = false;
    }
    GxObject::destroy();
}

} // namespace gx
