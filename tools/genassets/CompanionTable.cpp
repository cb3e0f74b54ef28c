/*
 * Reads the companions' table, a line-based text of keys and values, into a Cast, and rejects any
 * malformed table with a CastError that names the source and line. readCast loads the whole file
 * and hands it to parseCast, which reads the lines once. A "companion N" line opens the next
 * record, and the field lines after it fill the last companion; "speaker" lines may appear
 * anywhere. The sets seenKeys, pictureIds and names keep state across lines. Field duplicates are
 * caught within one companion, and name and picture-id duplicates across the whole table.
 * Cast::companion and Cast::isSpeaker then look records up by number and by name.
 */
#include "CompanionTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace cast {

// The order of kMoods matters: style::expressionOf maps each entry, by its index, to a Mood.
const char* const kMoods[9] = {"smile", "surprise", "sceptic", "fond", "anger", "joy", "flustered", "troubled",
                               "neutral"};
// The positions in these two lists become GirlLook's hairStyle and outfitKind numbers in
// style::companion. Reordering them changes which drawing each name selects.
const char* const kHairStyles[5] = {"long", "twintails", "bob", "ponytail", "braids"};
const char* const kOutfitKinds[5] = {"coat", "sailor", "sweater", "cape", "uniform"};

namespace {

// There must be exactly this many companions. parseCast rejects both a sixth "companion" line and
// a table that ends with fewer.
constexpr int kCompanions = 5;

template <size_t N>
bool oneOf(const std::string& s, const char* const (&list)[N]) {
    // std::find compares each const char* with the std::string through operator==, so this
    // compares contents, not pointers.
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

// Splits on any run of whitespace, so leading and trailing blanks give no empty words. A value
// made only of spaces yields an empty vector.
std::vector<std::string> wordsOf(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts exactly six hex digits in either case; e.g. "ff8800" gives 0xFF8800. The checks run
// before stoul, so stoul never sees a sign, a 0x prefix or an empty string.
bool parseColour(const std::string& s, uint32_t& out) {
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    out = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    return true;
}

} // namespace

// Linear search by number. parseCast numbers companions 1 to 5 in order, so any number outside
// that range throws.
const Companion& Cast::companion(int number) const {
    for (const auto& c : companions)
        if (c.number == number) return c;
    throw CastError("no companion " + std::to_string(number) + " in the companions' table");
}

// Given names are checked first, then the speaker list; family names do not count. The comparison
// is case-sensitive.
bool Cast::isSpeaker(const std::string& name) const {
    for (const auto& c : companions)
        if (c.given == name) return true;
    return std::find(otherSpeakers.begin(), otherSpeakers.end(), name) != otherSpeakers.end();
}

Cast parseCast(const std::string& text, const std::string& source) {
    Cast cast;
    std::set<std::string> seenKeys, pictureIds, names;
    int lineNo = 0;
    // fail captures lineNo by reference, so every error carries the line being read when it was
    // raised. fail always throws, so code after a fail call runs only when the check passed.
    auto fail = [&](const std::string& what) { throw CastError(source + ":" + std::to_string(lineNo) + ": " + what); };
    // A finished companion must have every field.
    auto close = [&] {
        // Runs when the next companion starts and once after the last line; before any companion
        // exists there is nothing to check. seenKeys holds only the current companion's keys,
        // because each "companion" line clears it.
        if (cast.companions.empty()) return;
        const char* required[] = {"given",   "family",     "role",       "line",        "hair", "eyes",
                                  "outfit",  "accent",     "hair-style", "outfit-kind", "picture"};
        for (const char* key : required)
            if (!seenKeys.count(key))
                fail("companion " + std::to_string(cast.companions.back().number) + " has no \"" + key + "\"");
    };
    std::istringstream in(text);
    // Carriage returns are stripped, so CRLF files parse the same. Blank lines and lines whose
    // first non-blank character is '#' are skipped, but a '#' later in a line is part of the
    // value.
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        // The key runs up to the first space or tab. With neither, e.g. a bare "eyes", the whole
        // rest is the key, the value is empty and the next check rejects it.
        const size_t keyEnd = raw.find_first_of(" \t", start);
        const std::string key = raw.substr(start, keyEnd == std::string::npos ? std::string::npos : keyEnd - start);
        const auto w = wordsOf(keyEnd == std::string::npos ? "" : raw.substr(keyEnd));
        if (w.empty()) fail("\"" + key + "\" has no value");

        if (key == "companion") {
            close();
            // The n-th companion line must say n. After two companions, only "companion 3" is
            // accepted, so numbers are 1-based with no gaps.
            const int expected = static_cast<int>(cast.companions.size()) + 1;
            if (w.size() != 1 || w[0] != std::to_string(expected))
                fail("expected \"companion " + std::to_string(expected) + "\" (companions come in order, 1 to " +
                     std::to_string(kCompanions) + ")");
            // Reached only when "companion 6" has passed the order check.
            if (expected > kCompanions) fail("there are " + std::to_string(kCompanions) + " companions");
            cast.companions.push_back(Companion{});
            cast.companions.back().number = expected;
            seenKeys.clear();
            continue;
        }
        // Speakers share the names set with given names. A speaker can repeat neither another
        // speaker nor any companion's given name, whichever of the two appears first in the file.
        if (key == "speaker") {
            if (w.size() != 1) fail("a speaker is one name without spaces");
            if (!names.insert(w[0]).second) fail("the name \"" + w[0] + "\" is listed twice");
            cast.otherSpeakers.push_back(w[0]);
            continue;
        }
        // Every other key belongs to the most recent companion.
        if (cast.companions.empty()) fail("\"" + key + "\" before the first \"companion\" line");
        Companion& c = cast.companions.back();
        // "picture" may repeat, so it skips the duplicate test but is still inserted on the next
        // line, and close() then sees it as present. Any other key is rejected the second time
        // within one companion.
        if (key != "picture" && !seenKeys.insert(key).second) fail("\"" + key + "\" given twice");
        seenKeys.insert(key);
        auto single = [&]() -> const std::string& {
            if (w.size() != 1) fail("\"" + key + "\" takes one word");
            return w[0];
        };
        // Checks that there is one word per target, then parses the words into the given fields in
        // order; e.g. "hair ff8800 aa5500" sets hair, then hairShade.
        auto colours = [&](std::vector<uint32_t*> out) {
            if (w.size() != out.size()) fail("\"" + key + "\" takes " + std::to_string(out.size()) + " colour(s)");
            for (size_t i = 0; i < out.size(); ++i)
                if (!parseColour(w[i], *out[i])) fail("\"" + w[i] + "\" is not a colour RRGGBB");
        };
        if (key == "given") {
            c.given = single();
            if (!names.insert(c.given).second) fail("the name \"" + c.given + "\" is listed twice");
        } else if (key == "family") c.family = single();
        else if (key == "role") c.role = single();
        else if (key == "line") c.line = single();
        else if (key == "hair") colours({&c.hair, &c.hairShade});
        else if (key == "eyes") colours({&c.eyes});
        else if (key == "outfit") colours({&c.outfit, &c.outfitTrim});
        else if (key == "accent") colours({&c.accent});
        else if (key == "hair-style") {
            // The word is stored before the check so that the message can quote it.
            if (!oneOf(c.hairStyle = single(), kHairStyles)) fail("unknown hair style \"" + c.hairStyle + "\"");
        } else if (key == "outfit-kind") {
            if (!oneOf(c.outfitKind = single(), kOutfitKinds)) fail("unknown outfit \"" + c.outfitKind + "\"");
        } else if (key == "picture") {
            if (w.size() != 2) fail("a picture is an id and an expression");
            Picture p{w[0], w[1], false};
            // A mood may carry one suffix, exactly "+blush": "fond+blush" becomes mood "fond" with
            // blush set. "fond+x" fails, and so does "fond+blush+blush", because the text from the
            // first '+' must equal "+blush".
            if (const size_t plus = p.mood.find('+'); plus != std::string::npos) {
                if (p.mood.substr(plus) != "+blush") fail("\"" + w[1] + "\": only \"+blush\" may follow the expression");
                p.mood.resize(plus);
                p.blush = true;
            }
            if (!oneOf(p.mood, kMoods)) fail("unknown expression \"" + p.mood + "\"");
            // Picture ids must be unique across all companions, not just within one.
            if (!pictureIds.insert(p.id).second) fail("the picture \"" + p.id + "\" is listed twice");
            c.pictures.push_back(p);
        } else {
            fail("unknown field \"" + key + "\"");
        }
    }
    // Checks the last companion, which no following "companion" line closes.
    close();
    if (cast.companions.size() != kCompanions)
        throw CastError(source + ": " + std::to_string(cast.companions.size()) + " companions, not " +
                        std::to_string(kCompanions));
    return cast;
}

// Reads in binary mode, so line endings reach the parser unchanged and parseCast strips the '\r'
// itself. The path serves as the source in every error message.
Cast readCast(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw CastError(path + ": cannot be read");
    std::ostringstream s;
    s << f.rdbuf();
    return parseCast(s.str(), path);
}

} // namespace cast
