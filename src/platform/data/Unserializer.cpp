/*
 * Parses the tagged text form into Dynamic values by recursive descent over one string and a read
 * position. read dispatches on a one-character tag and recurses into array, object and map
 * members, counting depth. The string readers resolve literal bodies and back-references into
 * _strings, which lists each body read so far in order. Every error goes through failAt, which
 * throws platform::Error with a position.
 */
#include "platform/data/Unserializer.h"
#include "platform/system/PlatformError.h"
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

namespace platform {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

Unserializer::Unserializer(std::string text) : _text(std::move(text)) {}

// The value must use all of the text: "i5" reads 5, while "i5n" throws at position 2.
Dynamic Unserializer::run(const std::string& text) {
    Unserializer u(text);
    Dynamic v = u.unserialize();
    if (!u.atEnd()) u.fail("unexpected data after the value");
    return v;
}

Dynamic Unserializer::unserialize() { return read(0); }

void Unserializer::failAt(std::size_t pos, const std::string& why) const {
    throw Error("Invalid serialized data at position " + std::to_string(pos) + ": " + why);
}

void Unserializer::fail(const std::string& why) const { failAt(_pos, why); }

// Throws at start, the sign or first digit, when no digit follows. The check inside the loop keeps
// v at most 2147483648 before each multiply, so the int64 never overflows. That bound lets
// "-2147483648" through, and callers narrow it further.
std::int64_t Unserializer::readDigits(bool allowSign, const char* what) {
    std::size_t start = _pos;
    bool neg = false;
    if (allowSign && _pos < _text.size() && _text[_pos] == '-') {
        neg = true;
        _pos++;
    }
    if (_pos >= _text.size() || !isDigit(_text[_pos])) failAt(start, std::string("expected digits for ") + what);
    std::int64_t v = 0;
    while (_pos < _text.size() && isDigit(_text[_pos])) {
        v = v * 10 + (_text[_pos] - '0');
        if (v > 2147483648LL) failAt(start, std::string(what) + " out of range");
        _pos++;
    }
    return neg ? -v : v;
}

std::string Unserializer::readStringBody() {
    // After "y": length, ":", then that many encoded characters.
    std::size_t start = _pos;
    std::int64_t len = readDigits(false, "string length");
    if (_pos >= _text.size() || _text[_pos] != ':') fail("expected ':' after the string length");
    _pos++;
    if (static_cast<std::uint64_t>(len) > _text.size() - _pos) failAt(start, "string length past the end of the data");
    std::string out;
    out.reserve(static_cast<std::size_t>(len));
    std::size_t end = _pos + static_cast<std::size_t>(len);
    // Decodes exactly len encoded characters: "+" becomes a space and "%" with two hex digits
    // becomes one byte, so "y6:a+%41b" yields "a Ab". A "%" without two hex digits inside the span
    // stays as is.
    for (std::size_t i = _pos; i < end; i++) {
        char c = _text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < end && hexValue(_text[i + 1]) >= 0 && hexValue(_text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(_text[i + 1]) * 16 + hexValue(_text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    _pos = end;
    // Each body is recorded, field names and map keys included, so an "R" index counts bodies from
    // 0 in order of appearance.
    _strings.push_back(out);
    return out;
}

std::string Unserializer::readStringItem(const char* what) {
    if (_pos >= _text.size()) fail(std::string("expected ") + what + " but the data ended");
    char tag = _text[_pos];
    if (tag == 'y') {
        _pos++;
        return readStringBody();
    }
    if (tag == 'R') {
        std::size_t start = _pos++;
        std::int64_t n = readDigits(false, "string reference");
        // Only earlier bodies can be referenced: after two strings, "R1" is the second and "R2"
        // throws. Reading a reference adds nothing to the list.
        if (n >= static_cast<std::int64_t>(_strings.size())) failAt(start, "string reference " + std::to_string(n) + " not read yet");
        return _strings[static_cast<std::size_t>(n)];
    }
    fail(std::string("expected ") + what + " (a string item)");
}

Dynamic Unserializer::read(int depth) {
    // The root is read at depth 0 and each member one deeper, which bounds the recursion for
    // deeply nested input.
    if (depth > MAX_DEPTH) fail("values nested too deeply");
    if (_pos >= _text.size()) fail("unexpected end of data");
    std::size_t start = _pos;
    char tag = _text[_pos++];
    switch (tag) {
    case 'n': return Dynamic();
    case 't': return Dynamic(true);
    case 'f': return Dynamic(false);
    case 'z': return Dynamic(0);
    case 'k': return Dynamic(std::numeric_limits<double>::quiet_NaN());
    case 'm': return Dynamic(-std::numeric_limits<double>::infinity());
    case 'p': return Dynamic(std::numeric_limits<double>::infinity());
    case 'i': {
        std::int64_t v = readDigits(true, "integer");
        // readDigits allows magnitudes up to 2147483648, and only the negative end fits an int:
        // "i-2147483648" is accepted, "i2147483648" fails here.
        if (v > 2147483647LL || v < -2147483648LL) failAt(start, "integer out of range");
        return Dynamic(static_cast<int>(v));
    }
    case 'd': {
        // A decimal float: sign, digits, point, exponent.
        std::size_t end = _pos;
        // Takes the longest run of float characters and requires from_chars to consume all of it.
        // So "d1.5e3" gives 1500, while "d1.5.2" and an empty run fail.
        while (end < _text.size() && (isDigit(_text[end]) || _text[end] == '-' || _text[end] == '+' ||
                                      _text[end] == '.' || _text[end] == 'e' || _text[end] == 'E'))
            end++;
        double d = 0;
        auto res = std::from_chars(_text.data() + _pos, _text.data() + end, d);
        if (res.ec != std::errc() || res.ptr != _text.data() + end || !std::isfinite(d)) failAt(start, "invalid float");
        _pos = end;
        return Dynamic(d);
    }
    case 'y':
        return Dynamic(readStringBody());
    case 'R':
        _pos = start;
        return Dynamic(readStringItem("a string"));
    case 'a': {
        Dynamic arr = Dynamic::array();
        while (true) {
            if (_pos >= _text.size()) failAt(start, "array not closed with 'h'");
            // Checked before each member, so "ah" is an empty array, and data ending before the
            // 'h' throws at the array's tag.
            if (_text[_pos] == 'h') {
                _pos++;
                return arr;
            }
            arr.push(read(depth + 1));
        }
    }
    case 'o':
    case 'b': {
        // Objects close with "g" and string maps with "h". Both alternate string keys and values,
        // and both build an object.
        const char close = tag == 'o' ? 'g' : 'h';
        Dynamic obj = Dynamic::object();
        while (true) {
            if (_pos >= _text.size()) failAt(start, std::string(tag == 'o' ? "object" : "string map") + " not closed with '" + close + "'");
            if (_text[_pos] == close) {
                _pos++;
                return obj;
            }
            std::string key = readStringItem(tag == 'o' ? "a field name" : "a map key");
            obj.set(key, read(depth + 1));
        }
    }
    default:
    {
        unsigned char u = static_cast<unsigned char>(tag);
        char shown[8];
        if (u >= 32 && u < 127) std::snprintf(shown, sizeof shown, "'%c'", tag);
        else std::snprintf(shown, sizeof shown, "0x%02X", u);
        failAt(start, std::string("unknown item ") + shown);
    }
    }
}

} // namespace platform
