#pragma once
#include <cstdint>
#include <functional>

#include "gx/GxObject.h"
#include "gx/util/GxClass.h"

namespace gx {

class GxTilemap;

// The shared settings of every cell of one tile index: whether cells of the
// index are drawn (visible), on which sides they are solid (allowCollisions)
// and the overlap callback.
class GxTile : public GxObject {
public:
    using Callback = std::function<void(const Ref<GxObject>&, const Ref<GxObject>&)>;

protected:
    GX_MADE_BY_MAKE;
    GxTile(const Ref<GxTilemap>& Tilemap, int32_t Index, double Width, double Height, bool Visible,
           int32_t AllowCollisions);

public:
    void postConstruct();

    Callback callbackFunction;
    GxClass<GxObject> filter;
    WeakRef<GxTilemap> tilemap;
    int32_t index = 0;
    int32_t mapIndex = 0;

    void destroy() override;

private:
    bool _ctorVisible;
    int32_t _ctorAllowCollisions;
};

} // namespace gx
