/*
 * Counts, slices, decodes and encodes UTF-8 text by Unicode code point, all built on seqLen's
 * reading of a lead byte. utf8Offset walks lead bytes to turn a code-point index into a byte
 * offset, and utf8Substr calls it twice to cut a slice. utf8Decode makes its own walk to assemble
 * values. Malformed bytes never throw: stray continuation bytes and sequences cut off at the end
 * each count as one unit.
 */
#include "gx/util/GxUtf8.h"

namespace gx {

namespace {
// Length of the sequence a lead byte starts; stray continuation bytes count as one.
size_t seqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}
} // namespace

size_t utf8Offset(std::string_view s, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < s.size(); ++i) {
        size_t n = seqLen(static_cast<unsigned char>(s[pos]));
        // Clamps a sequence cut off by the end of the text to s.size(), so "\xE2\x82" with index 1
        // gives 2, not 3.
        pos = pos + n > s.size() ? s.size() : pos + n;
    }
    return pos;
}

size_t utf8Length(std::string_view s) {
    size_t count = 0;
    // pos may step past s.size() on a cut-off sequence, which still counts as one; "a\xE2" counts
    // 2.
    for (size_t pos = 0; pos < s.size(); ++count) pos += seqLen(static_cast<unsigned char>(s[pos]));
    return count;
}

std::string utf8Substr(std::string_view s, size_t start, size_t count) {
    size_t a = utf8Offset(s, start);
    if (count == std::string::npos) return std::string(s.substr(a));
    // The second offset is measured from a, so b - a is the slice's byte length; a count running
    // past the end clamps to the rest of the text.
    size_t b = a + utf8Offset(s.substr(a), count);
    return std::string(s.substr(a, b - a));
}

std::vector<uint32_t> utf8Decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t pos = 0; pos < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[pos]);
        size_t n = seqLen(c);
        // A cut-off sequence decodes only its lead byte, as its raw value; a trailing 0xE2 yields
        // 226.
        if (pos + n > s.size()) n = 1;
        uint32_t cp = c;
        if (n == 2) cp = c & 0x1F;
        else if (n == 3) cp = c & 0x0F;
        else if (n == 4) cp = c & 0x07;
        // Each following byte adds its low six bits; C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
        out.push_back(cp);
        pos += n;
    }
    return out;
}

std::string utf8Encode(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Values below 0x800 fit in 11 bits: 5 go in the lead byte and 6 in one continuation byte,
        // so 0xE9 encodes as C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace gx
