/*
 * Tests the fixed enemy wave grids and the per-stage records. TDWaves::wave reports each nonzero
 * grid cell to an IEnemySpawner as an enemy above the field and returns the row where the grid's
 * top edge lands, so later waves can be stacked further up. TDLevels maps the ids "1" to "6" to a
 * stage name, starting money, next scenario and map asset. It also builds each stage's enemies
 * through the same spawner interface. A recording spawner collects the calls in order so
 * positions, kinds and counts can be compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/td/entity/TDWaves.h"
#include "game/td/system/IEnemySpawner.h"
#include "game/td/system/TDLevels.h"
#include "gx/GxError.h"

using game::TDLevels;
using game::TDWaves;

namespace {

// One addEnemy call; the defaulted == lets whole call lists compare at once.
struct SpawnedEnemy {
    int32_t x, y;
    std::string kind;
    bool operator==(const SpawnedEnemy&) const = default;
};

// A spawner that only appends each call, keeping the order of the calls.
struct Recorder : game::IEnemySpawner {
    std::vector<SpawnedEnemy> enemies;
    void addEnemy(int32_t x, int32_t y, const std::string& kind) override { enemies.push_back({x, y, kind}); }
};

// Sums the cell values; the table below treats this sum as the grid's enemy count.
int count(const TDWaves::Grid& g) {
    int n = 0;
    for (const auto& row : g)
        for (int32_t v : row) n += v;
    return n;
}

} // namespace

TEST(TDWaves, PlacesTheGridUpwardFromTheStartRow) {
    Recorder r;
    // A_1 has 10 rows, so from start row 0 grid row j lands at y = 0 - 10 + j: row 1 at -9, row 9
    // at -1, and the return value -10 is where row 0 would sit.
    EXPECT_EQ(TDWaves::wave(r, 0, TDWaves::pattern_A_1, "k"), -10);
    std::vector<std::pair<int, int>> cells;
    for (const auto& e : r.enemies) cells.emplace_back(e.x, e.y);
    // Enemies come row by row from the top, left to right within each row.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{
                         {0, -9}, {11, -9}, {2, -7}, {9, -7}, {4, -5}, {7, -5}, {2, -3}, {9, -3}, {0, -1}, {11, -1}}));

    Recorder ex;
    // From -20 the two-row EX_4 grid puts its row 1 at -20 - 2 + 1 = -21 and returns -22.
    EXPECT_EQ(TDWaves::wave(ex, -20, TDWaves::pattern_EX_4, "z"), -22);
    EXPECT_EQ(ex.enemies, (std::vector<SpawnedEnemy>{{5, -21, "z"}, {6, -21, "z"}}));
}

TEST(TDWaves, GridsAreSymmetricWithEmptyEvenRows) {
    struct G {
        const char* name;
        const TDWaves::Grid& grid;
        size_t rows;
        int enemies;
    };
    const std::vector<G> grids = {
        {"A_1", TDWaves::pattern_A_1, 10, 10},  {"A_2", TDWaves::pattern_A_2, 10, 14},
        {"A_3", TDWaves::pattern_A_3, 10, 16},  {"A_4", TDWaves::pattern_A_4, 10, 20},
        {"A_5", TDWaves::pattern_A_5, 10, 18},  {"B_1", TDWaves::pattern_B_1, 10, 10},
        {"B_2", TDWaves::pattern_B_2, 10, 14},  {"B_3", TDWaves::pattern_B_3, 10, 16},
        {"B_4", TDWaves::pattern_B_4, 10, 20},  {"B_5", TDWaves::pattern_B_5, 10, 20},
        {"C_1", TDWaves::pattern_C_1, 12, 12},  {"C_2", TDWaves::pattern_C_2, 12, 16},
        {"C_3", TDWaves::pattern_C_3, 12, 20},  {"C_4", TDWaves::pattern_C_4, 12, 24},
        {"EX_1", TDWaves::pattern_EX_1, 2, 2},  {"EX_2", TDWaves::pattern_EX_2, 2, 2},
        {"EX_3", TDWaves::pattern_EX_3, 2, 2},  {"EX_4", TDWaves::pattern_EX_4, 2, 2},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.grid.size(), g.rows);
        EXPECT_EQ(count(g.grid), g.enemies);
        for (size_t j = 0; j < g.grid.size(); ++j) {
            const auto& row = g.grid[j];
            ASSERT_EQ(row.size(), 12u);
            // Each row equals its reverse, so every grid is mirrored about the field's centre
            // line.
            EXPECT_EQ(row, std::vector<int32_t>(row.rbegin(), row.rend())) << "row " << j;
            // Even rows are all zero; since every grid has an even row count, enemies placed from
            // an even start row fall only on odd rows.
            if (j % 2 == 0) {
                EXPECT_EQ(row, std::vector<int32_t>(12, 0)) << "row " << j;
            }
        }
    }
}

TEST(TDLevels, StageRecords) {
    struct S {
        const char* id;
        const char* name;
        int32_t money;
        const char* next;
        const char* map;
    };
    const std::vector<S> stages = {
        {"1", "ステージ 1", 60000, "sc_11", "level_1"}, {"2", "ステージ 2", 60000, "sc_22", "level_2"},
        {"3", "ステージ 3", 60000, "sc_32", "level_3"}, {"4", "ステージ 4", 60000, "sc_42", "level_4"},
        {"5", "ステージ 5", 60000, "sc_52", "level_5"}, {"6", "ステージ 6", 120000, "sc_03", "level_6"},
    };
    // Ids come back in stage order.
    EXPECT_EQ(TDLevels::ids(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    for (const auto& s : stages) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(TDLevels::getStageName(s.id), s.name);
        EXPECT_EQ(TDLevels::getInitMoney(s.id), s.money);
        EXPECT_EQ(TDLevels::getNextSenario(s.id), s.next);
        EXPECT_EQ(TDLevels::getAssetPath(s.id), s.map);
    }
}

TEST(TDLevels, UnknownStageIdsAreRefusedByName) {
    Recorder r;
    // Only the exact strings "1" to "6" are stages, so zero, seven, the empty string, a leading
    // zero and a word are all refused.
    for (const std::string id : {"0", "7", "", "01", "six"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(TDLevels::exists(id));
        try {
            TDLevels::getAssetPath(id);
            ADD_FAILURE() << "no error";
        } catch (const gx::Error& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + id + "\""), std::string::npos) << e.what();
        }
        // setupEnemies throws for these ids before any addEnemy call, which the empty recorder
        // checked afterwards confirms.
        EXPECT_THROW(TDLevels::setupEnemies(id, r), gx::Error);
    }
    EXPECT_TRUE(r.enemies.empty());
}

TEST(TDLevels, EnemiesPerStage) {
    struct S {
        const char* id;
        size_t total;
        std::map<std::string, int> kinds;
        int32_t topRow;
        int doubled;  // cells holding two enemies (an extra wave over the chain)
    };
    // Totals are the sums of the kinds, for example stage 4: 132 + 18 + 1 = 151; topRow is the
    // highest (most negative) row used.
    const std::vector<S> stages = {
        {"1", 77, {{"santa_zako_1", 76}, {"santa_1", 1}}, -66, 0},
        {"2", 97, {{"santa_zako_1", 96}, {"santa_2", 1}}, -66, 0},
        {"3", 95, {{"santa_zako_1", 94}, {"santa_3", 1}}, -66, 0},
        {"4", 151, {{"santa_zako_1", 132}, {"santa_zako_2", 18}, {"santa_4", 1}}, -141, 2},
        {"5", 147, {{"santa_zako_1", 110}, {"santa_zako_2", 36}, {"santa_5", 1}}, -141, 4},
        {"6", 169, {{"santa_zako_1_kai", 122}, {"santa_zako_3", 46}, {"santa_7", 1}}, -171, 8},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.id);
        Recorder r;
        TDLevels::setupEnemies(s.id, r);
        EXPECT_EQ(r.enemies.size(), s.total);
        std::map<std::string, int> kinds;
        std::map<std::pair<int, int>, int> perCell;
        // Starts at 0 because every enemy lies above the field, so the minimum found is the top
        // row.
        int32_t top = 0;
        for (const auto& e : r.enemies) {
            kinds[e.kind] += 1;
            perCell[{e.x, e.y}] += 1;
            top = std::min(top, e.y);
            // Every enemy stands above the field, in a column of it, on an odd row
            // (the stage 6 boss, alone, falls from an even one).
            EXPECT_LT(e.y, 0);
            EXPECT_TRUE(e.x >= 0 && e.x < 12);
            if (e.kind != "santa_7") {
                // Zako kinds sit on odd rows and the bosses on even ones; abs keeps the remainder
                // non-negative, since -9 % 2 is -1 in C++.
                EXPECT_EQ(std::abs(e.y) % 2, e.kind.rfind("santa_zako", 0) == 0 ? 1 : 0);
            }
        }
        EXPECT_EQ(kinds, s.kinds);
        EXPECT_EQ(top, s.topRow);
        int doubled = 0;
        for (const auto& [cell, n] : perCell) {
            EXPECT_LE(n, 2);
            // A cell holding two enemies comes from two waves overlapping; three in one cell would
            // fail the check above.
            doubled += n == 2;
        }
        EXPECT_EQ(doubled, s.doubled);
    }
}

TEST(TDLevels, BossPlacement) {
    Recorder one;
    TDLevels::setupEnemies("1", one);
    // Bosses stand in column 6 and are added last, except stage 6's, which is added first at the
    // even row -10.
    EXPECT_EQ(one.enemies.back(), (SpawnedEnemy{6, -66, "santa_1"}));
    Recorder four;
    TDLevels::setupEnemies("4", four);
    EXPECT_EQ(four.enemies.back(), (SpawnedEnemy{6, -78, "santa_4"}));
    Recorder five;
    TDLevels::setupEnemies("5", five);
    EXPECT_EQ(five.enemies.back(), (SpawnedEnemy{6, -64, "santa_5"}));
    Recorder six;
    TDLevels::setupEnemies("6", six);
    EXPECT_EQ(six.enemies.front(), (SpawnedEnemy{6, -10, "santa_7"}));
}
