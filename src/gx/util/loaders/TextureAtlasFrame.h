#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "gx/util/GxPoint.h"
#include "platform/graphics/Rectangle.h"

namespace gx {

// One picture of a texture atlas as its description states it.
class TextureAtlasFrame : public IGxDestroyable {
public:
    std::optional<std::string> name;
    // The area really taken on the sheet (width and height exchanged for a
    // picture stored turned).
    std::shared_ptr<platform::Rectangle> frame;
    bool rotated = false;
    bool trimmed = false;
    // Size of the whole upright picture, and where the stored area's corner lies in it.
    Ref<GxPoint> sourceSize;
    Ref<GxPoint> offset;
    int32_t additionalAngle = 0;

    void destroy() override {
        name.reset();
        frame.reset();
        sourceSize.reset();
        offset.reset();
    }
};

} // namespace gx
