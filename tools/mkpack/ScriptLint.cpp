#include "ScriptLint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "game/novel/NovelScript.h"
#include "game/novel/system/Animations.h"
#include "game/novel/system/Functions.h"
#include "game/novel/system/NovelEngine.h"
#include "gx/util/GxUtf8.h"

namespace mkpack {

namespace {

const std::set<std::string>& commandTypes() {
    static const std::set<std::string> types = {
        "ctext", "text",  "etext", "wait",  "todo", "bg-color", "bg-image", "fade-in",        "fade-out",
        "sound", "music", "music-stop", "shake", "label", "jump", "sjump", "call", "link", "image", "anime",
        "image-exit", "image-exit-all", "title", "flash", "flash2", "comment"};
    return types;
}

std::vector<std::string> split(const std::string& s) { return game::NovelEngine::splitArgs(s); }

bool isInteger(const std::string& s) {
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        return s.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    }
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

bool isNumber(const std::string& s) { return !s.empty() && !std::isnan(game::NovelScript::toFloat(s)); }

// The story's text field runs past the window's right edge, so a line wider
// than the window is cut off on screen. Widths are in half-width columns: the
// 17-pixel face draws kana, kanji and the wide punctuation two columns wide.
constexpr int kTextWindowColumns = 58;

int columns(uint32_t cp) { return cp < 0x1100 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2; }

class Linter {
public:
    explicit Linter(const LintInput& in) : _in(in) {}

    std::vector<std::string> run() {
        for (const auto& [id, text] : _in.scripts) {
            try {
                _parsed[id] = std::make_unique<game::NovelScript>(id, text);
            } catch (const std::exception& e) {
                _errors.push_back(e.what());
            }
        }
        for (const auto& [id, script] : _parsed) lint(id, *script);
        if (_in.companions)
            for (const auto& c : _in.companions->companions)
                for (const auto& p : c.pictures)
                    if (!hasAsset(p.id, "IMAGE"))
                        _errors.push_back("companion " + std::to_string(c.number) + " (" + c.given + "): picture \"" +
                                          p.id + "\" does not exist");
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

    void fail(const std::string& message) { _errors.push_back(_where + ": " + message); }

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
        if (!_in.companions || _in.companions->isSpeaker(name)) return;
        std::string known;
        for (const auto& c : _in.companions->companions) known += (known.empty() ? "" : ", ") + c.given;
        for (const auto& o : _in.companions->otherSpeakers) known += ", " + o;
        fail("unknown speaker \"" + name + "\" (the companions' table knows " + known + ")");
    }

    // Lines of a page; "etext" continues the last line of the page before it.
    void lintText(const std::string& type, const std::string& text, int& lastLine) {
        int width = type == "etext" ? lastLine : 0, widest = 0;
        for (uint32_t cp : gx::utf8Decode(text)) {
            width = cp == '\n' ? 0 : width + columns(cp);
            widest = std::max(widest, width);
        }
        lastLine = width;
        if (widest > kTextWindowColumns)
            fail("a text line is " + std::to_string(widest) + " half-width columns wide; the text window holds " +
                 std::to_string(kTextWindowColumns));
    }

    void lint(const std::string& id, const game::NovelScript& script) {
        int lastLine = 0;
        for (int i = 0; i < script.getLength(); ++i) {
            _where = id + " line " + std::to_string(i + 1);
            const auto c = script.at(i);
            const std::string& t = c->type();
            auto s = [&](const char* key) { return c->getOr(key, ""); };
            auto args = split(c->value());
            if (!commandTypes().count(t)) {
                fail("unknown command \"" + t + "\"");
                continue;
            }
            if (t == "ctext") lintSpeaker(s("name"));
            if (t == "text" || t == "ctext" || t == "etext") lintText(t, s("text"), lastLine);
            else if (t == "bg-color" && !isInteger(s("color"))) fail("bg-color needs a colour, not \"" + s("color") + "\"");
            else if (t == "bg-image") needAsset(s("image"), "IMAGE", "picture");
            else if (t == "sound") needAsset(s("sound"), "SOUND", "effect");
            else if (t == "music") needAsset(s("music"), "MUSIC", "track");
            else if (t == "shake" && !isNumber(s("duration"))) fail("shake needs a duration in seconds");
            else if (t == "jump") needLabel(script, s("label"));
            else if (t == "sjump") {
                auto it = _parsed.find(s("script"));
                if (it == _parsed.end()) fail("scenario \"" + s("script") + "\" does not exist");
                else needLabel(*it->second, s("label"));
            } else if (t == "link") {
                if (args.size() < 2 || args.size() % 2 != 0) fail("a choice list needs complete id and caption pairs");
            } else if (t == "image") {
                if (args.size() != 5) fail("image needs id, picture, x, y and scale");
                else {
                    needAsset(args[1], "IMAGE", "picture");
                    if (!isInteger(args[2]) || !isInteger(args[3]) || !isNumber(args[4]))
                        fail("image needs whole numbers for x and y and a number for the scale");
                }
            } else if (t == "anime") {
                const std::string name = s("anime");
                if (!game::Animations::get(name)) fail("unknown animation \"" + name + "\"");
                else if (name == "move") {
                    auto rest = split(s("args"));
                    if (rest.size() != 3 || !isInteger(rest[0]) || !isInteger(rest[1]) || !isNumber(rest[2]))
                        fail("move needs x, y and a duration");
                }
            } else if (t == "call") lintCall(script, s("function"), split(s("args")), c->has("args") && c->get("args"));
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
        const std::string first = hasArgs ? args[0] : "";
        if (name == "startTDGameState") {
            if (first.size() != 1 || first[0] < '1' || first[0] > '6') fail("startTDGameState needs a stage 1 to 6");
        } else if (name == "gotoStaffRoll") {
            if (first.size() != 1 || first[0] < '1' || first[0] > '5') fail("gotoStaffRoll needs an ending 1 to 5");
        } else if (name == "gotoCharaPrologue") {
            if (!first.empty()) needAsset("clip_" + first, "IMAGE", "clip picture");
        } else if (name == "UNCHICCHI1") {
            needLabel(script, "YES_UNCHI");
            needLabel(script, "NO_UNCHI");
        }
    }
};

} // namespace

std::vector<std::string> lintScripts(const LintInput& input) { return Linter(input).run(); }

std::map<std::string, std::string> readAssetTypes(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id, where, type;
        if (fields >> id >> where >> type) out[id] = type;
    }
    return out;
}

} // namespace mkpack
