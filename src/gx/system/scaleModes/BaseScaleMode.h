#pragma once

namespace gx {

// Placeholder of the scale mode; the full class replaces this file.
class BaseScaleMode {
public:
    virtual ~BaseScaleMode() = default;
    virtual void onMeasure(int width, int height) {}
};

} // namespace gx
