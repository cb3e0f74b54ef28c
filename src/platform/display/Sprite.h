#pragma once
#include <memory>

#include "platform/graphics/ColorTransform.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/graphics/CanvasGraphics.h"

namespace platform {

// The ordinary display container that game and engine classes derive from.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    // Vector graphics drawn under the children (fills and tile batches).
    std::shared_ptr<CanvasGraphics> graphics = std::make_shared<CanvasGraphics>();
    // Colour multipliers applied to this sprite's own graphics.
    ColorTransform colorTransform;

    void renderSelf(const RenderContext& ctx) override {
        if (graphics) graphics->render(ctx, colorTransform);
    }
};

} // namespace platform
