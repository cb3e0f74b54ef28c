#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gx/GxObject.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/tile/GxTile.h"
#include "gx/tile/GxTilemapBuffer.h"
#include "gx/util/GxCallbackPoint.h"
#include "gx/util/GxClass.h"
#include "platform/graphics/Point.h"

namespace gx {

class CachedGraphics;
class GxCamera;
class GxRect;
class GxSprite;
class GxSpriteFrames;
class Region;

// A rectangular grid of tile indices drawn from one picture cut into equal
// tiles. Each index has one GxTile holding its visibility and collision; each
// cell keeps the tile-sheet id it draws with, so drawing needs no lookups.
// Drawing pushes, per camera, only the window of cells the camera can see.
//
// Cells outside the map are refused: reads answer 0, writes answer false.
class GxTilemap : public GxObject {
    friend struct TestAccess;
public:
    static constexpr int32_t OFF = 0;
    static constexpr int32_t AUTO = 1;
    static constexpr int32_t ALT = 2;

    // Comma-separated rows of numbers, or the cells themselves (row by row;
    // set widthInTiles and heightInTiles before loading them).
    using MapData = std::variant<std::monostate, std::string, std::vector<int32_t>>;
    using TileCallback = GxTile::Callback;

    // Used only to compute window sizes.
    static GxTilemapBuffer& _helperBuffer();

protected:
    GX_MADE_BY_MAKE;
    GxTilemap();

public:
    ~GxTilemap() override;
    void postConstruct();

    int32_t auto_ = OFF;  // the auto-tile mode of the last load
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    double tileScaleHack = 1.01;
    std::optional<std::vector<int32_t>> customTileRemap;
    Ref<GxCallbackPoint> scale;
    Ref<Region> region;
    Ref<GxSpriteFrames> framesData;
    Ref<CachedGraphics> cachedGraphics;  // set through set_cachedGraphics
    std::function<double()> _randomLambda;

    void destroy() override;
    void draw() override;
    bool set_pixelPerfectRender(bool Value) override;

    virtual GxTilemap& loadMap(const MapData& MapData, const GraphicSource& TileGraphic, int32_t TileWidth = 0,
                               int32_t TileHeight = 0, int32_t AutoTile = OFF, int32_t StartingIndex = 0,
                               int32_t DrawIndex = 1, int32_t CollideIndex = 1);
    virtual void setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                                       std::optional<std::vector<int32_t>> randomIndices = std::nullopt,
                                       std::optional<std::vector<std::vector<int32_t>>> randomChoices = std::nullopt,
                                       std::function<double()> randomLambda = nullptr);
    // The map's own cells (not a copy): later changes show through it.
    std::vector<int32_t>& getData() { return _data; }
    // Simple: 1 for each cell whose tile is solid on some side, else 0.
    // Not simple: a copy of the cells.
    virtual std::vector<int32_t> getData(bool Simple);
    virtual void setDirty(bool Dirty = true);

    virtual int32_t getTile(int32_t X, int32_t Y) const;
    virtual int32_t getTileByIndex(int32_t Index) const;
    virtual int32_t getTileCollisions(int32_t Index) const;
    // Cell indices holding the tile index, ascending; nothing when none do.
    virtual std::optional<std::vector<int32_t>> getTileInstances(int32_t Index) const;
    // Pooled points (owned by the caller) of the cells holding the index.
    virtual std::optional<std::vector<Ref<GxPoint>>> getTileCoords(int32_t Index, bool Midpoint = true) const;
    virtual bool setTile(int32_t X, int32_t Y, int32_t Tile, bool UpdateGraphics = true);
    virtual bool setTileByIndex(int32_t Index, int32_t Tile, bool UpdateGraphics = true);
    virtual void setTileProperties(int32_t Tile, int32_t AllowCollisions = GxObject::ANY, TileCallback Callback = nullptr,
                                   const GxClass<GxObject>& CallbackFilter = {}, int32_t Range = 1);

    // ---- collision: the solid cells act as immovable objects of cell size ----
    bool overlaps(const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace = false, Ref<GxCamera> Camera = nullptr) override;
    bool overlapsAt(double X, double Y, const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace = false,
                    Ref<GxCamera> Camera = nullptr) override;
    // True when the cell under the point is solid; points off the map are not.
    bool overlapsPoint(const Ref<GxPoint>& point, bool InScreenSpace = false, Ref<GxCamera> Camera = nullptr) override;
    virtual bool tilemapOverlapsCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                         Ref<GxCamera> Camera);
    virtual bool tilemapOverlapsAtCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                           Ref<GxCamera> Camera);
    // Moves each cell's tile object onto the cells under the object and tests
    // them; the callback, when given, decides for solid cells.
    bool overlapsWithCallback(const Ref<GxObject>& Object, SeparateFn Callback = nullptr,
                              bool FlipCallbackParams = false, const Ref<GxPoint>& Position = nullptr) override;
    virtual Ref<GxRect> getBounds(Ref<GxRect> Bounds = nullptr);
    virtual void follow(Ref<GxCamera> Camera = nullptr, int32_t Border = 0, bool UpdateWorld = true);
    // A new sprite showing the cell's tile; a NewTile of 0 or more replaces
    // the cell. Null for a cell off the map.
    virtual Ref<GxSprite> tileToGxSprite(int32_t X, int32_t Y, int32_t NewTile = 0);

    // ---- rays and paths over the solid cells ----
    using Path = std::vector<Ref<GxPoint>>;
    // True when no solid cell lies on the sampled line; otherwise false with
    // the impact (relative to the map's position) written into Result.
    virtual bool ray(const Ref<GxPoint>& Start, const Ref<GxPoint>& End, Ref<GxPoint> Result = nullptr,
                     double Resolution = 1);
    // Pooled points from Start to End around the solid cells (the caller owns
    // them), or nothing when an end is solid, off the map or unreachable.
    virtual std::optional<Path> findPath(const Ref<GxPoint>& Start, const Ref<GxPoint>& End, bool Simplify = true,
                                         bool RaySimplify = false, bool WideDiagonal = true);
    // Steps from the start cell to every cell reached (-2 solid, -1 not
    // reached), or nothing when the end cell was not reached.
    virtual std::optional<std::vector<int32_t>> computePathDistance(int32_t StartIndex, int32_t EndIndex,
                                                                    bool WideDiagonal, bool StopOnEnd = true);
    virtual void walkPath(const std::vector<int32_t>& Data, int32_t Start, Path& Points);
    // Both thin a path in place, replacing removable points by null.
    virtual void simplifyPath(Path& Points);
    virtual void raySimplifyPath(Path& Points);

    virtual void updateFrameData();
    virtual void updateTile(int32_t Index);
    virtual void autoTile(int32_t Index);

    virtual void updateBuffers();
    virtual void drawTilemap(GxTilemapBuffer& Buffer, GxCamera& Camera);
    virtual Ref<GxTilemapBuffer> createBuffer(const Ref<GxCamera>& Camera);
    virtual void onGameResize(int Width, int Height);

    virtual Ref<CachedGraphics> set_cachedGraphics(const Ref<CachedGraphics>& Value);

    // Fields by name: the grid's size and the cell operations getTile(x, y)
    // and setTile(x, y, tile, updateGraphics = true).
    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }
    virtual void setScaleXYCallback(GxPoint& Scale);
    virtual void setScaleXCallback(GxPoint& Scale);
    virtual void setScaleYCallback(GxPoint& Scale);

private:
    std::optional<std::vector<int32_t>> _randomIndices;
    std::optional<std::vector<std::vector<int32_t>>> _randomChoices;
    std::vector<Ref<GxTilemapBuffer>> _buffers;
    std::vector<int32_t> _data;
    int32_t _tileWidth = 0;
    int32_t _tileHeight = 0;
    double _scaledTileWidth = 0;
    double _scaledTileHeight = 0;
    std::vector<Ref<GxTile>> _tileObjects;
    int32_t _startingIndex = 0;
    platform::Point _helperPoint;
    std::vector<int32_t> _rectIDs;

    bool _listening = false;
    bool inCells(int32_t i) const { return i >= 0 && static_cast<size_t>(i) < _data.size(); }
    // The tile object of a cell value, or nothing.
    GxTile* tileObject(int32_t value) const;
    bool solidCell(int32_t index) const;
    // The cell under a world point, or -1 off the map.
    int32_t cellAt(double X, double Y) const;
};

} // namespace gx
