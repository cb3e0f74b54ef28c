#pragma once
#include <cstdint>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"

namespace gx {

class GxObject;

// One cell of a quad-tree node's object list. Cells are pooled: a pooled
// cell has exists false and is linked into the pool through next.
class GxList final : public IGxDestroyable {
public:
    GxList() = default;

    Ref<GxObject> object;
    GxList* next = nullptr;
    bool exists = true;

    // A cell from the pool, or a new one.
    static GxList* recycle();
    // Sends this cell and the rest of its chain to the pool.
    void destroy() override;
    // Frees every pooled cell.
    static void clearCache();
    static int32_t pooledCount() { return _NUM_CACHED_GX_LIST; }

private:
    static inline int32_t _NUM_CACHED_GX_LIST = 0;
    static inline GxList* _cachedListsHead = nullptr;
};

} // namespace gx
