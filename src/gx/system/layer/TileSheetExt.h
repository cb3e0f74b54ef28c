#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "platform/display/Tilesheet.h"

namespace gx {

// The record kept for each registered tile: its area and centre point.
class RectPointTileID : public IGxDestroyable {
public:
    RectPointTileID(int32_t ID, const platform::Rectangle& Rect, std::optional<platform::Point> Point)
        : rect(Rect), point(Point), id(ID) {}
    std::optional<platform::Rectangle> rect;
    std::optional<platform::Point> point;
    int32_t id;
    void destroy() override {
        rect.reset();
        point.reset();
    }
};

// A platform tile sheet that gives every distinct pair of rectangle and
// centre exactly one id, and can be rebuilt on a new bitmap keeping the ids.
class TileSheetExt : public platform::Tilesheet, public IGxDestroyable {
    friend class GxCamera;
    friend class GxGame;
public:
    using TileMap = std::unordered_map<std::string, Ref<RectPointTileID>>;

    explicit TileSheetExt(std::shared_ptr<platform::BitmapData> bitmap);

    int32_t numTiles = 0;
    Ref<TileMap> tileIDs;                    // null once destroyed
    Ref<std::vector<std::string>> tileOrder;  // keys by id; null once destroyed

    virtual void rebuildFromOld(const Ref<TileSheetExt>& old);
    virtual std::string getKey(const platform::Rectangle& rect, const platform::Point* point = nullptr) const;
    virtual int32_t addTileRectID(const platform::Rectangle& rect, const platform::Point* point = nullptr);
    void destroy() override;
    // Batches handed to the platform in the current frame.
    static int32_t drawCalls() { return _DRAWCALLS; }

private:
    // Batches handed to the platform in the current frame.
    static inline int32_t _DRAWCALLS = 0;
};

} // namespace gx
