#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class NovelEngine;

// The story functions that scripts call ("call" lines): they hand control
// to other screens and take the story's route decisions. Functions that
// leave the story screen shut the interpreter down first.
class Functions {
public:
    using Args = std::vector<std::string>;

    struct Route {
        int32_t* counter;
        std::vector<std::string> scenes;
        std::string ending;
    };
    // Routes 1 to 5 (index 0 is route 1).
    static const std::vector<Route>& routes();

    // Enters the nine functions into the engine's table, in their order.
    static void registerAll(NovelEngine& engine);
    // The names scripts call them by, in that order.
    static const std::vector<std::string>& names();

    static void startTutorial(NovelEngine& engine, const Args& args);
    static void gotoTargetSenario(NovelEngine& engine, const Args& args);
    static void startTDGameState(NovelEngine& engine, const Args& args);
    static void gotoCharaPrologue(NovelEngine& engine, const Args& args);
    static void gotoCharaEnding(NovelEngine& engine, const Args& args);
    static void gotoStaffRoll(NovelEngine& engine, const Args& args);
    static void gotoShortClip(NovelEngine& engine, const Args& args);
    static void incrementYear(NovelEngine& engine, const Args& args);
    static void unchicchi1(NovelEngine& engine, const Args& args);

    // The route (1 to 5) whose counter reached the largest share of its
    // scenes; ties go to the lower number.
    static int bestRoute();
    // The prologue after a character clip, for years 1 to 6 ("sc_error" otherwise).
    static std::string prologueForYear(int year);
    // The scenario after the year's picture clip, for years 0 to 5 ("sc_error" otherwise).
    static std::string afterClipForYear(int year);
};

} // namespace game
