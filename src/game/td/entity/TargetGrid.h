#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace game {

// Bodies (centre and radius) bucketed by square cells, so that a search for
// the first body within reach looks only at the cells reach can touch. The
// answer is the one a scan in index order gives: the smallest index whose
// centre lies within range + its radius, by the same integer test.
class TargetGrid {
public:
    static constexpr int32_t CELL = 64;

    struct Body {
        int32_t index, x, y, collision;
    };

    // Bodies in rising index order.
    void build(const std::vector<Body>& bodies);
    void clear() { _sorted.clear(); _start.clear(); _cols = _rows = 0; }
    bool empty() const { return _sorted.empty(); }

    // The smallest index within reach for which usable(index) holds, or -1.
    template <class Usable>
    int32_t first(int32_t x, int32_t y, int32_t range, Usable usable) const {
        if (_sorted.empty()) return -1;
        const int64_t r = std::max(std::llabs(int64_t(range) + _minCollision), std::llabs(int64_t(range) + _maxCollision));
        const int64_t cx0 = std::max<int64_t>(0, floorDiv(int64_t(x) - r - _x0, _cellW));
        const int64_t cy0 = std::max<int64_t>(0, floorDiv(int64_t(y) - r - _y0, _cellW));
        const int64_t cx1 = std::min<int64_t>(_cols - 1, floorDiv(int64_t(x) + r - _x0, _cellW));
        const int64_t cy1 = std::min<int64_t>(_rows - 1, floorDiv(int64_t(y) + r - _y0, _cellW));
        int32_t best = -1;
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx) {
                const size_t c = static_cast<size_t>(cy * _cols + cx);
                for (uint32_t i = _start[c]; i < _start[c + 1]; ++i) {
                    const Body& b = _sorted[i];
                    if (best >= 0 && b.index >= best) break;  // indices rise within a cell
                    const int64_t dx = int64_t(b.x) - x, dy = int64_t(b.y) - y;
                    const int64_t reach = int64_t(range) + b.collision;
                    if (dx * dx + dy * dy <= reach * reach && usable(b.index)) {
                        best = b.index;
                        break;
                    }
                }
            }
        return best;
    }

private:
    static int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    std::vector<Body> _sorted;
    std::vector<uint32_t> _start;
    int64_t _x0 = 0, _y0 = 0, _cols = 0, _rows = 0;
    int64_t _minCollision = 0, _maxCollision = 0;
    int64_t _cellW = CELL;
};

} // namespace game
