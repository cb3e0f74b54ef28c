/*
 * Cuts one bitmap into frames and frame sets and stores them by text keys, so asking twice for the
 * same cut returns the same objects. A frame key comes from its rectangle and origin, a set key
 * from the whole cut's parameters. Each new frame gets a tile id from the sheet (-1 without one)
 * and is registered in the key map, the name list and the frame array together.
 */
#include "gx/system/layer/TileSheetData.h"

#include "gx/system/layer/frames/GxRotatedFrame.h"
#include "gx/util/loaders/TexturePackerData.h"

#include "gx/util/GxNumber.h"

namespace gx {

// Members are initialised in declaration order and tileSheet is declared before bitmap, so the
// sheet is built from the parameter before it is moved away.
TileSheetData::TileSheetData(std::shared_ptr<platform::BitmapData> Bitmap)
    : tileSheet(std::make_shared<TileSheetExt>(Bitmap)), bitmap(std::move(Bitmap)) {}

Ref<GxFrame> TileSheetData::getFrame(const std::string& key) const {
    auto it = gxFrames.find(key);
    return it == gxFrames.end() ? nullptr : it->second;
}

std::string TileSheetData::getSpriteSheetFrameKey(const platform::Rectangle& rect, const platform::Point& point) const {
    return numberToString(rect.x) + "_" + numberToString(rect.y) + "_" + numberToString(rect.width) + "_" +
           numberToString(rect.height) + "_" + numberToString(point.x) + "_" + numberToString(point.y);
}

std::string TileSheetData::getKeyForSpriteSheetFrames(int32_t tileWidth, int32_t tileHeight, int32_t startX,
                                                      int32_t startY, int32_t endX, int32_t endY, int32_t spacingX,
                                                      int32_t spacingY, double pointX, double pointY) const {
    return intToString(tileWidth) + "_" + intToString(tileHeight) + "_" + intToString(startX) + "_" +
           intToString(startY) + "_" + intToString(endX) + "_" + intToString(endY) + "_" + intToString(spacingX) +
           "_" + intToString(spacingY) + "_" + numberToString(pointX) + "_" + numberToString(pointY);
}

bool TileSheetData::containsSpriteSheetFrames(int32_t tileWidth, int32_t tileHeight, int32_t startX,
                                              int32_t startY, int32_t endX, int32_t endY, int32_t spacingX,
                                              int32_t spacingY, double pointX, double pointY) const {
    return gxSpriteFrames.count(getKeyForSpriteSheetFrames(tileWidth, tileHeight, startX, startY, endX, endY,
                                                           spacingX, spacingY, pointX, pointY)) > 0;
}

Ref<GxSpriteFrames> TileSheetData::getSpriteSheetFrames(const Region& region, const platform::Point* origin) {
    const int32_t startX = region.startX, startY = region.startY;
    const int32_t endX = addWrap(startX, region.width), endY = addWrap(startY, region.height);
    const int32_t spacingX = region.spacingX, spacingY = region.spacingY;
    // A tile size of 0 means the whole region: 0 by 0 over a 64x32 region gives one 64x32 tile
    // with default origin (32,16).
    const int32_t tileWidth = region.tileWidth == 0 ? region.width : region.tileWidth;
    const int32_t tileHeight = region.tileHeight == 0 ? region.height : region.tileHeight;
    const double pointX = origin ? origin->x : tileWidth / 2.0;
    const double pointY = origin ? origin->y : tileHeight / 2.0;
    std::string key = getKeyForSpriteSheetFrames(tileWidth, tileHeight, startX, startY, endX, endY, spacingX,
                                                 spacingY, pointX, pointY);
    auto found = gxSpriteFrames.find(key);
    // The key covers size, start, end, spacing and origin, so a repeated cut returns the stored
    // set without cutting again.
    if (found != gxSpriteFrames.end()) return found->second;

    // The region counts with its own tile sizes; a 0 there gives one row or column, matching the
    // substituted size. A 64-wide region of 16-wide tiles with no spacing gives 4 columns.
    const int32_t rows = region.get_numRows(), cols = region.get_numCols();
    const platform::Point point(pointX, pointY);
    auto set = std::make_shared<GxSpriteFrames>(key);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            // Column c starts at startX + c*(tileWidth+spacingX); with width 16 and spacing 2,
            // column 3 starts 54 past startX.
            auto rect = std::make_shared<platform::Rectangle>(
                startX + c * (static_cast<double>(tileWidth) + spacingX),
                startY + r * (static_cast<double>(tileHeight) + spacingY), tileWidth, tileHeight);
            // Each rectangle goes through addSpriteSheetFrame, so a tile already cut by another
            // set with the same rect and origin is shared.
            set->addFrame(addSpriteSheetFrame(rect, point));
        }
    gxSpriteFrames[key] = set;
    return set;
}

Ref<GxFrame> TileSheetData::addSpriteSheetFrame(const std::shared_ptr<platform::Rectangle>& rect,
                                                const platform::Point& point) {
    std::string key = getSpriteSheetFrameKey(*rect, point);
    if (auto existing = getFrame(key)) return existing;
    // shared_from_this needs this object to be owned by a shared_ptr already.
    auto frame = std::make_shared<GxFrame>(shared_from_this());
    frame->tileID = tileSheet ? tileSheet->addTileRectID(*rect, &point) : -1;
    frame->name = key;
    frame->frame = rect;
    frame->trimmed = false;
    frame->sourceSize->set(rect->width, rect->height);
    frame->offset->set(0, 0);
    frame->center->set(rect->width / 2, rect->height / 2);
    registerFrame(key, frame);
    return frame;
}

// Keeps the key map, name list and frame array in step; both callers check getFrame first, so each
// key is registered once through them.
void TileSheetData::registerFrame(const std::string& key, const Ref<GxFrame>& frame) {
    gxFrames[key] = frame;
    frameNames.push_back(key);
    framesArr.push_back(frame);
}

int32_t TileSheetData::addTileRect(const platform::Rectangle& rect, const platform::Point* point) {
    return tileSheet ? tileSheet->addTileRectID(rect, point) : -1;
}

// The new sheet is filled from the old one before it replaces it.
void TileSheetData::onContext(std::shared_ptr<platform::BitmapData> newBitmap) {
    bitmap = std::move(newBitmap);
    auto fresh = std::make_shared<TileSheetExt>(bitmap);
    fresh->rebuildFromOld(tileSheet);
    tileSheet = fresh;
}

void TileSheetData::destroyFrameBitmapDatas() {
    for (auto& frame : framesArr)
        if (frame) frame->destroyBitmapDatas();
}

// Sets are destroyed before the frames they hold; with no sheet left, later cuts get tile id -1.
void TileSheetData::destroy() {
    bitmap = nullptr;
    if (tileSheet) tileSheet->destroy();
    tileSheet = nullptr;
    for (auto& kv : gxSpriteFrames)
        if (kv.second) kv.second->destroy();
    gxSpriteFrames.clear();
    for (auto& frame : framesArr)
        if (frame) frame->destroy();
    gxFrames.clear();
    frameNames.clear();
    framesArr.clear();
}

} // namespace gx

namespace gx {

Ref<GxSpriteFrames> TileSheetData::getTexturePackerFrames(TexturePackerData& data, int32_t startX, int32_t startY) {
    const std::string name = data.assetName.value_or("");
    auto found = gxSpriteFrames.find(name);
    // A stored null set does not count; it is rebuilt and overwrites the entry.
    if (found != gxSpriteFrames.end() && found->second) return found->second;
    // Parsing happens only when the set is missing; a null frame list gives an empty set that is
    // still stored.
    data.parseData();
    auto set = std::make_shared<GxSpriteFrames>(name);
    if (data.frames) {
        for (const auto& record : *data.frames) {
            if (record) set->addFrame(addTexturePackerFrame(*record, startX, startY));
        }
    }
    gxSpriteFrames[name] = set;
    return set;
}

// The start arguments are unused; the key is the record's name alone, so same-named frames of two
// atlases on one sheet share the first frame made.
Ref<GxFrame> TileSheetData::addTexturePackerFrame(const TextureAtlasFrame& record, int32_t, int32_t) {
    const std::string key = record.name.value_or("");
    if (auto existing = getFrame(key)) return existing;
    Ref<GxFrame> frame = record.rotated ? std::make_shared<GxRotatedFrame>(shared_from_this())
                                        : std::make_shared<GxFrame>(shared_from_this());
    frame->trimmed = record.trimmed;
    frame->name = key;
    if (record.sourceSize) frame->sourceSize->set(record.sourceSize->x, record.sourceSize->y);
    if (record.offset) frame->offset->set(record.offset->x, record.offset->y);
    frame->frame = std::make_shared<platform::Rectangle>(record.frame ? *record.frame : platform::Rectangle());
    const platform::Rectangle& r = *frame->frame;
    // A rotated frame swaps width and height for its centre: a 20x40 rect with offset (2,3) gives
    // centre (22,13).
    if (record.rotated) {
        frame->center->set(r.height / 2 + frame->offset->x, r.width / 2 + frame->offset->y);
    } else {
        frame->center->set(r.width / 2 + frame->offset->x, r.height / 2 + frame->offset->y);
    }
    frame->additionalAngle = record.additionalAngle;
    // The tile origin is the middle of the packed rect, ignoring offset and rotation, unlike the
    // frame centre above.
    const platform::Point point(r.width / 2, r.height / 2);
    frame->tileID = tileSheet ? tileSheet->addTileRectID(r, &point) : -1;
    registerFrame(key, frame);
    return frame;
}

} // namespace gx
