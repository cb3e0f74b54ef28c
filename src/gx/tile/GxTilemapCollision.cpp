// GxTilemap: overlap tests and separation against the solid cells, rays and
// path finding over them.
#include <algorithm>
#include <cmath>

#include "gx/GxCamera.h"
#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/group/GxGroupBase.h"
#include "gx/system/GxCollisionType.h"
#include "gx/system/layer/Region.h"
#include "gx/tile/GxTilemap.h"
#include "gx/util/GxNumber.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"
#include "gx/util/loaders/CachedGraphics.h"

namespace gx {

namespace {

// Runs the test over the members of a group (any member type) or of a sprite
// group's inner group; false when the argument is neither.
template <class Test>
bool forMembers(const Ref<GxBasic>& set, bool& isSet, const Test& test) {
    // Cleared first, so the caller can tell "not a group" from "a group with no hit".
    isSet = false;
    if (set->collisionType == GxCollisionType::GROUP) {
        auto* group = dynamic_cast<const GxGroupBase*>(set.get());
        // A failed cast leaves isSet false, so the caller tests the argument itself as a single
        // object.
        if (!group) return false;
        isSet = true;
        const int n = group->slotCount();
        for (int i = 0; i < n; ++i) {
            Ref<GxBasic> m = group->slotAt(i);
            // Null slots are skipped, and the loop stops at the first member whose test succeeds.
            if (m && test(m)) return true;
        }
        return false;
    }
    if (set->collisionType == GxCollisionType::SPRITEGROUP) {
        auto* slots = dynamic_cast<const IGxMemberSlots*>(set.get());
        // A sprite group without member slots counts as no set at all.
        if (!slots || !slots->hasMemberSlots()) return false;
        isSet = true;
        const int32_t n = slots->memberSlotCount();
        for (int32_t i = 0; i < n; ++i) {
            Ref<GxBasic> m = slots->memberSlot(i);
            if (m && test(m)) return true;
        }
    }
    return false;
}

} // namespace

// Any index outside the cells, including the -1 that cellAt returns, is not solid. A cell is solid
// only when its value names a tile object whose allowCollisions is above zero.
bool GxTilemap::solidCell(int32_t index) const {
    if (!inCells(index)) return false;
    GxTile* t = tileObject(_data[static_cast<size_t>(index)]);
    return t && t->allowCollisions > 0;
}

int32_t GxTilemap::cellAt(double X, double Y) const {
    double dx = X - x, dy = Y - y;
    // Negated comparisons also reject NaN, points left of or above the map, and a zero cell size.
    if (!(dx >= 0) || !(dy >= 0) || !(_scaledTileWidth > 0) || !(_scaledTileHeight > 0)) return -1;
    double column = std::floor(dx / _scaledTileWidth), row = std::floor(dy / _scaledTileHeight);
    // Worked example: map at 0, cells of 16, point (40, 20) and a width of 10 give column 2, row 1
    // and index 12. A point exactly on the far edge gives column == widthInTiles, which returns
    // -1.
    if (column >= widthInTiles || row >= heightInTiles) return -1;
    return static_cast<int32_t>(row) * widthInTiles + static_cast<int32_t>(column);
}

// ---- collision ----

bool GxTilemap::overlapsWithCallback(const Ref<GxObject>& Object, SeparateFn Callback, bool FlipCallbackParams,
                                     const Ref<GxPoint>& Position) {
    if (!Object || widthInTiles <= 0 || heightInTiles <= 0) return false;
    // A given Position tests the map as if its origin stood there instead of at x, y.
    const double X = Position ? Position->x : x;
    const double Y = Position ? Position->y : y;
    const double sTW = _scaledTileWidth, sTH = _scaledTileHeight;
    const double ow = Object->get_width(), oh = Object->get_height();

    // Clamps to 0 to max; zero or less, and NaN, give 0.
    auto clampTo = [](double v, int32_t max) {
        if (!(v > 0)) return 0;  // also not a number
        return v < max ? static_cast<int32_t>(v) : max;
    };
    // Worked example: object x 40, origin 0, cells of 16 and object width 20 give first column 2
    // and an end of 2 + ceil(20/16) + 1 = 5, so columns 2 to 4 are scanned.
    double firstColumn = std::floor((Object->x - X) / sTW);
    double firstRow = std::floor((Object->y - Y) / sTH);
    int32_t selectionX = clampTo(firstColumn, widthInTiles);
    int32_t selectionY = clampTo(firstRow, heightInTiles);
    int32_t selectionWidth = clampTo(firstColumn + std::ceil(ow / sTW) + 1, widthInTiles);
    int32_t selectionHeight = clampTo(firstRow + std::ceil(oh / sTH) + 1, heightInTiles);

    // The shift between the test origin and the map's last position. Each tile's last position is
    // set by the same shift, so a separation callback sees the cell moving exactly as the map
    // moved.
    const double deltaX = X - last->x;
    const double deltaY = Y - last->y;
    bool results = false;
    for (int32_t row = selectionY; row < selectionHeight; ++row) {
        for (int32_t column = selectionX; column < selectionWidth; ++column) {
            int32_t i = row * widthInTiles + column;
            if (!inCells(i)) continue;
            int32_t value = _data[static_cast<size_t>(i)];
            // Negative cells, and values that name no tile object, are empty.
            if (value < 0 || static_cast<size_t>(value) >= _tileObjects.size()) continue;
            Ref<GxTile> tile = _tileObjects[static_cast<size_t>(value)];
            if (!tile) continue;
            // One tile object serves every cell with that value. It is repositioned for each cell,
            // so after the loop its position holds only the last cell visited.
            tile->width = sTW;
            tile->height = sTH;
            tile->x = X + column * sTW;
            tile->y = Y + row * sTH;
            tile->last->set(tile->x - deltaX, tile->y - deltaY);

            // Strict comparisons, so boxes that only touch at an edge do not overlap.
            bool overlapFound = Object->x + ow > tile->x && Object->x < tile->x + tile->width &&
                                Object->y + oh > tile->y && Object->y < tile->y + tile->height;
            // For a collidable tile, a given callback replaces the box test, and its result
            // decides the overlap.
            if (tile->allowCollisions != NONE && Callback)
                overlapFound = FlipCallbackParams ? Callback(Object, tile) : Callback(tile, Object);
            if (!overlapFound) continue;
            // The tile's own callback runs for any overlapping tile, collidable or not, when it
            // has no filter or the object matches the filter.
            if (tile->callbackFunction && (!tile->filter || tile->filter.isInstance(Object.get()))) {
                tile->mapIndex = i;
                // The callback may give the tile a new one while it runs.
                GxTile::Callback callback = tile->callbackFunction;
                callback(tile, Object);
            }
            // Only collidable tiles make the result true.
            if (tile->allowCollisions != NONE) results = true;
        }
    }
    return results;
}

bool GxTilemap::overlaps(const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace, Ref<GxCamera> Camera) {
    if (!ObjectOrGroup) return false;
    bool isSet;
    bool hit = forMembers(ObjectOrGroup, isSet, [&](const Ref<GxBasic>& m) {
        return tilemapOverlapsCallback(m, 0, 0, InScreenSpace, Camera);
    });
    // For a group, the answer is whether any member hit. Otherwise the argument is tested on its
    // own.
    if (isSet) return hit;
    return tilemapOverlapsCallback(ObjectOrGroup, 0, 0, InScreenSpace, Camera);
}

bool GxTilemap::tilemapOverlapsCallback(const Ref<GxBasic>& ObjectOrGroup, double, double, bool InScreenSpace,
                                        Ref<GxCamera> Camera) {
    // The two position arguments are ignored; the map is tested at its own position.
    const int kind = ObjectOrGroup ? ObjectOrGroup->collisionType : GxCollisionType::NONE;
    if (kind == GxCollisionType::OBJECT || kind == GxCollisionType::TILEMAP) {
        auto object = std::dynamic_pointer_cast<GxObject>(ObjectOrGroup);
        return object && overlapsWithCallback(object, nullptr, false, nullptr);
    }
    // Only groups are handed back; anything else would come back here for ever.
    if (kind == GxCollisionType::GROUP || kind == GxCollisionType::SPRITEGROUP)
        return overlaps(ObjectOrGroup, InScreenSpace, Camera);
    return false;
}

bool GxTilemap::overlapsAt(double X, double Y, const Ref<GxBasic>& ObjectOrGroup, bool InScreenSpace,
                           Ref<GxCamera> Camera) {
    if (!ObjectOrGroup) return false;
    bool isSet;
    bool hit = forMembers(ObjectOrGroup, isSet, [&](const Ref<GxBasic>& m) {
        return tilemapOverlapsAtCallback(m, X, Y, InScreenSpace, Camera);
    });
    if (isSet) return hit;
    return tilemapOverlapsAtCallback(ObjectOrGroup, X, Y, InScreenSpace, Camera);
}

bool GxTilemap::tilemapOverlapsAtCallback(const Ref<GxBasic>& ObjectOrGroup, double X, double Y, bool InScreenSpace,
                                          Ref<GxCamera> Camera) {
    const int kind = ObjectOrGroup ? ObjectOrGroup->collisionType : GxCollisionType::NONE;
    if (kind == GxCollisionType::OBJECT || kind == GxCollisionType::TILEMAP) {
        auto object = std::dynamic_pointer_cast<GxObject>(ObjectOrGroup);
        if (!object) return false;
        // _point is a member reused by every call, so its value holds only for this test.
        _point->set(X, Y);
        return overlapsWithCallback(object, nullptr, false, _point);
    }
    if (kind == GxCollisionType::GROUP || kind == GxCollisionType::SPRITEGROUP)
        return overlapsAt(X, Y, ObjectOrGroup, InScreenSpace, Camera);
    return false;
}

bool GxTilemap::overlapsPoint(const Ref<GxPoint>& point, bool InScreenSpace, Ref<GxCamera> Camera) {
    if (!point) return false;
    if (!InScreenSpace) {
        // The coordinates are copied before putWeak, and only the copies are used afterwards.
        double px = point->x, py = point->y;
        point->putWeak();
        return solidCell(cellAt(px, py));
    }
    if (!Camera) Camera = GxG::camera;
    if (!Camera) {
        point->putWeak();
        return false;
    }
    // This changes the caller's point: it subtracts the camera scroll before reading it.
    point->set_x(point->x - Camera->scroll->x);
    point->set_y(point->y - Camera->scroll->y);
    double px = point->x, py = point->y;
    getScreenXY(_point, Camera);
    point->putWeak();
    // The map's own cell lookup, placed where the camera shows the map.
    return solidCell(cellAt(px - _point->x + x, py - _point->y + y));
}

Ref<GxRect> GxTilemap::getBounds(Ref<GxRect> Bounds) {
    // Fills the given rectangle, or a pooled one when none is passed.
    if (!Bounds) Bounds = GxRect::get();
    Bounds->set(x, y, get_width(), get_height());
    return Bounds;
}

void GxTilemap::follow(Ref<GxCamera> Camera, int32_t Border, bool UpdateWorld) {
    if (!Camera) Camera = GxG::camera;
    if (!Camera) return;
    // Worked example: border 1, cells of 16, map at 0 and 320 wide give camera bounds from 16 with
    // a width of 288. The border is trimmed on both sides.
    Camera->setBounds(x + Border * _scaledTileWidth, y + Border * _scaledTileHeight,
                      get_width() - Border * _scaledTileWidth * 2, get_height() - Border * _scaledTileHeight * 2,
                      UpdateWorld);
}

Ref<GxSprite> GxTilemap::tileToGxSprite(int32_t X, int32_t Y, int32_t NewTile) {
    // Out of range gives null and leaves the map unchanged.
    if (X < 0 || Y < 0 || X >= widthInTiles || Y >= heightInTiles) return nullptr;
    int32_t value = getTile(X, Y);
    GxTile* tile = tileObject(value);

    bool haveRect = false;
    platform::Rectangle rect;
    if (tile && tile->visible() && region && region->width > 0) {
        // Worked example: tile 5 past the starting index, tile width 16, no spacing and a region
        // 64 wide give offset 80. That exceeds the width, so rowOffset is 1 * 16 and the offset
        // becomes 16; the source rect is (startX+16, startY+16).
        double offset = static_cast<double>(value - _startingIndex) * (region->spacingX + _tileWidth);
        double rowOffset = 0;
        if (offset >= region->width) {
            rowOffset = static_cast<double>(toInt32(offset / region->width)) * (region->spacingY + _tileHeight);
            offset = std::fmod(offset, static_cast<double>(region->width));
        }
        rect = platform::Rectangle(offset + region->startX, rowOffset + region->startY, _tileWidth, _tileHeight);
        haveRect = true;
    }

    auto sprite = make<GxSprite>();
    // Starts as a blank transparent graphic, so a cell with no drawable tile yields an empty
    // sprite.
    sprite->makeGraphic(_tileWidth, _tileHeight, 0x00000000, true);
    // Placed using the unscaled tile size, while the map's scale is copied onto the sprite.
    sprite->set_x(X * _tileWidth + x);
    sprite->set_y(Y * _tileHeight + y);
    sprite->scale->set(scale->x, scale->y);
    if (haveRect && cachedGraphics && cachedGraphics->bitmap) {
        if (auto pixels = sprite->get_pixels()) pixels->copyPixels(*cachedGraphics->bitmap, rect, platform::Point(0, 0));
        sprite->dirty = true;
        sprite->updateFrameData();
    }
    // The cell is replaced only after its pixels are copied, so the sprite shows the old tile.
    if (NewTile >= 0) setTile(X, Y, NewTile);
    return sprite;
}

// ---- rays ----

bool GxTilemap::ray(const Ref<GxPoint>& Start, const Ref<GxPoint>& End, Ref<GxPoint> Result, double Resolution) {
    // Returns true when the line is clear. When false, Result holds the hit in map-relative
    // coordinates, like curX.
    if (!Start || !End) return true;
    const double sTW = _scaledTileWidth, sTH = _scaledTileHeight;
    const double step = std::min(sTW, sTH) / Resolution;
    const double deltaX = End->x - Start->x;
    const double deltaY = End->y - Start->y;
    const double steps = std::ceil(std::sqrt(deltaX * deltaX + deltaY * deltaY) / step);
    const double startX = Start->x - x, startY = Start->y - y;
    // Both points are read above and not touched after putWeak.
    Start->putWeak();
    End->putWeak();
    // No cells to meet, or a line that cannot be sampled.
    if (widthInTiles <= 0 || heightInTiles <= 0 || !(step > 0) || !std::isfinite(steps)) return true;
    const double stepX = deltaX / steps;
    const double stepY = deltaY / steps;
    const double mapWidth = get_width(), mapHeight = get_height();

    // Starts one step back so that the first pass samples the start point itself.
    double curX = startX - stepX, curY = startY - stepY;
    for (double i = 0; i < steps; ++i) {
        curX += stepX;
        curY += stepY;
        // Samples off the map are skipped, not treated as an end to the line.
        if (curX < 0 || curX > mapWidth || curY < 0 || curY > mapHeight) continue;
        double column = std::floor(curX / sTW), row = std::floor(curY / sTH);
        // The far edges belong to no cell.
        if (column >= widthInTiles || row >= heightInTiles) continue;
        if (!solidCell(static_cast<int32_t>(row) * widthInTiles + static_cast<int32_t>(column))) continue;

        const double tileX = column * toInt32(sTW);
        const double tileY = row * toInt32(sTH);
        const double lx = curX - stepX, ly = curY - stepY;
        if (!Result) Result = GxPoint::get();

        // q is the side the line enters through: the left edge when moving right, the right edge
        // when moving left. ry is where the segment from the previous sample crosses that x. A
        // vertical line (stepX 0) gives a non-finite ry, which fails the range test, so the
        // horizontal sides are tried next.
        double q = tileX + (deltaX < 0 ? sTW : 0);
        double ry = ly + stepY * ((q - lx) / stepX);
        if (ry > tileY && ry < tileY + sTH) {
            Result->set(q, ry);
            return false;
        }
        q = tileY + (deltaY < 0 ? sTH : 0);
        double rx = lx + stepX * ((q - ly) / stepY);
        if (rx > tileX && rx < tileX + sTW) {
            Result->set(rx, q);
            return false;
        }
        // The line crosses no side inside the cell (it meets a corner, or the
        // first sample already lies in it): still blocked, hit at the sample.
        Result->set(curX, curY);
        return false;
    }
    return true;
}

// ---- paths ----

std::optional<GxTilemap::Path> GxTilemap::findPath(const Ref<GxPoint>& Start, const Ref<GxPoint>& End, bool Simplify,
                                                   bool RaySimplify, bool WideDiagonal) {
    if (!Start || !End) return std::nullopt;
    // Both ends must lie inside the map and on cells that are not solid.
    const int32_t startIndex = cellAt(Start->x, Start->y);
    const int32_t endIndex = cellAt(End->x, End->y);
    if (startIndex < 0 || endIndex < 0) return std::nullopt;
    if (solidCell(startIndex) || solidCell(endIndex)) return std::nullopt;

    // Stops the search as soon as the end cell's ring is reached.
    auto distances = computePathDistance(startIndex, endIndex, WideDiagonal, true);
    if (!distances) return std::nullopt;

    Path points;
    // The walk runs from the end back to the start, so the list starts at the end cell and
    // finishes at the start cell.
    walkPath(*distances, endIndex, points);
    if (points.empty()) return std::nullopt;
    // The outer cell centres are replaced with the exact points the caller gave.
    points.back()->set(Start->x, Start->y);
    points.front()->set(End->x, End->y);

    if (Simplify) simplifyPath(points);
    if (RaySimplify) raySimplifyPath(points);

    Path path;
    // Reads backwards so the path runs from start to end, and drops the slots that simplification
    // nulled.
    for (size_t i = points.size(); i-- > 0;)
        if (points[i]) path.push_back(points[i]);
    return path;
}

std::optional<std::vector<int32_t>> GxTilemap::computePathDistance(int32_t StartIndex, int32_t EndIndex,
                                                                    bool WideDiagonal, bool StopOnEnd) {
    const int32_t W = widthInTiles, H = heightInTiles;
    if (W <= 0 || H <= 0) return std::nullopt;
    const int32_t count = W * H;
    if (StartIndex < 0 || StartIndex >= count || EndIndex < 0 || EndIndex >= count) return std::nullopt;

    std::vector<int32_t> distances(static_cast<size_t>(count));
    // Codes: -2 is solid, -1 is not reached yet, and 0 or more is the number of steps from the
    // start. The start is set to 0 even when solid.
    for (int32_t i = 0; i < count; ++i) distances[static_cast<size_t>(i)] = solidCell(i) ? -2 : -1;
    distances[static_cast<size_t>(StartIndex)] = 0;

    auto d = [&](int32_t i) -> int32_t& { return distances[static_cast<size_t>(i)]; };
    std::vector<int32_t> neighbors{StartIndex}, current;
    int32_t distance = 1;
    bool foundEnd = false;
    // Breadth first, one ring per pass. Diagonal moves cost one step, the same as straight moves.
    while (!neighbors.empty()) {
        current.swap(neighbors);
        neighbors.clear();
        for (size_t k = 0; k < current.size(); ++k) {
            const int32_t c = current[k];
            if (c == EndIndex) {
                foundEnd = true;
                // Breaking here leaves the distances already written in this ring in place. The
                // cleared list ends the search.
                if (StopOnEnd) {
                    neighbors.clear();
                    break;
                }
            }
            const int32_t column = c % W;
            const bool left = column > 0, right = column < W - 1;
            // These guards stop a neighbour from wrapping to the other end of a row, and from
            // stepping above the first row or below the last.
            const bool up = c >= W, down = c < count - W;
            auto enter = [&](int32_t n) {
                if (d(n) == -1) {
                    d(n) = distance;
                    neighbors.push_back(n);
                }
            };
            if (up) enter(c - W);
            if (right) enter(c + 1);
            if (down) enter(c + W);
            if (left) enter(c - 1);
            // A wide diagonal does not squeeze between two solid cells' corners.
            auto diagonal = [&](bool inside, int32_t n, int32_t side1, int32_t side2) {
                if (!inside) return;
                // Worked example: with WideDiagonal on, a step from (1,1) to (2,0) is refused when
                // (1,0) or (2,1) is solid. With it off, the path may slip between two solid
                // corners.
                if (WideDiagonal && (d(side1) == -2 || d(side2) == -2)) return;
                enter(n);
            };
            diagonal(up && right, c - W + 1, c - W, c + 1);
            diagonal(right && down, c + W + 1, c + 1, c + W);
            diagonal(left && down, c + W - 1, c - 1, c + W);
            diagonal(up && left, c - W - 1, c - W, c - 1);
        }
        if (foundEnd && StopOnEnd) break;
        ++distance;
    }
    // An end walled off from the start yields no distances.
    if (!foundEnd) return std::nullopt;
    return distances;
}

// Follows strictly falling distances from Start until it reaches a 0 cell, pushing the centre of
// every cell visited, including the first.
void GxTilemap::walkPath(const std::vector<int32_t>& Data, int32_t Start, Path& Points) {
    const int32_t W = widthInTiles, H = heightInTiles;
    if (W <= 0) return;
    const int32_t count = std::min<int32_t>(W * H, static_cast<int32_t>(Data.size()));
    int32_t c = Start;
    while (true) {
        Points.push_back(GxPoint::get(x + (c % W) * _scaledTileWidth + _scaledTileWidth * 0.5,
                                      y + (c / W) * _scaledTileHeight + _scaledTileHeight * 0.5));
        // The point is pushed before this check, so the cell where the walk stops is always
        // included.
        if (c < 0 || c >= count || Data[static_cast<size_t>(c)] == 0) return;
        const int32_t here = Data[static_cast<size_t>(c)];
        const int32_t column = c % W;
        const bool left = column > 0, right = column < W - 1, up = c >= W, down = c < count - W;
        const struct {
            bool inside;
            int32_t n;
        } order[] = {{up, c - W},          {right, c + 1},         {down, c + W},         {left, c - 1},
                     {up && right, c - W + 1}, {right && down, c + W + 1}, {left && down, c + W - 1},
                     {up && left, c - W - 1}};
        int32_t next = -1;
        // Straight neighbours are tried first, then diagonals. The first one with a smaller
        // non-negative distance is taken.
        for (const auto& o : order) {
            if (!o.inside) continue;
            int32_t v = Data[static_cast<size_t>(o.n)];
            if (v >= 0 && v < here) {
                next = o.n;
                break;
            }
        }
        if (next < 0) return;  // a field with no way back
        c = next;
    }
}

// Drops the middle points of straight runs. last stays at the last kept point, so a longer run
// collapses to its two ends.
void GxTilemap::simplifyPath(Path& Points) {
    if (Points.size() < 3) return;
    Ref<GxPoint> last = Points[0];
    for (size_t i = 1; i + 1 < Points.size(); ++i) {
        Ref<GxPoint>& node = Points[i];
        const Ref<GxPoint>& next = Points[i + 1];
        if (!node || !last || !next) continue;
        // Worked example: (8,8), (24,8), (40,8) share y, so (24,8) is dropped. The slope test also
        // catches diagonal runs.
        if (last->x == next->x || last->y == next->y ||
            (node->x - last->x) / (node->y - last->y) == (node->x - next->x) / (node->y - next->y)) {
            // The dropped point is handed back with put and its slot nulled. Later steps skip null
            // slots.
            node->put();
            node = nullptr;
        } else {
            last = node;
        }
    }
}

// Drops each point that a clear ray from the current source can bypass. Worked example: with
// points A, B, C and A to C clear, B is removed. If A to C is blocked, B becomes the new source.
void GxTilemap::raySimplifyPath(Path& Points) {
    if (Points.empty()) return;
    Ref<GxPoint> source = Points[0];
    int64_t lastIndex = -1;
    for (size_t i = 1; i < Points.size(); ++i) {
        Ref<GxPoint> node = Points[i];
        if (!node) continue;
        // ray writes into the shared _point and calls putWeak on both points.
        if (ray(source, node, _point)) {
            if (lastIndex >= 0 && Points[static_cast<size_t>(lastIndex)]) {
                Points[static_cast<size_t>(lastIndex)]->put();
                Points[static_cast<size_t>(lastIndex)] = nullptr;
            }
        } else if (lastIndex >= 0) {
            source = Points[static_cast<size_t>(lastIndex)];
        }
        lastIndex = static_cast<int64_t>(i);
    }
}

} // namespace gx
