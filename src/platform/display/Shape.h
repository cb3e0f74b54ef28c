#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/graphics/Graphics.h"

namespace platform {

// A display object that is only a vector drawing; it is drawn into bitmaps
// (BitmapData::draw), not shown on screen.
class Shape : public DisplayObject {
public:
    Shape() = default;
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

private:
    Graphics _graphics;
};

} // namespace platform
