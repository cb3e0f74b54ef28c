/*
 * Parses integers, tile references and floats from attribute text without throwing and without
 * regard to locale. readInt and readGid share a hexadecimal reader, used only when the text itself
 * begins with "0x". They also share a decimal reader that skips white space and takes one sign,
 * and differ only in how far the decimal magnitude may grow. readFloat finds the extent of the
 * number by hand and hands the digits to from_chars.
 */
#include "gx/addons/editors/tiled/TiledReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace gx {

namespace {
// Hex digits after a "0x" prefix, saturating at 0xFFFFFFFF; 0 when there are none.
uint32_t readHex(const std::string& t, size_t i) {
    // Kept in 64 bits so that one digit past the 32-bit limit is caught: "0x100000000" returns
    // 0xFFFFFFFF.
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        char c = t[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        v = v * 16 + static_cast<uint64_t>(d);
        if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull + 1;  // stays saturated
    }
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

bool hasHexPrefix(const std::string& t) {
    // No white space or sign is skipped before the prefix, so " 0x10" goes to the decimal reader
    // and yields 0.
    return t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
}

// Decimal with sign after white space; the magnitude saturates at `limit`.
bool readDecimal(const std::string& t, bool& negative, uint64_t& magnitude, uint64_t limit) {
    size_t i = 0;
    while (i < t.size() && TiledReader::isSpace(t[i])) ++i;
    negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    size_t start = i;
    magnitude = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(t[i] - '0');
        // Clamping at each step keeps the 64-bit value from overflowing on long runs of digits.
        if (magnitude > limit) magnitude = limit;
    }
    return i > start;
}
} // namespace

int32_t TiledReader::readInt(const std::string& t) {
    if (hasHexPrefix(t)) return static_cast<int32_t>(readHex(t, 2));
    bool neg;
    uint64_t mag;
    if (!readDecimal(t, neg, mag, 2147483648ull)) return 0;
    // Example: "  -12abc" gives -12, "3000000000" gives 2147483647 and "0xFFFFFFFF" gives -1.
    if (neg) return mag >= 2147483648ull ? std::numeric_limits<int32_t>::min() : -static_cast<int32_t>(mag);
    return mag > 2147483647ull ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(mag);
}

int32_t TiledReader::readGid(const std::string& t) {
    if (hasHexPrefix(t)) return static_cast<int32_t>(readHex(t, 2));
    bool neg;
    uint64_t mag;
    if (!readDecimal(t, neg, mag, 4294967295ull)) return 0;
    if (neg) return mag >= 2147483648ull ? std::numeric_limits<int32_t>::min() : -static_cast<int32_t>(mag);
    // Example: "2147483653" keeps its bits, 0x80000005, and returns -2147483643.
    return static_cast<int32_t>(static_cast<uint32_t>(mag));
}

double TiledReader::readFloat(const std::string& t) {
    size_t i = 0;
    while (i < t.size() && isSpace(t[i])) ++i;
    size_t start = i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    size_t digitsStart = i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++intDigits;
    size_t end = i;
    if (i < t.size() && t[i] == '.') {
        size_t j = i + 1;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++fracDigits;
        // A lone '.' is not a number, but "5." and ".5" are, with the point included in the span.
        if (intDigits + fracDigits > 0) end = i = j;
    }
    if (intDigits + fracDigits == 0) return std::numeric_limits<double>::quiet_NaN();
    // An exponent counts only when it has digits, so "1e" reads as 1.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t expStart = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j > expStart) end = j;
    }
    (void)start;
    // from_chars takes no '+' and is independent of the locale.
    double v = 0;
    auto r = std::from_chars(t.data() + digitsStart, t.data() + end, v, std::chars_format::general);
    // Example: "1e-400" gives 0 and "1e400" gives infinity.
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow to infinity, underflow to zero, as a C reader would.
        bool tiny = false;
        for (size_t k = digitsStart; k < end; ++k)
            if (t[k] == 'e' || t[k] == 'E') { tiny = k + 1 < end && t[k + 1] == '-'; break; }
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -v : v;
}

} // namespace gx
