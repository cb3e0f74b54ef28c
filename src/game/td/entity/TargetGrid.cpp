#include "game/td/entity/TargetGrid.h"

namespace game {

void TargetGrid::build(const std::vector<Body>& bodies) {
    _sorted.clear();
    _start.clear();
    _cols = _rows = 0;
    if (bodies.empty()) return;
    int64_t x1 = bodies[0].x, y1 = bodies[0].y;
    _x0 = x1;
    _y0 = y1;
    _minCollision = _maxCollision = bodies[0].collision;
    for (const Body& b : bodies) {
        _x0 = std::min<int64_t>(_x0, b.x);
        _y0 = std::min<int64_t>(_y0, b.y);
        x1 = std::max<int64_t>(x1, b.x);
        y1 = std::max<int64_t>(y1, b.y);
        _minCollision = std::min<int64_t>(_minCollision, b.collision);
        _maxCollision = std::max<int64_t>(_maxCollision, b.collision);
    }
    _cellW = CELL;
    _cols = (x1 - _x0) / CELL + 1;
    _rows = (y1 - _y0) / CELL + 1;
    // Far-flung bodies would make a huge, sparse grid: cap it and let cells grow.
    while (_cols * _rows > 4096 + 4 * static_cast<int64_t>(bodies.size())) {
        _cols = (_cols + 1) / 2;
        _rows = (_rows + 1) / 2;
        _cellW *= 2;
    }
    // Counting sort by cell; a stable pass keeps index order within a cell.
    const auto cellOf = [this](const Body& b) {
        return static_cast<size_t>(((b.y - _y0) / _cellW) * _cols + (b.x - _x0) / _cellW);
    };
    _start.assign(static_cast<size_t>(_cols * _rows + 1), 0);
    for (const Body& b : bodies) ++_start[cellOf(b) + 1];
    for (size_t c = 1; c < _start.size(); ++c) _start[c] += _start[c - 1];
    std::vector<uint32_t> fill(_start.begin(), _start.end() - 1);
    _sorted.resize(bodies.size());
    for (const Body& b : bodies) _sorted[fill[cellOf(b)]++] = b;
}

} // namespace game
