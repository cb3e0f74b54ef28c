#pragma once
#include <span>
#include <string>
#include <string_view>

#include "game/novel/NovelCommand.h"

namespace game {

// What the interpreter does when it runs a command.
enum class ScriptAction {
    None,  // comments
    Label, // entered into the label table while parsing; nothing to run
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

// The keys a parsed command carries beside "type" and "value". They are
// spelled here only: the parser fills them from the table below, and the
// interpreter, the briefing and the pack tool read them by these names.
struct ScriptKey {
    static constexpr const char* Name = "name";
    static constexpr const char* Text = "text";
    static constexpr const char* Color = "color";
    static constexpr const char* Image = "image";
    static constexpr const char* Duration = "duration";
    static constexpr const char* Sound = "sound";
    static constexpr const char* Music = "music";
    static constexpr const char* Label = "label";
    static constexpr const char* Script = "script";
    static constexpr const char* Function = "function";
    static constexpr const char* Args = "args";
    static constexpr const char* Links = "links";
    static constexpr const char* Id = "id";
    static constexpr const char* X = "x";
    static constexpr const char* Y = "y";
    static constexpr const char* Scale = "scale";
    static constexpr const char* Anime = "anime";
    static constexpr const char* Title = "title";
};

// The type of a line without a colon.
inline constexpr std::string_view kCommentType = "comment";

// Where a key's text comes from; the argument text is split at every ",".
enum class ScriptFrom {
    Argument, // the argument at the index; null when the line has fewer
    Rest,     // the arguments from the index on, joined again with ","
    Whole,    // the whole argument text, commas kept
    Nothing,  // always the empty string
};

// What the parser makes of the text before it stores it.
enum class ScriptForm {
    AsWritten,
    Seconds,    // the fallback stands for an absent text and one that is no number of 0 or more
    Page,       // each backslash-n becomes a line feed
    SpokenPage, // each backslash-n becomes a line feed and an ideographic space
};

// One key of a command and how the parser fills it.
struct ScriptField {
    const char* key = nullptr;
    ScriptFrom from = ScriptFrom::Argument;
    int index = 0;
    ScriptForm form = ScriptForm::AsWritten;
    const char* fallback = nullptr; // a Seconds key's default
};

// One line of the table of script commands, shared by the parser, the
// interpreter and the pack tool so that they cannot disagree on what a
// script may say: a new command is a line here plus its handler.
struct ScriptCommand {
    static constexpr int kMaxFields = 5;

    std::string_view name;
    ScriptAction action;
    ScriptArgs args;
    ScriptField fields[kMaxFields] = {}; // the used ones first

    // The keys the parser fills for this command, in the table's order.
    std::span<const ScriptField> keys() const;
    // A key's text in a record of this command; empty when null. A key the
    // table does not give the command is the reader's fault, not the
    // script's: it throws std::logic_error naming command and key.
    std::string text(const NovelCommand& record, const char* key) const;
};

// The command of that name; null for a name the table does not know.
const ScriptCommand* findScriptCommand(std::string_view name);

// Every command of the table.
std::span<const ScriptCommand> scriptCommands();

} // namespace game
