/*
 * Holds the one table of script commands and the lookups over it. Each entry names a command, the
 * action the interpreter runs, the argument check the pack tool applies and up to five fields that
 * tell the parser where each key's text comes from and what form it takes; the small constexpr
 * helpers build those fields. findScriptCommand finds an entry by name, keys trims an entry's
 * fixed field array to its filled front, and text reads a key from a parsed record only after
 * checking that the entry declares it.
 */
#include "game/novel/ScriptCommands.h"

#include <cstring>
#include <stdexcept>

namespace game {

namespace {

using Key = ScriptKey;

// A single argument kept as written, with no fallback, so a line with fewer arguments leaves the
// key null.
constexpr ScriptField argAt(const char* key, int index) { return {key, ScriptFrom::Argument, index}; }
// For example, "call" with the argument text "f,a,b" and index 1 stores "a,b" under Args.
constexpr ScriptField restFrom(const char* key, int index, ScriptForm form = ScriptForm::AsWritten) {
    return {key, ScriptFrom::Rest, index, form};
}
// Index 0 is stored but not read for Whole, since the whole text is taken with its commas.
constexpr ScriptField wholeText(const char* key, ScriptForm form = ScriptForm::AsWritten) {
    return {key, ScriptFrom::Whole, 0, form};
}
// The key is still declared, so text() on a "text" or "etext" record answers "" for Name instead
// of throwing.
constexpr ScriptField noText(const char* key) { return {key, ScriptFrom::Nothing}; }
// Fades and cross-fades take this many seconds unless the line says otherwise.
constexpr ScriptField secondsAt(const char* key, int index) {
    // With the Seconds form, an absent argument or one that is no number of 0 or more is stored as
    // "0.3": "fade-in" with no argument or with "-1" gets 0.3.
    return {key, ScriptFrom::Argument, index, ScriptForm::Seconds, "0.3"};
}

// clang-format off
constexpr ScriptCommand kCommands[] = {
    {"ctext", ScriptAction::SetText, ScriptArgs::SpokenText,
     {argAt(Key::Name, 0), restFrom(Key::Text, 1, ScriptForm::SpokenPage)}},
    {"text", ScriptAction::SetText, ScriptArgs::Text, {noText(Key::Name), wholeText(Key::Text, ScriptForm::Page)}},
    {"etext", ScriptAction::AddText, ScriptArgs::ContinuedText,
     {noText(Key::Name), wholeText(Key::Text, ScriptForm::Page)}},
    {"wait", ScriptAction::Wait, ScriptArgs::None},
    {"todo", ScriptAction::Todo, ScriptArgs::None},
    {"bg-color", ScriptAction::BackgroundColor, ScriptArgs::Colour, {argAt(Key::Color, 0)}},
    {"bg-image", ScriptAction::BackgroundImage, ScriptArgs::Picture,
     {argAt(Key::Image, 0), secondsAt(Key::Duration, 1)}},
    {"fade-in", ScriptAction::FadeIn, ScriptArgs::None, {secondsAt(Key::Duration, 0)}},
    {"fade-out", ScriptAction::FadeOut, ScriptArgs::None, {secondsAt(Key::Duration, 0)}},
    {"sound", ScriptAction::Sound, ScriptArgs::Effect, {argAt(Key::Sound, 0)}},
    {"music", ScriptAction::Music, ScriptArgs::Track, {argAt(Key::Music, 0)}},
    {"music-stop", ScriptAction::MusicStop, ScriptArgs::None},
    // No fallback: the pack tool refuses a shake without its duration.
    {"shake", ScriptAction::Shake, ScriptArgs::Duration, {argAt(Key::Duration, 0)}},
    {"label", ScriptAction::Label, ScriptArgs::None, {argAt(Key::Label, 0)}},
    {"jump", ScriptAction::Jump, ScriptArgs::Label, {argAt(Key::Label, 0)}},
    {"sjump", ScriptAction::SuperJump, ScriptArgs::ScenarioLabel, {argAt(Key::Script, 0), argAt(Key::Label, 1)}},
    {"call", ScriptAction::Call, ScriptArgs::Call, {argAt(Key::Function, 0), restFrom(Key::Args, 1)}},
    {"link", ScriptAction::Links, ScriptArgs::Choices, {wholeText(Key::Links)}},
    {"image", ScriptAction::Image, ScriptArgs::ImageArgs,
     {argAt(Key::Id, 0), argAt(Key::Image, 1), argAt(Key::X, 2), argAt(Key::Y, 3), argAt(Key::Scale, 4)}},
    {"anime", ScriptAction::Anime, ScriptArgs::Animation,
     {argAt(Key::Id, 0), argAt(Key::Anime, 1), restFrom(Key::Args, 2)}},
    {"image-exit", ScriptAction::ImageExit, ScriptArgs::None, {argAt(Key::Id, 0)}},
    {"image-exit-all", ScriptAction::ImageExitAll, ScriptArgs::None},
    // Only the first argument: a title holds no comma.
    {"title", ScriptAction::Title, ScriptArgs::None, {argAt(Key::Title, 0)}},
    {"flash", ScriptAction::Flash, ScriptArgs::None},
    {"flash2", ScriptAction::Flash2, ScriptArgs::None},
    {kCommentType, ScriptAction::None, ScriptArgs::None},
};
// clang-format on

} // namespace

// Counts fields from the front up to the first null key, at most kMaxFields, so a gap would hide
// every field after it. For "image" n stops at 5; for "wait" it is 0 and the span is empty.
std::span<const ScriptField> ScriptCommand::keys() const {
    int n = 0;
    while (n < kMaxFields && fields[n].key) ++n;
    return {fields, static_cast<size_t>(n)};
}

// Compares key contents with strcmp, not pointers, so any text equal to a ScriptKey name matches.
// A declared key that the record lacks still answers "" through getOr.
std::string ScriptCommand::text(const NovelCommand& record, const char* key) const {
    for (const ScriptField& field : keys())
        if (std::strcmp(field.key, key) == 0) return record.getOr(key, "");
    throw std::logic_error("command \"" + std::string(name) + "\" has no key \"" + key + "\"");
}

// Exact, case-sensitive comparison in table order; every name in the table is distinct, so the
// first match is the only one.
const ScriptCommand* findScriptCommand(std::string_view name) {
    for (const ScriptCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// The span views the static table, so it stays valid for the whole run.
std::span<const ScriptCommand> scriptCommands() { return kCommands; }

} // namespace game
