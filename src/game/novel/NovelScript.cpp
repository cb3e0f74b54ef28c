/*
 * Loads a scenario text, checks that every line ends in CR LF, and turns each line into a
 * NovelCommand whose keys come from the script command table. It also records label positions as
 * it goes. A cursor, _currentIndex, runs from -1 (before the first command) to the length (past
 * the last). next advances it, getNext peeks, and jumpTo moves it so the next call to next returns
 * the label's own command. superJumpTo swaps in another scenario only after it has loaded and the
 * label has been found. toInt and toFloat read a leading number, saturating integers and mapping
 * floating-point overflow to infinity or zero.
 */
#include "game/novel/NovelScript.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "gx/GxError.h"
#include "gx/util/GxStringUtil.h"
#include "game/AssetError.h"
#include "game/MyAssets.h"
#include "game/PackUnreadable.h"
#include "game/novel/ScriptCommands.h"

namespace game {

namespace {

// Parts from the index onward, rejoined with the separator; an index past the end gives an empty
// string.
std::string join(const std::vector<std::string>& parts, size_t from, const std::string& sep) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += sep;
        out += parts[i];
    }
    return out;
}

// The search resumes after the inserted text, so a replacement is never matched again.
std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    size_t p = 0;
    while ((p = s.find(what, p)) != std::string::npos) {
        s.replace(p, what.size(), with);
        p += with.size();
    }
    return s;
}

// Drops the last code point. A broken sequence at the end loses one byte,
// so nothing before it is ever touched.
void dropLastCodePoint(std::string& s) {
    // Example: for "a" followed by a lone continuation byte, the walk back reaches "a", whose
    // expected length 1 differs from 2, so only the final byte goes.
    if (s.empty()) return;
    size_t n = s.size();
    size_t p = n - 1;
    while (p > 0 && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80 && n - p < 4) --p;
    unsigned char lead = static_cast<unsigned char>(s[p]);
    // Expected sequence length from the lead byte. A continuation byte as lead gives 0, which
    // never matches.
    size_t want = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF7 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (want == n - p && lead < 0xF8) s.erase(p);
    else s.erase(n - 1);
}

// The line number is shown counted from 1.
std::string scenarioAt(const std::string& id, int line) {
    return "Scenario " + id + ", line " + std::to_string(line + 1) + ": ";
}

// The text of one key, as the command table says to fill it.
std::optional<std::string> fieldText(const ScriptField& field, const std::vector<std::string>& args,
                                     const std::string& argText) {
    // A field whose argument index is past the end gets a null value, so the key is present but
    // empty.
    const size_t at = static_cast<size_t>(field.index);
    std::optional<std::string> text;
    switch (field.from) {
    case ScriptFrom::Argument:
        if (at < args.size()) text = args[at];
        break;
    // Rest rejoins the remaining arguments with commas, so commas inside the last field survive
    // the split.
    case ScriptFrom::Rest: text = join(args, at, ","); break;
    case ScriptFrom::Whole: text = argText; break;
    case ScriptFrom::Nothing: text = std::string(); break;
    }
    switch (field.form) {
    case ScriptForm::AsWritten: break;
    case ScriptForm::Seconds:
        if (field.fallback) {
            // Example: "abc" or "-1" gives NaN or a negative number, and the field's fallback
            // replaces it. Without a fallback the text stays as written.
            const double d = text ? NovelScript::toFloat(*text) : std::nan("");
            if (std::isnan(d) || d < 0) text = field.fallback;
        }
        break;
    case ScriptForm::Page:
        // A literal backslash-n becomes a line feed.
        if (text) text = replaceAll(*text, "\\n", "\n");
        break;
    case ScriptForm::SpokenPage:
        if (text) text = replaceAll(*text, "\\n", "\n\xE3\x80\x80");
        break;
    }
    return text;
}

} // namespace

// Reads the scenario through loadText, so asset failures arrive with the scenario named.
NovelScript::NovelScript(const std::string& scenarioId) { load(scenarioId, loadText(scenarioId)); }

NovelScript::NovelScript(const std::string& scenarioId, const std::string& text) { load(scenarioId, text); }

// Each kind of failure is rethrown with the scenario id in front, so a pack failure and a missing
// asset stay distinguishable from other errors.
std::string NovelScript::loadText(const std::string& scenarioId) {
    try {
        return MyAssets::getText(scenarioId);
    } catch (const PackUnreadable& e) {
        // Kept apart from a fault of the scenario: the pack is at fault.
        throw e.within("Scenario " + scenarioId + " cannot be loaded: ");
    } catch (const AssetError& e) {
        // Still an asset the pack cannot give, for those who can do without it.
        throw AssetError("Scenario " + scenarioId + " cannot be loaded: " + e.what());
    } catch (const gx::Error& e) {
        throw gx::Error("Scenario " + scenarioId + " cannot be loaded: " + e.what());
    }
}

// An empty piece after the final LF is allowed. Any other line must end in CR before its LF, and
// the error message says whether the line ended in LF alone or the last line had no line end at
// all.
void NovelScript::checkLineEnds(const std::string& scenarioId, const std::string& text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        throw gx::Error(scenarioAt(scenarioId, 0) + "the file begins with a byte-order mark");
    std::vector<std::string> lines = gx::GxStringUtil::split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        bool last = i + 1 == lines.size();
        if (last && line.empty()) break;
        if (line.empty() || line.back() != '\r')
            throw gx::Error(scenarioAt(scenarioId, static_cast<int>(i)) +
                            (last ? "the last line has no line end (CR LF)" : "the line ends with LF alone, not CR LF"));
    }
}

void NovelScript::load(const std::string& scenarioId, const std::string& text) {
    // The check comes before any state is cleared, so a rejected text leaves the script as it was.
    checkLineEnds(scenarioId, text);
    _labels.clear();
    _commands.clear();
    _currentScript = scenarioId;
    _currentIndex = -1;
    std::vector<std::string> lines = gx::GxStringUtil::split(text, '\n');
    _commands.reserve(lines.size());
    // Every line gives one command, so a command's position equals its line number.
    for (size_t i = 0; i < lines.size(); ++i) _commands.push_back(parse(lines[i], static_cast<int>(i)));
}

NovelScript::Command NovelScript::parse(const std::string& line, int index) {
    size_t colon = line.find(':');
    // Without a colon, the whole line, including its CR, becomes the value of a comment command.
    if (colon == std::string::npos) return std::make_shared<NovelCommand>(index, std::string(kCommentType), line);

    // Only the first colon splits, so later colons belong to the arguments.
    std::string type = line.substr(0, colon);
    std::string argText = line.substr(colon + 1);
    // Drops the line's trailing CR, which checkLineEnds guarantees.
    dropLastCodePoint(argText);
    std::vector<std::string> args = gx::GxStringUtil::split(argText, ',');

    auto cmd = std::make_shared<NovelCommand>(index, type, argText);
    const ScriptCommand* command = findScriptCommand(type);
    // A type not found in the table keeps only type and value.
    if (!command) return cmd;
    for (const ScriptField& field : command->keys()) cmd->set(field.key, fieldText(field, args, argText));
    // A repeated label name overwrites the earlier one, so the last definition wins.
    if (command->action == ScriptAction::Label) _labels[args[0]] = index;
    return cmd;
}

NovelScript::Command NovelScript::at(int index) const {
    // Null for any index outside the commands, including -1 and the length.
    if (index < 0 || index >= getLength()) return nullptr;
    return _commands[static_cast<size_t>(index)];
}

NovelScript::Command NovelScript::getNext() const { return at(_currentIndex + 1); }

NovelScript::Command NovelScript::next() {
    // At the end the cursor parks at the length, so further calls to next and getNext return null.
    if (_currentIndex + 1 >= getLength()) {
        _currentIndex = getLength();
        return nullptr;
    }
    ++_currentIndex;
    return _commands[static_cast<size_t>(_currentIndex)];
}

void NovelScript::setCurrentIndex(int index) {
    // Clamped to -1 through the length, the same range that next and jumpTo keep.
    if (index < -1) index = -1;
    if (index > getLength()) index = getLength();
    _currentIndex = index;
}

void NovelScript::jumpTo(const std::string& label) {
    auto it = _labels.find(label);
    if (it == _labels.end())
        throw gx::Error("Scenario " + _currentScript + ": label \"" + label + "\" is not defined");
    // One before the label, so the next call to next returns the label command.
    _currentIndex = it->second - 1;
}

void NovelScript::superJumpTo(const std::string& scenarioId, const std::string& label) {
    // Built and searched apart from this script, so a load or label failure throws before this
    // script changes.
    NovelScript other(scenarioId);
    other.jumpTo(label);
    *this = std::move(other);
}

int32_t NovelScript::toInt(const std::string& text) {
    size_t i = 0, n = text.size();
    // Hex is read without a sign, up to the first non-hex character, and capped at 0xFFFFFFFF
    // before being reinterpreted as 32 bits. Example: "0xFFFFFFFF" gives -1, and "0x" gives 0.
    if (n >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t v = 0;
        for (i = 2; i < n; ++i) {
            char c = text[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
        }
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    // The cap allows magnitude 2147483648 when negative, so "-2147483648" is exact and larger
    // values saturate at the int32 limits.
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    // Digits stop at the first non-digit: "12abc" gives 12, and "" or "-0x10" gives 0.
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > limit) v = limit;
    }
    return static_cast<int32_t>(negative ? -v : v);
}

double NovelScript::toFloat(const std::string& text) {
    size_t i = 0, n = text.size();
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '-' || text[j] == '+')) ++j;
        // An exponent counts only with a digit after it, so "2e" reads as 2.
        if (j < n && text[j] >= '0' && text[j] <= '9') {
            while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    // from_chars takes no leading '+' and never looks at the locale.
    size_t start = text[0] == '+' ? 1 : 0;
    double v = 0;
    auto res = std::from_chars(text.data() + start, text.data() + i, v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero (an exponent with a minus).
        bool tiny = text.find("e-", start) < i || text.find("E-", start) < i;
        double magnitude = tiny ? 0.0 : HUGE_VAL;
        return text[0] == '-' ? -magnitude : magnitude;
    }
    return v;
}

} // namespace game
