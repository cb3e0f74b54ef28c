/*
 * Turns text drawings into the enemy formation grids and places a grid's enemies through an
 * IEnemySpawner, row by row. The A and B formations have 10 rows, the C ones 12 and the EX ones 2,
 * each row 12 cells wide. wave returns the row above the placed grid, so calling it again with
 * that value stacks the next formation directly above.
 */
#include "game/td/entity/TDWaves.h"

#include <initializer_list>

#include "game/td/system/IEnemySpawner.h"

namespace game {

namespace {

// Rows drawn as text ("X" an enemy, "." nothing), the grid's first row first.
TDWaves::Grid grid(std::initializer_list<const char*> rows) {
    TDWaves::Grid g;
    for (const char* r : rows) {
        std::vector<int32_t> row;
        // Any character other than 'X' is an empty cell, and a row is as long as its string.
        for (const char* p = r; *p; ++p) row.push_back(*p == 'X' ? 1 : 0);
        g.push_back(row);
    }
    return g;
}

} // namespace

// clang-format off
const TDWaves::Grid TDWaves::pattern_A_1 = grid({
    "............", "X..........X", "............", "..X......X..", "............",
    "....X..X....", "............", "..X......X..", "............", "X..........X"});
const TDWaves::Grid TDWaves::pattern_A_2 = grid({
    "............", "X...X..X...X", "............", "..X......X..", "............",
    "....X..X....", "............", "..X......X..", "............", "X...X..X...X"});
const TDWaves::Grid TDWaves::pattern_A_3 = grid({
    "............", "X...X..X...X", "............", "..X......X..", "............",
    "X...X..X...X", "............", "..X......X..", "............", "X...X..X...X"});
const TDWaves::Grid TDWaves::pattern_A_4 = grid({
    "............", "X...X..X...X", "............", "..X..XX..X..", "............",
    "X...X..X...X", "............", "..X..XX..X..", "............", "X...X..X...X"});
const TDWaves::Grid TDWaves::pattern_A_5 = grid({
    "............", "..XX....XX..", "............", "..XX....XX..", "............",
    "..XX....XX..", "............", "...XX..XX...", "............", ".....XX....."});

const TDWaves::Grid TDWaves::pattern_B_1 = grid({
    "............", ".X........X.", "............", "...X....X...", "............",
    ".....XX.....", "............", "...X....X...", "............", ".X........X."});
const TDWaves::Grid TDWaves::pattern_B_2 = grid({
    "............", ".X...XX...X.", "............", "...X....X...", "............",
    ".....XX.....", "............", "...X....X...", "............", ".X...XX...X."});
const TDWaves::Grid TDWaves::pattern_B_3 = grid({
    "............", ".X...XX...X.", "............", "...X....X...", "............",
    ".X...XX...X.", "............", "...X....X...", "............", ".X...XX...X."});
const TDWaves::Grid TDWaves::pattern_B_4 = grid({
    "............", ".X...XX...X.", "............", "X..X....X..X", "............",
    ".X...XX...X.", "............", "X..X....X..X", "............", ".X...XX...X."});
const TDWaves::Grid TDWaves::pattern_B_5 = grid({
    "............", "X....XX....X", "............", "X....XX....X", "............",
    "X....XX....X", "............", ".X..X..X..X.", "............", "..XX....XX.."});

// The C formations are 12 rows tall, so a wave started at row s returns s - 12.
const TDWaves::Grid TDWaves::pattern_C_1 = grid({
    "............", "X..........X", "............", ".X........X.", "............", "..X......X..",
    "............", "...X....X...", "............", "....X..X....", "............", ".....XX....."});
const TDWaves::Grid TDWaves::pattern_C_2 = grid({
    "............", "X...X..X...X", "............", ".X.X....X.X.", "............", "..X......X..",
    "............", "...X....X...", "............", "....X..X....", "............", ".....XX....."});
const TDWaves::Grid TDWaves::pattern_C_3 = grid({
    "............", "X.X.X..X.X.X", "............", ".X.X....X.X.", "............", "..X......X..",
    "............", "...X.XX.X...", "............", "....X..X....", "............", ".....XX....."});
const TDWaves::Grid TDWaves::pattern_C_4 = grid({
    "............", "X.X.X..X.X.X", "............", ".X.X.XX.X.X.", "............", "..X.X..X.X..",
    "............", "...X.XX.X...", "............", "....X..X....", "............", ".....XX....."});

// Two rows each: an empty row, then one mirrored pair of enemies.
const TDWaves::Grid TDWaves::pattern_EX_1 = grid({"............", "X..........X"});
const TDWaves::Grid TDWaves::pattern_EX_2 = grid({"............", "..X......X.."});
const TDWaves::Grid TDWaves::pattern_EX_3 = grid({"............", "....X..X...."});
const TDWaves::Grid TDWaves::pattern_EX_4 = grid({"............", ".....XX....."});
// clang-format on

int32_t TDWaves::wave(IEnemySpawner& engine, int32_t start, const Grid& grid, const std::string& kind) {
    const int32_t n = static_cast<int32_t>(grid.size());
    // Last row first: rows with larger j sit higher (start - j), so the enemies farthest up are
    // passed to addEnemy first.
    for (int32_t j = n - 1; j >= 0; --j) {
        const auto& row = grid[static_cast<size_t>(j)];
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] == 1) engine.addEnemy(static_cast<int32_t>(x), start - j, kind);
    }
    // The grid covers rows start - n + 1 to start, so start - n is the first free row above;
    // pattern_A_1 from 0 returns -10, and the next formation begins there with its empty row.
    return start - n;
}

} // namespace game
