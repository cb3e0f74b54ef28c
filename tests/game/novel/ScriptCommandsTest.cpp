// The table of script commands drives the parser, the interpreter and the
// pack tool: every command of it parses, lints and runs with its defaults,
// and names it does not hold are refused as before.
#include "game/novel/ScriptCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptLint.h"
#include "game/DefaultAssetLibrary.h"
#include "game/novel/NovelScript.h"
#include "game/novel/StoryFixture.h"
#include "game/novel/system/NovelEngine.h"
#include "game/states/SimpleNovelState.h"
#include "gx/util/GxTrace.h"
#include "platform/assets/Assets.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "support/Crlf.h"
#include "support/FreshGameGlobals.h"
#include "support/HandPulledMixer.h"
#include "support/InputFixture.h"
#include "support/TempSaveDir.h"

using game::ScriptArgs;
using game::ScriptCommand;

namespace {

// For each kind, the fewest arguments the pack tool accepts: whatever has a
// default is left out. A new kind of arguments needs a line here.
const std::map<ScriptArgs, std::string> kFewestArgs = {
    {ScriptArgs::None, ""},
    {ScriptArgs::SpokenText, "a,b"},
    {ScriptArgs::Text, "x"},
    {ScriptArgs::ContinuedText, "y"},
    {ScriptArgs::Colour, "0xFF000000"},
    {ScriptArgs::Picture, "bg_a"},
    {ScriptArgs::Effect, "se_pi"},
    {ScriptArgs::Track, "bgm_01"},
    {ScriptArgs::Duration, "0.5"},
    {ScriptArgs::Label, "L"},
    {ScriptArgs::ScenarioLabel, "other,L"},
    {ScriptArgs::Call, "incrementYear"},
    {ScriptArgs::Choices, "YES,y,NO,n"},
    {ScriptArgs::ImageArgs, "a,ch_a,0,-10,1"},
    {ScriptArgs::Animation, "a,jump"},
};

// The command's line with the fewest arguments (no line end).
std::string fewestArgsLine(const ScriptCommand& command) {
    auto it = kFewestArgs.find(command.args);
    if (it == kFewestArgs.end()) {
        ADD_FAILURE() << "no arguments for the kind of \"" << command.name << "\"";
        return std::string(command.name) + ":";
    }
    return std::string(command.name) + ":" + it->second;
}

// Every key that some command of the table has.
std::set<std::string> everyTableKey() {
    std::set<std::string> keys;
    for (const ScriptCommand& command : game::scriptCommands())
        for (const auto& field : command.keys()) keys.insert(field.key);
    return keys;
}

} // namespace

TEST(ScriptCommandsTest, EveryCommandParsesWithItsDefaultsAndOnlyItsKeys) {
    const std::set<std::string> allKeys = everyTableKey();
    ASSERT_GE(game::scriptCommands().size(), 26u);
    game::NovelScript script("t", "");
    int index = 0;
    for (const ScriptCommand& command : game::scriptCommands()) {
        ASSERT_EQ(game::findScriptCommand(command.name), &command) << command.name;
        const std::string line = fewestArgsLine(command);
        const size_t given = game::NovelEngine::splitArgs(line.substr(line.find(':') + 1)).size();
        auto record = script.parse(line + "\r", index++);
        EXPECT_EQ(record->type(), command.name);
        std::set<std::string> want = {"type", "value"};
        for (const auto& field : command.keys()) {
            want.insert(field.key);
            // A default stands in for what the line leaves out; anything
            // else left out is null.
            if (field.fallback)
                EXPECT_EQ(record->get(field.key), std::optional<std::string>(field.fallback))
                    << command.name << " " << field.key;
            else if (field.from == game::ScriptFrom::Argument && static_cast<size_t>(field.index) >= given)
                EXPECT_EQ(record->get(field.key), std::nullopt) << command.name << " " << field.key;
            else EXPECT_TRUE(record->get(field.key)) << command.name << " " << field.key;
        }
        std::set<std::string> got;
        for (const auto& [key, value] : record->fields()) got.insert(key);
        EXPECT_EQ(got, want) << command.name;

        // A key of another command is not this one's: the record lacks it and
        // a reader asking for it is stopped with a message naming both.
        for (const std::string& key : allKeys) {
            if (want.count(key)) continue;
            EXPECT_FALSE(record->has(key)) << command.name << " " << key;
            try {
                (void)command.text(*record, key.c_str());
                ADD_FAILURE() << command.name << " gave key " << key;
            } catch (const std::logic_error& e) {
                EXPECT_EQ(std::string(e.what()),
                          "command \"" + std::string(command.name) + "\" has no key \"" + key + "\"");
            }
        }
    }

    // A type the table does not hold keeps only "type" and "value"; a line
    // without a colon is a comment.
    EXPECT_EQ(game::findScriptCommand("voice"), nullptr);
    EXPECT_EQ(game::findScriptCommand("Wait"), nullptr);
    auto unknown = script.parse("voice:image,duration\r", index++);
    EXPECT_EQ(unknown->fields().size(), 2u);
    EXPECT_EQ(unknown->value(), "image,duration");
    auto comment = script.parse("wait\r", index++);
    EXPECT_EQ(comment->type(), "comment");
    EXPECT_EQ(comment->fields().size(), 2u);
}

TEST(ScriptCommandsTest, EveryCommandLintsWithItsDefaults) {
    mkpack::LintInput in;
    in.assets = {{"bg_a", "IMAGE"}, {"ch_a", "IMAGE"}, {"se_pi", "SOUND"}, {"bgm_01", "MUSIC"}};
    in.scripts["other"] = crlf("label:L\n");
    std::string all;
    for (const ScriptCommand& command : game::scriptCommands()) {
        const std::string line = fewestArgsLine(command);
        in.scripts["t"] = crlf(line + "\nlabel:L\n");
        EXPECT_EQ(mkpack::lintScripts(in), std::vector<std::string>{}) << line;
        all += line + "\n";
    }
    // All of them in one scenario, and an unknown command among them.
    in.scripts["t"] = crlf(all + "label:L\nvoice:hello\n");
    EXPECT_EQ(mkpack::lintScripts(in),
              std::vector<std::string>{"t line " + std::to_string(game::scriptCommands().size() + 2) +
                                       ": unknown command \"voice\""});
}

namespace {

// The story pack with a short track for every music id.
class TableTrackPack : public storytest::MemoryPack {
public:
    std::shared_ptr<platform::Sound> getSound(const std::string& name) override {
        if (name.rfind("bgm_", 0) != 0) throw game::AssetError("The test pack has no track \"" + name + "\"");
        return platform::Sound::fromSamples(std::vector<float>(4410, 0.1f), 1, platform::SoundMixer::RATE);
    }
};

class ScriptTableRunTest : public InputFixture {
protected:
    void SetUp() override {
        testsupport::handPulledMixer();
        game::DefaultAssetLibrary::install({});
        _pack->picture("bg_a", 64, 48, 0xFF203060);
        _pack->picture("ch_a", 32, 64, 0xFFE0A0A0);
        _savedLoader = game::MyAssets::currentLoader();
        game::MyAssets::setLoader(_pack);
        InputFixture::SetUp();
    }
    void TearDown() override {
        InputFixture::TearDown();
        platform::SoundMixer::shared()->stopAll();
        game::MyAssets::setLoader(_savedLoader);
        platform::Assets::unregisterLibrary("default");
    }

    // Plays the scenario (LF lines) as "t" and answers the engine's fault.
    std::string playFault(const std::string& script) {
        _pack->text("t", crlf(script));
        _pack->text("other", crlf("label:L\ntext:other\nwait:\n"));
        gx::GxG::switchState(gx::make<game::SimpleNovelState>("t"));
        frame(2);
        auto state = harness->stateAs<game::SimpleNovelState>();
        if (!state) return "no story screen";
        if (state->engine()->script()->getCurrentIndex() < 1) return "the scenario did not run";
        return state->engine()->error();
    }

    testsupport::FreshGameGlobals _fresh;
    std::shared_ptr<TableTrackPack> _pack = std::make_shared<TableTrackPack>();
    std::shared_ptr<game::AssetLoader> _savedLoader;
    testsupport::TempSaveDir _saves;
};

} // namespace

// Each handler reads only keys that the table gives its command: a key it
// lacked would stop the story.
TEST_F(ScriptTableRunTest, EveryCommandRunsWithItsDefaults) {
    for (const ScriptCommand& command : game::scriptCommands()) {
        const std::string line = fewestArgsLine(command);
        EXPECT_EQ(playFault("image:a,ch_a,0,0,1\n" + line + "\nwait:\nlabel:L\nwait:\n"), "") << line;
    }
    std::vector<std::string> traces;
    auto savedTrace = gx::GxTrace::function;
    gx::GxTrace::function = [&](const std::string& line, const gx::GxTraceInfo*) { traces.push_back(line); };
    const std::string fault = playFault("text:x\nvoice:image,0.5\nwait:\n");
    gx::GxTrace::function = savedTrace;
    EXPECT_EQ(fault, "");
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Script: \"t\" line 2: unknown command \"voice\" skipped"),
              traces.end());
}
