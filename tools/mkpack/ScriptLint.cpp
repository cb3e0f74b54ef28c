/*
 * Checks every scenario script against the game's own command table, story functions, animations
 * and route list, and collects one message per fault instead of stopping at the first. The Linter
 * parses all scripts before checking any, so a jump into another scenario finds it whatever the
 * map order. For each line it sets _where, looks up the command and dispatches on its argument
 * shape to asset, label, number, speaker and text-width checks. Story function calls are recorded
 * in _calls, and after all lines the calls seen decide which route and ending scenarios must exist
 * with a "TOP" label.
 */
#include "ScriptLint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "game/novel/NovelScript.h"
#include "game/novel/ScriptCommands.h"
#include "game/novel/system/Animations.h"
#include "game/novel/system/Functions.h"
#include "game/novel/system/NovelEngine.h"
#include "gx/util/GxUtf8.h"

namespace mkpack {

namespace {

// Splits arguments the way the game's engine does, so argument counts match what the game sees.
std::vector<std::string> split(const std::string& s) { return game::NovelEngine::splitArgs(s); }

// Accepts "0x" followed by hex digits only, with no sign, or an optional sign followed by decimal
// digits; "", "-" and "0x" are refused.
bool isInteger(const std::string& s) {
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        return s.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    }
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

// A number is any text the game's toFloat reads without giving NaN; empty text is refused first.
bool isNumber(const std::string& s) { return !s.empty() && !std::isnan(game::NovelScript::toFloat(s)); }

// The story's text field runs past the window's right edge, so a line wider
// than the window is cut off on screen. Widths are in half-width columns: the
// 17-pixel face draws kana, kanji and the wide punctuation two columns wide.
constexpr int kTextWindowColumns = 58;

// Code points below U+1100 and the half-width katakana block U+FF61 to U+FF9F take one column and
// all others take two, so "ab" plus two kana is 6 columns.
int columns(uint32_t cp) { return cp < 0x1100 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2; }

class Linter {
public:
    explicit Linter(const LintInput& in) : _in(in) {}

    // A script that fails to parse is reported and left out of _parsed, so jumps into it are also
    // reported as missing scenarios.
    std::vector<std::string> run() {
        for (const auto& [id, text] : _in.scripts) {
            try {
                _parsed[id] = std::make_unique<game::NovelScript>(id, text);
            } catch (const std::exception& e) {
                _errors.push_back(e.what());
            }
        }
        // _calls is filled only in this loop, so the route and ending checks below must come after
        // it.
        for (const auto& [id, script] : _parsed) lint(id, *script);
        if (_in.companions)
            for (const auto& c : _in.companions->companions)
                for (const auto& p : c.pictures)
                    if (!hasAsset(p.id, "IMAGE"))
                        _errors.push_back("companion " + std::to_string(c.number) + " (" + c.given + "): picture \"" +
                                          p.id + "\" does not exist");
        // Route scenarios are required only when some script calls the function that jumps to
        // them; "sc_71" is checked as route "0" in addition to each route's scenes.
        if (_calls.count("gotoTargetSenario")) {
            needTop("sc_71", "route \"0\"");
            for (const auto& route : game::Functions::routes())
                for (const auto& scene : route.scenes) needTop(scene, "a route");
        }
        if (_calls.count("gotoCharaEnding"))
            for (const auto& route : game::Functions::routes()) needTop(route.ending, "an ending");
        return _errors;
    }

private:
    const LintInput& _in;
    std::map<std::string, std::unique_ptr<game::NovelScript>> _parsed;
    std::set<std::string> _calls;
    std::vector<std::string> _errors;
    std::string _where;

    // _where names the current scenario and line; needTop and the companion picture check push
    // their messages without it because they belong to no single line.
    void fail(const std::string& message) { _errors.push_back(_where + ": " + message); }

    // An id listed with a different type counts as missing.
    bool hasAsset(const std::string& id, const std::string& type) const {
        auto it = _in.assets.find(id);
        return it != _in.assets.end() && it->second == type;
    }
    void needAsset(const std::string& id, const std::string& type, const char* what) {
        if (!hasAsset(id, type)) fail(std::string(what) + " \"" + id + "\" does not exist");
    }
    void needTop(const std::string& scenario, const char* what) {
        auto it = _parsed.find(scenario);
        if (it == _parsed.end())
            _errors.push_back("\"" + scenario + "\", " + what + " scenario, is missing");
        else if (!it->second->hasLabel("TOP"))
            _errors.push_back("\"" + scenario + "\", " + what + " scenario, has no label \"TOP\"");
    }
    void needLabel(const game::NovelScript& script, const std::string& label) {
        if (!script.hasLabel(label))
            fail("label \"" + label + "\" is not defined in \"" + script.getCurrentScript() + "\"");
    }

    void lintSpeaker(const std::string& name) {
        // Without a companions' table any speaker passes; otherwise the message lists every given
        // name and every other speaker.
        if (!_in.companions || _in.companions->isSpeaker(name)) return;
        std::string known;
        for (const auto& c : _in.companions->companions) known += (known.empty() ? "" : ", ") + c.given;
        for (const auto& o : _in.companions->otherSpeakers) known += ", " + o;
        fail("unknown speaker \"" + name + "\" (the companions' table knows " + known + ")");
    }

    // Lines of a page; "etext" continues the last line of the page before it.
    void lintText(bool continued, const std::string& text, int& lastLine) {
        // width is the current line's width, carried over from the last line of the page before
        // when the text continues it, and widest is the widest line seen. A page ending at 50
        // columns followed by continued text of 5 kana reaches 60 and fails.
        int width = continued ? lastLine : 0, widest = 0;
        for (uint32_t cp : gx::utf8Decode(text)) {
            width = cp == '\n' ? 0 : width + columns(cp);
            widest = std::max(widest, width);
        }
        // Every text page stores its last line's width for a continuation, even a page that starts
        // afresh.
        lastLine = width;
        if (widest > kTextWindowColumns)
            fail("a text line is " + std::to_string(widest) + " half-width columns wide; the text window holds " +
                 std::to_string(kTextWindowColumns));
    }

    void lint(const std::string& id, const game::NovelScript& script) {
        // lastLine starts at 0 for each script, so continued text on a script's first page counts
        // from 0.
        int lastLine = 0;
        for (int i = 0; i < script.getLength(); ++i) {
            // Lines are reported counting from 1.
            _where = id + " line " + std::to_string(i + 1);
            const auto c = script.at(i);
            const std::string& t = c->type();
            auto args = split(c->value());
            const game::ScriptCommand* command = game::findScriptCommand(t);
            // An unknown command is reported and its line gets no other check.
            if (!command) {
                fail("unknown command \"" + t + "\"");
                continue;
            }
            // s reads a named argument through the command's own table; args is the raw split,
            // used only for the argument counts.
            auto s = [&](const char* key) { return command->text(*c, key); };
            using Key = game::ScriptKey;
            const std::string name(command->name);
            switch (command->args) {
            case game::ScriptArgs::None: break;
            case game::ScriptArgs::SpokenText:
                lintSpeaker(s(Key::Name));
                lintText(false, s(Key::Text), lastLine);
                break;
            case game::ScriptArgs::Text: lintText(false, s(Key::Text), lastLine); break;
            case game::ScriptArgs::ContinuedText: lintText(true, s(Key::Text), lastLine); break;
            case game::ScriptArgs::Colour:
                if (!isInteger(s(Key::Color))) fail(name + " needs a colour, not \"" + s(Key::Color) + "\"");
                break;
            case game::ScriptArgs::Picture: needAsset(s(Key::Image), "IMAGE", "picture"); break;
            case game::ScriptArgs::Effect: needAsset(s(Key::Sound), "SOUND", "effect"); break;
            case game::ScriptArgs::Track: needAsset(s(Key::Music), "MUSIC", "track"); break;
            case game::ScriptArgs::Duration:
                if (!isNumber(s(Key::Duration))) fail(name + " needs a duration in seconds");
                break;
            case game::ScriptArgs::Label: needLabel(script, s(Key::Label)); break;
            case game::ScriptArgs::ScenarioLabel: {
                auto it = _parsed.find(s(Key::Script));
                if (it == _parsed.end()) fail("scenario \"" + s(Key::Script) + "\" does not exist");
                else needLabel(*it->second, s(Key::Label));
                break;
            }
            case game::ScriptArgs::Choices:
                // Ids and captions alternate, so the count must be even and at least 2; "a A b" is
                // refused.
                if (args.size() < 2 || args.size() % 2 != 0) fail("a choice list needs complete id and caption pairs");
                break;
            case game::ScriptArgs::ImageArgs:
                // Only a line with exactly five arguments is checked for its picture and numbers,
                // so a wrong count gives just one message.
                if (args.size() != 5) fail(name + " needs id, picture, x, y and scale");
                else {
                    needAsset(s(Key::Image), "IMAGE", "picture");
                    if (!isInteger(s(Key::X)) || !isInteger(s(Key::Y)) || !isNumber(s(Key::Scale)))
                        fail(name + " needs whole numbers for x and y and a number for the scale");
                }
                break;
            case game::ScriptArgs::Animation: {
                const std::string anime = s(Key::Anime);
                if (!game::Animations::get(anime)) fail("unknown animation \"" + anime + "\"");
                else if (anime == "move") {
                    auto rest = split(s(Key::Args));
                    if (rest.size() != 3 || !isInteger(rest[0]) || !isInteger(rest[1]) || !isNumber(rest[2]))
                        fail("move needs x, y and a duration");
                }
                break;
            }
            case game::ScriptArgs::Call:
                // The function name, its split arguments and whether the line carries arguments at
                // all are passed on to lintCall.
                lintCall(script, s(Key::Function), split(s(Key::Args)), c->has(Key::Args) && c->get(Key::Args));
                break;
            }
        }
    }

    void lintCall(const game::NovelScript& script, const std::string& name, const std::vector<std::string>& args,
                  bool hasArgs) {
        const auto& names = game::Functions::names();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            fail("unknown story function \"" + name + "\"");
            return;
        }
        _calls.insert(name);
        // Without arguments the first argument is empty, which fails the stage and ending checks
        // and skips the clip check.
        const std::string first = hasArgs ? args[0] : "";
        if (name == "startTDGameState") {
            // The stage must be a single character from '1' to '6', so "7" and "01" are refused.
            if (first.size() != 1 || first[0] < '1' || first[0] > '6') fail("startTDGameState needs a stage 1 to 6");
        } else if (name == "gotoStaffRoll") {
            if (first.size() != 1 || first[0] < '1' || first[0] > '5') fail("gotoStaffRoll needs an ending 1 to 5");
        } else if (name == "gotoCharaPrologue") {
            // The argument names a picture "clip_" + argument, so "3" needs the IMAGE "clip_3".
            if (!first.empty()) needAsset("clip_" + first, "IMAGE", "clip picture");
        } else if (name == "UNCHICCHI1") {
            // Both labels must be defined in the calling script itself.
            needLabel(script, "YES_UNCHI");
            needLabel(script, "NO_UNCHI");
        }
    }
};

} // namespace

// A fresh Linter is built for each call, so no state carries over between runs.
std::vector<std::string> lintScripts(const LintInput& input) { return Linter(input).run(); }

} // namespace mkpack
