#pragma once
#include <cstdint>
#include <vector>

#include "gx/GxRef.h"
#include "platform/display/Tilesheet.h"

namespace gx {

class CachedGraphics;

// One batch of a camera's draw stack: tile records of one graphic and one
// set of flags, handed to the platform in one call. drawData keeps its grown
// length between frames; only `position` values belong to this frame.
class DrawStackItem {
public:
    virtual ~DrawStackItem() = default;

    Ref<CachedGraphics> graphics;
    std::vector<double> drawData;
    int32_t position = 0;
    Ref<DrawStackItem> next;
    bool colored = false;
    int32_t blending = 0;
    bool initialized = false;
    bool antialiasing = false;

    virtual void reset() {
        graphics = nullptr;
        initialized = false;
        antialiasing = false;
        position = 0;
    }
    virtual void dispose() {
        graphics = nullptr;
        drawData.clear();
        drawData.shrink_to_fit();
        next = nullptr;
    }

    // Writes one value at `position`, growing the array when needed.
    void push(double v) {
        if (static_cast<size_t>(position) < drawData.size()) drawData[static_cast<size_t>(position)] = v;
        else drawData.push_back(v);
        ++position;
    }
    // Appends one tile record (platform::TileRecord); the colour is kept
    // only in a coloured batch.
    void addTile(double x, double y, double id, double a, double b, double c, double d, double red, double green,
                 double blue, double alpha) {
        using R = platform::TileRecord;
        double* out = append(R::size(colored));
        out[R::X] = x;
        out[R::Y] = y;
        out[R::ID] = id;
        out[R::A] = a;
        out[R::B] = b;
        out[R::C] = c;
        out[R::D] = d;
        if (colored) {
            out[R::RED] = red;
            out[R::GREEN] = green;
            out[R::BLUE] = blue;
        }
        out[R::alpha(colored)] = alpha;
    }
    // Room for `count` values at `position`; the caller writes them and the
    // position is advanced past them.
    double* append(int32_t count) {
        size_t end = static_cast<size_t>(position) + static_cast<size_t>(count);
        if (drawData.size() < end) drawData.resize(end);
        double* out = drawData.data() + position;
        position += count;
        return out;
    }
};

} // namespace gx
