#pragma once
#include <string_view>

// Each music track's loop point in milliseconds: the end of its intro, where
// a repeat starts again (0 repeats the whole track). The game seeks there and
// the sound generator times each intro to end there, so this one table keeps
// the two in step. Kept free of the game's other headers: the generator
// compiles it too.
namespace game::music_loops {

struct LoopPoint {
    std::string_view id;
    double ms;
};

inline constexpr LoopPoint kTable[] = {
    {"bgm_01", 3301}, {"bgm_02", 0}, {"bgm_03", 9712}, {"bgm_04", 0}, {"bgm_05", 0},
    {"bgm_06", 4800}, {"bgm_07", 15670}, {"bgm_08", 0}, {"bgm_09", 0},
};

// 0 for an id that is not in the table.
constexpr double loopPointOf(std::string_view id) {
    for (const auto& p : kTable)
        if (p.id == id) return p.ms;
    return 0;
}

} // namespace game::music_loops
