/*
 * Story functions that scripts reach through "call" lines, each given the engine and the line's
 * comma-split arguments. The screen-changing ones shut the interpreter down and hand a ScreenFlow
 * screen to leave; the route ones read and advance the Reg choice counters through the routes
 * table and jump the interpreter to a scene. Reg::year picks the clip and the scenario that
 * follows clips and prologues, and skip mode with a cleared stage turns a tutorial or battle into
 * a jump to the next story scenario.
 */
#include "game/novel/system/Functions.h"

#include "game/Reg.h"
#include "gx/util/GxSave.h"
#include "game/common/BlindEffect.h"
#include "game/common/ScreenFlow.h"
#include "game/common/SoundPlayer.h"
#include "game/novel/NovelScript.h"
#include "game/novel/system/NovelEngine.h"
#include "game/td/system/TDLevels.h"
#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/util/GxTrace.h"

namespace game {

namespace {

// No arguments give empty text rather than an out-of-range read; an empty stage then reaches
// TDLevels::require as it is.
std::string firstArg(const Functions::Args& args) { return args.empty() ? std::string() : args[0]; }

// Stops the story's music and switches, now or after the blind has covered the screen.
void leave(NovelEngine& engine, double fade, ScreenFlow::Screen next) {
    ScreenFlow::leave(engine.getBlind(), fade, std::move(next), engine.soundPlayer());
}

// Stage numbers are 1-based: "3" reads flag 2. A number of 0 or less, or one past the flag count,
// counts as not cleared.
bool stageCleared(const std::string& stage) {
    int index = NovelScript::toInt(stage) - 1;
    return index >= 0 && index < static_cast<int>(Reg::bTDClearFlags.size()) && Reg::bTDClearFlags[index];
}

} // namespace

const std::vector<Functions::Route>& Functions::routes() {
    // Each route holds a pointer to its Reg counter, its scenes in the order they are taken, and
    // its ending scenario; a counter of n means n of the scenes have been shown.
    static const std::vector<Route> table = {
        {&Reg::nChoose01, {"sc_12", "sc_13", "sc_14", "sc_15", "sc_16"}, "sc_17"},
        {&Reg::nChoose02, {"sc_23", "sc_24", "sc_25", "sc_26"}, "sc_27"},
        {&Reg::nChoose03, {"sc_33", "sc_34", "sc_35"}, "sc_36"},
        {&Reg::nChoose04, {"sc_43", "sc_44"}, "sc_45"},
        {&Reg::nChoose05, {"sc_53"}, "sc_54"},
    };
    return table;
}

const std::vector<std::string>& Functions::names() {
    static const std::vector<std::string> list = {"startTutorial",   "gotoTargetSenario", "startTDGameState",
                                                  "gotoCharaPrologue", "gotoCharaEnding",  "gotoStaffRoll",
                                                  "gotoShortClip",   "incrementYear",     "UNCHICCHI1"};
    return list;
}

// The same names and order as names(); a function added here belongs in that list too.
void Functions::registerAll(NovelEngine& engine) {
    engine.addFunction("startTutorial", startTutorial);
    engine.addFunction("gotoTargetSenario", gotoTargetSenario);
    engine.addFunction("startTDGameState", startTDGameState);
    engine.addFunction("gotoCharaPrologue", gotoCharaPrologue);
    engine.addFunction("gotoCharaEnding", gotoCharaEnding);
    engine.addFunction("gotoStaffRoll", gotoStaffRoll);
    engine.addFunction("gotoShortClip", gotoShortClip);
    engine.addFunction("incrementYear", incrementYear);
    engine.addFunction("UNCHICCHI1", unchicchi1);
}

std::string Functions::prologueForYear(int year) {
    static const char* table[] = {"sc_21", "sc_31", "sc_41", "sc_51", "sc_61", "sc_error"};
    // Year 3 gives table[2], "sc_41"; year 0 or 7 gives "sc_error".
    return year >= 1 && year <= 6 ? table[year - 1] : "sc_error";
}

std::string Functions::afterClipForYear(int year) {
    static const char* table[] = {"sc_04", "sc_05", "sc_06", "sc_07", "sc_08", "sc_03"};
    // This table is zero-based: year 0 gives "sc_04" and year 5 gives "sc_03".
    return year >= 0 && year <= 5 ? table[year] : "sc_error";
}

void Functions::startTutorial(NovelEngine& engine, const Args&) {
    engine.shutdown();
    const std::string next = TDLevels::getNextSenario("1");
    // With skip mode on and stage 1 cleared, the tutorial is passed over and the story goes
    // straight to the scenario after stage 1.
    if (Reg::bTDSkipMode && stageCleared("1"))
        leave(engine, 1.0, ScreenFlow::story(next));
    else
        leave(engine, 1.0, ScreenFlow::tutorial());
}

void Functions::startTDGameState(NovelEngine& engine, const Args& args) {
    const std::string stage = firstArg(args);
    // Refused before the story stops: the message names the line.
    TDLevels::require(stage);
    engine.shutdown();
    // In skip mode a cleared stage is not played again: for "2" the story moves on to the scenario
    // after stage 2, with the same 2-second leave as a battle.
    if (Reg::bTDSkipMode && stageCleared(stage)) {
        const std::string next = TDLevels::getNextSenario(stage);
        leave(engine, 2.0, ScreenFlow::story(next));
    } else {
        leave(engine, 2.0, ScreenFlow::battle(stage));
    }
}

void Functions::gotoCharaPrologue(NovelEngine& engine, const Args& args) {
    engine.shutdown();
    const std::string clip = firstArg(args);
    // Without a clip name the prologue "sc_21" is shown at once; otherwise "clip_<name>" plays and
    // then the prologue for the current year.
    if (clip.empty()) {
        leave(engine, 0, ScreenFlow::story("sc_21"));
        return;
    }
    const std::string next = prologueForYear(Reg::year);
    leave(engine, 0, ScreenFlow::clip("clip_" + clip, next));
}

void Functions::gotoShortClip(NovelEngine& engine, const Args&) {
    engine.shutdown();
    const std::string next = afterClipForYear(Reg::year);
    // The clip number is one ahead of the year used for the next scenario: year 2 plays "clip_3"
    // and then "sc_06".
    const std::string clip = "clip_" + std::to_string(Reg::year + 1);
    leave(engine, 0, ScreenFlow::clip(clip, next));
}

void Functions::gotoStaffRoll(NovelEngine& engine, const Args& args) {
    const std::string number = firstArg(args);
    const int n = NovelScript::toInt(number);
    // Checked before shutdown, so a bad number is thrown while the story still runs and can report
    // its line. The number is 1-based here and 0-based for the roll: "3" gives endRoll(2).
    if (n < 1 || n > static_cast<int>(Reg::ENDING_FLAGS))
        throw gx::Error("the staff roll needs an ending number from 1 to 5, not \"" + number + "\"");
    engine.shutdown();
    leave(engine, 2.0, ScreenFlow::endRoll(n - 1));
}

void Functions::gotoTargetSenario(NovelEngine& engine, const Args&) {
    const std::string id = engine.getLastLinkId();
    // A last choice of "0" leaves the routes for "sc_71"; any id other than a single digit from 1
    // to 5, empty included, does nothing and the script goes on.
    if (id == "0") {
        engine.superJumpTo("sc_71", "TOP");
        return;
    }
    if (id.size() != 1 || id[0] < '1' || id[0] > '5') return;
    const Route& route = routes()[id[0] - '1'];
    // A counter of 0 gives next 1 and so scenes[0]; route 4 with counter 2 gives next 3, past its
    // two scenes, and throws.
    const int next = *route.counter + 1;
    // A route offered more often than it has scenes has nowhere to go.
    if (next > static_cast<int>(route.scenes.size()))
        throw gx::Error("route " + id + " has no scene " + std::to_string(next) + " (it has " +
                        std::to_string(route.scenes.size()) + ")");
    // The counter is stored only after the jump returns, so a jump that throws leaves it
    // unchanged.
    engine.superJumpTo(route.scenes[next - 1], "TOP");
    *route.counter = next;
}

int Functions::bestRoute() {
    const auto& table = routes();
    int best = 1;
    // Shares compare progress across routes of different lengths: route 1 at 3 of 5 (0.6) loses to
    // route 4 at 2 of 2 (1.0). The strict > keeps the lower number on a tie, and every route at 0
    // gives route 1.
    double bestShare = static_cast<double>(*table[0].counter) / table[0].scenes.size();
    for (int k = 2; k <= 5; ++k) {
        double share = static_cast<double>(*table[k - 1].counter) / table[k - 1].scenes.size();
        if (share > bestShare) {
            best = k;
            bestShare = share;
        }
    }
    return best;
}

void Functions::gotoCharaEnding(NovelEngine& engine, const Args&) {
    const int best = bestRoute();
    // The ending flag is set and saved before the jump; the block confines the background-write
    // guard to this one save.
    Reg::bEndingFlags[best - 1] = true;
    {
        gx::GxSave::WriteInBackground offTheStep;  // a story step
        Reg::saveSystemData();
    }
    engine.superJumpTo(routes()[best - 1].ending, "TOP");
}

// Unbounded: past their ranges prologueForYear and afterClipForYear give "sc_error".
void Functions::incrementYear(NovelEngine&, const Args&) { Reg::year = Reg::year + 1; }

void Functions::unchicchi1(NovelEngine& engine, const Args&) {
    // Only a last choice of exactly "YES" takes the first label; any other id, empty included,
    // takes "NO_UNCHI". Both labels are looked up in the current scenario.
    engine.jumpTo(engine.getLastLinkId() == "YES" ? "YES_UNCHI" : "NO_UNCHI");
}

} // namespace game
