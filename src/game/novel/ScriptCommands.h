#pragma once
#include <string_view>

namespace game {

// What the interpreter does when it runs a command.
enum class ScriptAction {
    None, // labels and comments
    SetText,
    AddText,
    Wait,
    Todo,
    BackgroundColor,
    BackgroundImage,
    FadeIn,
    FadeOut,
    Sound,
    Music,
    MusicStop,
    Shake,
    Jump,
    SuperJump,
    Call,
    Links,
    Image,
    Anime,
    ImageExit,
    ImageExitAll,
    Title,
    Flash,
    Flash2,
};

// What the pack tool checks of a command's arguments before it packs a script.
enum class ScriptArgs {
    None,
    SpokenText,    // a companion or other speaker, then text that fits the window
    Text,          // text that fits the window
    ContinuedText, // text that goes on from the last line before it
    Colour,        // a whole number
    Picture,       // an image asset
    Effect,        // a sound asset
    Track,         // a music asset
    Duration,      // a number of seconds
    Label,         // a label of the same scenario
    ScenarioLabel, // a scenario and one of its labels
    Call,          // a story function and what it needs
    Choices,       // id and caption pairs
    ImageArgs,     // id, picture, x, y and scale
    Animation,     // an animation and its arguments
};

// One line of the table of script commands, shared by the interpreter and
// the pack tool so the two cannot disagree on what a script may say.
struct ScriptCommand {
    std::string_view name;
    ScriptAction action;
    ScriptArgs args;
};

// The command of that name; null for a name the table does not know.
const ScriptCommand* findScriptCommand(std::string_view name);

} // namespace game
