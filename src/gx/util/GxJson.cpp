/*
 * Parses JSON text with a recursive-descent reader that walks one string by index. document reads
 * one value between optional whitespace and rejects anything after it. value dispatches on the
 * first character to object, array, string, number or one of the three literal words, passing a
 * depth that grows by one for each nested container. Every error goes through fail, which turns
 * the current index into a line and column and throws gx::Error.
 */
#include "gx/util/GxJson.h"

#include <cmath>
#include <cstdint>
#include <charconv>
#include <system_error>
#include <limits>

#include "gx/GxError.h"
#include "gx/util/GxUtf8.h"

namespace gx {

namespace {

class Reader {
public:
    Reader(const std::string& text, const std::string& what) : _s(text), _what(what) {}

    Dynamic document() {
        skipSpace();
        Dynamic v = value(0);
        skipSpace();
        if (_p != _s.size()) fail("unexpected text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        int line = 1, column = 1;
        for (size_t i = 0; i < _p && i < _s.size(); ++i) {
            if (_s[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw Error("Invalid JSON in " + _what + ": " + why + " at line " + std::to_string(line) + ", column " +
                    std::to_string(column));
    }

    bool atEnd() const { return _p >= _s.size(); }
    // Answers '\0' at the end of the text, so the callers' character tests fail there instead of
    // reading past the string.
    char peek() const { return atEnd() ? '\0' : _s[_p]; }

    // Skips only space, tab, newline and carriage return, the four JSON whitespace characters.
    void skipSpace() {
        while (!atEnd() && (_s[_p] == ' ' || _s[_p] == '\t' || _s[_p] == '\n' || _s[_p] == '\r')) ++_p;
    }

    // Matches the word one character at a time, so "tru" fails here. Text left after a complete
    // word, as in "truex", is left for the caller to reject.
    void expectWord(const char* word) {
        for (const char* w = word; *w; ++w) {
            if (peek() != *w) fail(std::string("expected '") + word + "'");
            ++_p;
        }
    }

    Dynamic value(int depth) {
        // Each container adds one to depth before its children are read, so a child of the 201st
        // nested container fails here. An empty container at that level is still accepted, because
        // no child value is read.
        if (depth > GxJson::MAX_DEPTH) fail("nesting too deep");
        if (atEnd()) fail("unexpected end of text");
        switch (peek()) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return Dynamic(string());
        case 't': expectWord("true"); return Dynamic(true);
        case 'f': expectWord("false"); return Dynamic(false);
        case 'n': expectWord("null"); return Dynamic();
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number();
            fail(std::string("unexpected character '") + peek() + "'");
        }
    }

    Dynamic object(int depth) {
        ++_p;  // {
        Dynamic obj = Dynamic::object();
        skipSpace();
        // The empty object is handled before the loop, so the loop can demand a field name after
        // every comma; this rejects a trailing comma such as {"a":1,}.
        if (peek() == '}') {
            ++_p;
            return obj;
        }
        for (;;) {
            skipSpace();
            if (peek() != '"') fail("expected a field name");
            std::string key = string();
            skipSpace();
            if (peek() != ':') fail("expected ':'");
            ++_p;
            skipSpace();
            obj.set(key, value(depth));
            skipSpace();
            if (peek() == ',') {
                ++_p;
                continue;
            }
            if (peek() == '}') {
                ++_p;
                return obj;
            }
            fail("expected ',' or '}'");
        }
    }

    Dynamic array(int depth) {
        ++_p;  // [
        Dynamic arr = Dynamic::array();
        skipSpace();
        // As with objects, the empty array is taken first, so in "[1,]" value meets ']' and fails.
        if (peek() == ']') {
            ++_p;
            return arr;
        }
        for (;;) {
            skipSpace();
            arr.push(value(depth));
            skipSpace();
            if (peek() == ',') {
                ++_p;
                continue;
            }
            if (peek() == ']') {
                ++_p;
                return arr;
            }
            fail("expected ',' or ']'");
        }
    }

    uint32_t hex4() {
        // Requires four characters to remain, then folds each into v as one hex digit. For
        // example, "00e9" gives 0xE9.
        if (_p + 4 > _s.size()) fail("short \\u escape");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = _s[_p++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
            else fail("bad \\u escape");
        }
        return v;
    }

    std::string string() {
        ++_p;  // "
        std::string out;
        for (;;) {
            if (atEnd()) fail("unterminated string");
            // The byte is compared unsigned, so UTF-8 bytes above 0x7F are copied unchanged while
            // raw bytes below 0x20 are refused.
            const unsigned char c = static_cast<unsigned char>(_s[_p]);
            if (c == '"') {
                ++_p;
                return out;
            }
            if (c < 0x20) fail("control character in string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++_p;
                continue;
            }
            ++_p;
            if (atEnd()) fail("unterminated string");
            const char e = _s[_p++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (_p + 2 <= _s.size() && _s[_p] == '\\' && _s[_p + 1] == 'u') {
                        _p += 2;
                        uint32_t lo = hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) fail("bad surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else {
                        fail("lone surrogate");
                    }
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("lone surrogate");
                }
                out += utf8Encode(cp);
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    // Checks the JSON number grammar before converting: an optional minus, then a single 0 or a
    // digit run, then an optional fraction and an optional exponent, each needing at least one
    // digit. "1." and "-" fail here. "01" stops after the 0, leaving the 1 for the caller to
    // reject.
    Dynamic number() {
        const size_t start = _p;
        if (peek() == '-') ++_p;
        if (peek() == '0') {
            ++_p;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++_p;
        } else {
            fail("bad number");
        }
        bool whole = true;
        if (peek() == '.') {
            whole = false;
            ++_p;
            if (!(peek() >= '0' && peek() <= '9')) fail("bad number");
            while (peek() >= '0' && peek() <= '9') ++_p;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++_p;
            if (peek() == '+' || peek() == '-') ++_p;
            if (!(peek() >= '0' && peek() <= '9')) fail("bad number");
            while (peek() >= '0' && peek() <= '9') ++_p;
        }
        double d = 0;
        // from_chars ignores the locale; out-of-range values become infinities
        // for the caller to treat as any other number.
        auto r = std::from_chars(_s.data() + start, _s.data() + _p, d);
        // On a range error, the sign and direction come from the text: an exponent with a minus
        // gives zero, and any other overflow gives infinity. For example, "-1e999" gives negative
        // infinity and "1e-999" gives 0.
        if (r.ec == std::errc::result_out_of_range) {
            const std::string text = _s.substr(start, _p - start);
            const bool tiny = text.find("e-") != std::string::npos || text.find("E-") != std::string::npos;
            d = tiny ? 0.0 : HUGE_VAL;
            if (_s[start] == '-') d = -d;
        }
        // Only text with no fraction or exponent becomes an int, and only within the int32 range.
        // So "5" is an int, while "5.0" and "3000000000" stay doubles, and "-0" becomes the int 0.
        if (whole && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
            return Dynamic(static_cast<int>(d));
        return Dynamic(d);
    }

    // The reader keeps references to the caller's strings, so it must not outlive them.
    const std::string& _s;
    const std::string& _what;
    size_t _p = 0;
};

} // namespace

// The Reader exists only for this call, so its references to text and what stay valid while it
// runs.
Dynamic GxJson::parse(const std::string& text, const std::string& what) { return Reader(text, what).document(); }

} // namespace gx
