/*
 * Holds the fixed table of the six stages, built once on first use as a function-local static map
 * keyed by id. Each stage pairs its name, money, next scenario and map path with a lambda that
 * lays out its enemies. The lambda stacks main formations with chain, places extra formations at
 * fixed rows with extras, and adds a boss in column 6. Every public getter looks the id up through
 * stage(), which throws for an unknown id; exists only tests.
 */
#include "game/td/system/TDLevels.h"

#include <map>
#include <utility>

#include "game/td/entity/TDWaves.h"
#include "game/td/system/IEnemySpawner.h"
#include "gx/GxError.h"

namespace game {

namespace {

using Grid = TDWaves::Grid;
using W = TDWaves;

// Stacks the grids upward from row 0; answers the row above the last one.
int32_t chain(IEnemySpawner& e, const std::string& kind, std::initializer_list<const Grid*> grids) {
    int32_t row = 0;
    // Each wave starts at the row the previous one answered, so the formations follow one another
    // without gaps or overlap.
    for (const Grid* g : grids) row = TDWaves::wave(e, row, *g, kind);
    return row;
}

// Extra formations at fixed rows, among the rows of the chain.
using Extras = std::vector<std::pair<const Grid*, int32_t>>;
void extras(IEnemySpawner& e, const std::string& kind, const Extras& list) {
    // These rows are fixed and independent of the chain; a row listed twice, as -100 is, places
    // two formations on it.
    for (const auto& [g, start] : list) TDWaves::wave(e, start, *g, kind);
}

// Stage 5's extra formations; stage 6 has them too, and five more.
const Extras& x5() {
    // Built once and shared by stages 5 and 6.
    static const Extras list = {
        {&W::pattern_EX_4, -10},  {&W::pattern_EX_3, -20},  {&W::pattern_EX_2, -30},  {&W::pattern_EX_1, -40},
        {&W::pattern_EX_4, -50},  {&W::pattern_EX_3, -60},  {&W::pattern_EX_2, -70},  {&W::pattern_EX_1, -80},
        {&W::pattern_EX_4, -90},  {&W::pattern_EX_3, -100}, {&W::pattern_EX_2, -100}, {&W::pattern_EX_2, -110},
        {&W::pattern_EX_1, -110}, {&W::pattern_EX_4, -120}, {&W::pattern_EX_3, -130}, {&W::pattern_EX_2, -130},
        {&W::pattern_EX_2, -140}, {&W::pattern_EX_1, -140}};
    return list;
}

const std::map<std::string, TDLevels::Stage>& table() {
    // Keys compare as strings, so the order "1" to "6" holds only because every id is a single
    // digit.
    static const std::map<std::string, TDLevels::Stage> levels = {
        {"1",
         {"ステージ 1", 60000, "sc_11", "level_1",
          [](IEnemySpawner& e) {
              int32_t end = chain(e, "santa_zako_1", {&W::pattern_A_1, &W::pattern_B_1, &W::pattern_A_2,
                                                      &W::pattern_B_2, &W::pattern_C_1, &W::pattern_C_2});
              // The boss goes two rows below the chain's answered row: a chain answering 40 puts
              // it at row 38.
              e.addEnemy(6, end - 2, "santa_1");
          }}},
        {"2",
         {"ステージ 2", 60000, "sc_22", "level_2",
          [](IEnemySpawner& e) {
              int32_t end = chain(e, "santa_zako_1", {&W::pattern_A_2, &W::pattern_B_2, &W::pattern_A_3,
                                                      &W::pattern_B_3, &W::pattern_C_2, &W::pattern_C_3});
              e.addEnemy(6, end - 2, "santa_2");
          }}},
        {"3",
         {"ステージ 3", 60000, "sc_32", "level_3",
          [](IEnemySpawner& e) {
              int32_t end = chain(e, "santa_zako_1", {&W::pattern_A_2, &W::pattern_B_2, &W::pattern_A_5,
                                                      &W::pattern_B_5, &W::pattern_C_1, &W::pattern_C_2});
              e.addEnemy(6, end - 2, "santa_3");
          }}},
        {"4",
         {"ステージ 4", 60000, "sc_42", "level_4",
          [](IEnemySpawner& e) {
              int32_t end = chain(e, "santa_zako_1",
                                  {&W::pattern_A_3, &W::pattern_B_3, &W::pattern_A_4, &W::pattern_B_4,
                                   &W::pattern_C_2, &W::pattern_C_3, &W::pattern_C_4});
              // An inline list, built each time the stage sets up, unlike x5.
              extras(e, "santa_zako_2",
                     {{&W::pattern_EX_4, -20}, {&W::pattern_EX_3, -40}, {&W::pattern_EX_2, -60},
                      {&W::pattern_EX_1, -80}, {&W::pattern_EX_4, -100}, {&W::pattern_EX_3, -120},
                      {&W::pattern_EX_2, -120}, {&W::pattern_EX_2, -140}, {&W::pattern_EX_1, -140}});
              e.addEnemy(6, end - 2, "santa_4");
          }}},
        {"5",
         {"ステージ 5", 60000, "sc_52", "level_5",
          [](IEnemySpawner& e) {
              int32_t end = chain(e, "santa_zako_1", {&W::pattern_A_3, &W::pattern_B_3, &W::pattern_A_4,
                                                      &W::pattern_B_4, &W::pattern_A_5, &W::pattern_C_3});
              extras(e, "santa_zako_2", x5());
              e.addEnemy(6, end - 2, "santa_5");
          }}},
        {"6",
         {"ステージ 6", 120000, "sc_03", "level_6",
          [](IEnemySpawner& e) {
              // The boss falls from the start, ahead of every wave.
              e.addEnemy(6, -10, "santa_7");
              // The answered row is unused here, since the boss was placed first at a fixed row.
              chain(e, "santa_zako_1_kai", {&W::pattern_A_4, &W::pattern_B_4, &W::pattern_A_5, &W::pattern_B_5,
                                            &W::pattern_C_3, &W::pattern_C_4});
              extras(e, "santa_zako_3", x5());
              // The five added rows run from -150 to -170, after the last of x5's.
              extras(e, "santa_zako_3",
                     {{&W::pattern_EX_4, -150}, {&W::pattern_EX_3, -160}, {&W::pattern_EX_2, -160},
                      {&W::pattern_EX_2, -170}, {&W::pattern_EX_1, -170}});
          }}},
    };
    return levels;
}

} // namespace

// Unlike the getters, this never throws.
bool TDLevels::exists(const std::string& id) { return table().count(id) != 0; }

std::vector<std::string> TDLevels::ids() {
    std::vector<std::string> out;
    // Map order, so "1" to "6".
    for (const auto& [id, s] : table()) out.push_back(id);
    return out;
}

const TDLevels::Stage& TDLevels::stage(const std::string& id) {
    auto it = table().find(id);
    // The message names the unknown id and the valid range.
    if (it == table().end()) throw gx::Error("Unknown stage id \"" + id + "\" (stages are \"1\" to \"6\")");
    // A reference into the static table, valid for the rest of the program.
    return it->second;
}

const std::string& TDLevels::getStageName(const std::string& id) { return stage(id).name; }
int32_t TDLevels::getInitMoney(const std::string& id) { return stage(id).money; }
const std::string& TDLevels::getAssetPath(const std::string& id) { return stage(id).path; }
const std::string& TDLevels::getNextSenario(const std::string& id) { return stage(id).nextSenario; }
// Runs the stage's lambda once; every enemy is added inside this call.
void TDLevels::setupEnemies(const std::string& id, IEnemySpawner& engine) { stage(id).setupEnemies(engine); }

} // namespace game
