#include "game/novel/ScriptCommands.h"

namespace game {

namespace {

constexpr ScriptCommand kCommands[] = {
    {"ctext", ScriptAction::SetText, ScriptArgs::SpokenText},
    {"text", ScriptAction::SetText, ScriptArgs::Text},
    {"etext", ScriptAction::AddText, ScriptArgs::ContinuedText},
    {"wait", ScriptAction::Wait, ScriptArgs::None},
    {"todo", ScriptAction::Todo, ScriptArgs::None},
    {"bg-color", ScriptAction::BackgroundColor, ScriptArgs::Colour},
    {"bg-image", ScriptAction::BackgroundImage, ScriptArgs::Picture},
    {"fade-in", ScriptAction::FadeIn, ScriptArgs::None},
    {"fade-out", ScriptAction::FadeOut, ScriptArgs::None},
    {"sound", ScriptAction::Sound, ScriptArgs::Effect},
    {"music", ScriptAction::Music, ScriptArgs::Track},
    {"music-stop", ScriptAction::MusicStop, ScriptArgs::None},
    {"shake", ScriptAction::Shake, ScriptArgs::Duration},
    {"label", ScriptAction::None, ScriptArgs::None},
    {"jump", ScriptAction::Jump, ScriptArgs::Label},
    {"sjump", ScriptAction::SuperJump, ScriptArgs::ScenarioLabel},
    {"call", ScriptAction::Call, ScriptArgs::Call},
    {"link", ScriptAction::Links, ScriptArgs::Choices},
    {"image", ScriptAction::Image, ScriptArgs::ImageArgs},
    {"anime", ScriptAction::Anime, ScriptArgs::Animation},
    {"image-exit", ScriptAction::ImageExit, ScriptArgs::None},
    {"image-exit-all", ScriptAction::ImageExitAll, ScriptArgs::None},
    {"title", ScriptAction::Title, ScriptArgs::None},
    {"flash", ScriptAction::Flash, ScriptArgs::None},
    {"flash2", ScriptAction::Flash2, ScriptArgs::None},
    {"comment", ScriptAction::None, ScriptArgs::None},
};

} // namespace

const ScriptCommand* findScriptCommand(std::string_view name) {
    for (const ScriptCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace game
