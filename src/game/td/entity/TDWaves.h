#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class IEnemySpawner;

// The enemy formations: grids of 12 columns, 1 = one enemy in that cell.
// Every row reads the same from both sides and every even row is empty, so
// stacked formations always keep an empty row between two rows of enemies.
class TDWaves {
public:
    using Grid = std::vector<std::vector<int32_t>>;

    static const Grid pattern_A_1, pattern_A_2, pattern_A_3, pattern_A_4, pattern_A_5;
    static const Grid pattern_B_1, pattern_B_2, pattern_B_3, pattern_B_4, pattern_B_5;
    static const Grid pattern_C_1, pattern_C_2, pattern_C_3, pattern_C_4;
    static const Grid pattern_EX_1, pattern_EX_2, pattern_EX_3, pattern_EX_4;

    // Places the grid as enemies of one kind: its first row at `start`, each
    // later row one higher (row start - j), last row first, columns left to
    // right. Answers the next free row above it, start - rows.
    static int32_t wave(IEnemySpawner& engine, int32_t start, const Grid& grid, const std::string& kind);
};

} // namespace game
