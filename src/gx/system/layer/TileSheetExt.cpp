/*
 * Hands out tile ids for a platform tile sheet. getKey turns each rectangle-and-point pair into a
 * text key, and addTileRectID returns the id already stored for that key or registers a new tile
 * and records it. tileIDs maps keys to records and tileOrder lists keys by id, so rebuildFromOld
 * can replay an old sheet's tiles in id order onto a new bitmap and then take over both tables.
 * destroy drops both tables, and a later addTileRectID starts them afresh.
 */
#include "gx/system/layer/TileSheetExt.h"

#include "gx/util/GxNumber.h"

namespace gx {

TileSheetExt::TileSheetExt(std::shared_ptr<platform::BitmapData> bitmap)
    : platform::Tilesheet(std::move(bitmap)), tileIDs(std::make_shared<TileMap>()),
      tileOrder(std::make_shared<std::vector<std::string>>()) {}

std::string TileSheetExt::getKey(const platform::Rectangle& rect, const platform::Point* point) const {
    // The rect-only key ends in "_" and a pointed key ends in the point's digits, so a rect alone
    // and the same rect with a point never share a key.
    std::string key = numberToString(rect.x) + "_" + numberToString(rect.y) + "_" + numberToString(rect.width) +
                      "_" + numberToString(rect.height) + "_";
    if (point) key += numberToString(point->x) + "_" + numberToString(point->y);
    return key;
}

int32_t TileSheetExt::addTileRectID(const platform::Rectangle& rect, const platform::Point* point) {
    std::string key = getKey(rect, point);
    if (tileIDs) {
        auto it = tileIDs->find(key);
        if (it != tileIDs->end()) return it->second->id;
    } else {
        // A destroyed sheet keeps drawing nothing new; start its tables again.
        tileIDs = std::make_shared<TileMap>();
        tileOrder = std::make_shared<std::vector<std::string>>();
    }
    addTileRect(rect, point);
    // The new id is the tile count before this call, so ids run 0, 1, 2 in registration order.
    // After a destroy, numTiles is not reset, so the fresh tileOrder is grown to the id and
    // earlier slots stay empty strings.
    int32_t id = numTiles;
    numTiles = id + 1;
    if (static_cast<int32_t>(tileOrder->size()) <= id) tileOrder->resize(static_cast<size_t>(id) + 1);
    (*tileOrder)[static_cast<size_t>(id)] = key;
    (*tileIDs)[key] = std::make_shared<RectPointTileID>(
        id, rect, point ? std::optional<platform::Point>(*point) : std::nullopt);
    return id;
}

void TileSheetExt::rebuildFromOld(const Ref<TileSheetExt>& old) {
    if (!old || !old->tileOrder || !old->tileIDs) return;
    // Tiles are re-added in id order so each gets the same index on the new sheet. Empty keys left
    // in tileOrder gaps, and records whose rect was cleared by destroy, take the placeholder
    // branch.
    for (const std::string& key : *old->tileOrder) {
        auto it = old->tileIDs->find(key);
        if (it == old->tileIDs->end() || !it->second->rect) {
            addTileRect(platform::Rectangle());  // keeps the numbering
            continue;
        }
        const auto& rec = it->second;
        addTileRect(*rec->rect, rec->point ? &*rec->point : nullptr);
    }
    // The tables are moved, not copied. The old sheet's fields are nulled before old->destroy,
    // because destroy would otherwise clear the shared records this sheet now uses.
    tileIDs = old->tileIDs;
    tileOrder = old->tileOrder;
    numTiles = old->numTiles;
    old->tileIDs = nullptr;
    old->tileOrder = nullptr;
    old->destroy();
}

void TileSheetExt::destroy() {
    tileOrder = nullptr;
    if (tileIDs)
        for (auto& kv : *tileIDs)
            if (kv.second) kv.second->destroy();
    tileIDs = nullptr;
}

} // namespace gx
