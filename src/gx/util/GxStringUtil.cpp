/*
 * Static text helpers for formatting times, money, byte sizes and font markup, extracting a URL's
 * domain, making dotted class names, splitting and parsing comma lists, writing CSV, and building
 * the debug string. The private helpers part, indexOf and isBlank support getDomain, toFloatArray
 * and getDebugString. For CSV, bitmapToCSV turns each pixel into one value and passes the flat
 * list, with the bitmap width, to arrayToCSV; both imageToCSV overloads first get a bitmap and
 * then call bitmapToCSV. getDebugString hands each pair back to LabelValuePair's pool once it is
 * formatted, so callers must not use those pairs afterwards.
 */
#include "gx/util/GxStringUtil.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "gx/GxG.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/util/GxMath.h"
#include "gx/util/GxNumber.h"

namespace gx {

namespace {

// Pads values below 10 with one zero: 7 gives "07" and 12 gives "12".
std::string twoDigits(int32_t v) { return (v < 10 ? "0" : "") + intToString(v); }

// Part of a text from a up to b: negative positions count as 0, positions
// past the end as the length, and the smaller one is the start.
std::string part(const std::string& s, long a, long b) {
    long len = static_cast<long>(s.size());
    a = std::clamp(a, 0L, len);
    b = std::clamp(b, 0L, len);
    // Swapping makes part(s, 5, 2) the same as part(s, 2, 5).
    if (a > b) std::swap(a, b);
    return s.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

// A signed find that answers -1 when there is no match and treats a negative start as 0; getDomain
// relies on the -1.
long indexOf(const std::string& s, const std::string& what, long from = 0) {
    if (from < 0) from = 0;
    size_t at = s.find(what, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<long>(at);
}

// Matches a space and the ASCII controls 9 to 13: tab, line feed, vertical tab, form feed and
// carriage return.
bool isBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

} // namespace

// The absolute tick difference divided by 1000, so the order of the arguments does not matter:
// 1500 and 4000 give 2.5 with "s" appended.
std::string GxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    double diff = std::fabs(static_cast<double>(endTicks) - static_cast<double>(startTicks));
    return numberToString(diff / 1000) + "s";
}

// Minutes are not padded but seconds are: 125.5 gives "2:05", and with showMS the fraction's
// hundredths are appended, giving "2:05.50".
std::string GxStringUtil::formatTime(double seconds, bool showMS) {
    std::string text = intToString(toInt32(seconds / 60)) + ":";
    int32_t s = toInt32(seconds) % 60;
    if (s < 10) text += "0";
    text += intToString(s);
    if (showMS) {
        text += ".";
        int32_t h = toInt32((seconds - toInt32(seconds)) * 100);
        if (h < 10) text += "0";
        text += intToString(h);
    }
    return text;
}

std::string GxStringUtil::formatArray(const std::vector<DebugValue>* list) {
    std::string text;
    // A null list gives an empty string; values are joined with ", " and are not rounded.
    if (!list) return text;
    for (size_t i = 0; i < list->size(); ++i) {
        if (i > 0) text += ", ";
        text += valueToString((*list)[i], false);
    }
    return text;
}

std::string GxStringUtil::formatStringMap(const std::vector<std::string>& keys) {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += ", ";
        text += keys[i];
    }
    return text;
}

std::string GxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    int32_t n = toInt32(std::floor(amount));
    std::string text, separator;
    while (n > 0) {
        // The separator is only set once a group is already in text, so the first, rightmost group
        // gets none before it.
        if (!text.empty() && separator.empty()) separator = englishStyle ? "," : ".";
        int32_t group = n - toInt32(std::floor(n / 1000.0)) * 1000;
        n = toInt32(std::floor(n / 1000.0));
        std::string g = intToString(group);
        if (n > 0) {
            // Groups with more digits to their left are padded to three: 1005 gives "1,005". The
            // leading group stays unpadded.
            if (group < 100) g = "0" + g;
            if (group < 10) g = "0" + g;
        }
        // Trace for 1234567.891: groups 567, then 234, then 1, giving "1,234,567"; the decimal
        // step then appends ".89".
        text = g + separator + text;
    }
    if (showDecimal) {
        // Cents are the truncated amount times 100 minus the whole part times 100: for
        // 1234567.891, 123456789 minus 123456700 gives 89.
        int32_t c = subWrap(toInt32(amount * 100), mulWrap(toInt32(amount), 100));
        text += englishStyle ? "." : ",";
        text += twoDigits(c);
    }
    return text;
}

std::string GxStringUtil::formatBytes(double bytes, int32_t precision) {
    static const char* units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    size_t unit = 0;
    // Divides by 1024 until the value is below 1024 or PB is reached, which keeps unit inside
    // units: 1536 becomes 1.5 with "kB".
    while (bytes >= 1024 && unit < 5) {
        bytes = bytes / 1024;
        ++unit;
    }
    return numberToString(GxMath::roundDecimal(bytes, precision)) + units[unit];
}

std::string GxStringUtil::htmlFormat(const std::string& text, int32_t size, const std::string& color, bool bold,
                                     bool italic, bool underlined) {
    std::string prefix = "<font size='" + intToString(size) + "' color='#" + color + "'>";
    std::string suffix = "</font>";
    // Each style tag wraps the markup built so far, so underline ends up outermost:
    // "<u><i><b><font ...>text</font></b></i></u>". The colour is given without '#'.
    if (bold) prefix = "<b>" + prefix, suffix = suffix + "</b>";
    if (italic) prefix = "<i>" + prefix, suffix = suffix + "</i>";
    if (underlined) prefix = "<u>" + prefix, suffix = suffix + "</u>";
    return prefix + text + suffix;
}

std::string GxStringUtil::getDomain(const std::string& url) {
    long start = indexOf(url, "://") + 3;
    long end = indexOf(url, "/", start);
    std::string host = part(url, start, end);
    size_t lastDot = host.rfind('.');
    // d is the position just before the last dot. For "a.b.c:80", the last dot is at 3, so d is 2;
    // the dot before it is at 1, so k is 2, giving "b.c:80" and then "b.c" once the port is cut.
    // Without any dot the whole host is kept.
    long d = (lastDot == std::string::npos ? -1L : static_cast<long>(lastDot)) - 1;
    long k = 0;
    if (d >= 0) {
        size_t before = host.rfind('.', static_cast<size_t>(d));
        k = (before == std::string::npos ? -1L : static_cast<long>(before)) + 1;
    }
    host = host.substr(static_cast<size_t>(k));
    size_t colon = host.find(':');
    if (colon != std::string::npos) host = host.substr(0, colon);
    // An empty host gives "local".
    return host.empty() ? "local" : host;
}

std::string GxStringUtil::className(const std::type_info& type, bool simple) {
    int status = 0;
    // The demangled buffer is released with std::free. If demangling fails, the raw type name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Each "::" becomes ".", so gx::GxTimer gives "gx.GxTimer", or "GxTimer" when simple.
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    if (simple) {
        size_t dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
}

bool GxStringUtil::sameClassName(const std::type_info& a, const std::type_info& b, bool simple) {
    return className(a, simple) == className(b, simple);
}

// Empty pieces are kept: "a,,b" gives {"a", "", "b"}, and "" gives {""}.
std::vector<std::string> GxStringUtil::split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// Keeps only ASCII digits, in order: "a1-2b3" gives "123".
std::string GxStringUtil::filterDigits(const std::string& input) {
    std::string out;
    for (char c : input)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::optional<std::vector<int32_t>> GxStringUtil::toIntArray(const std::string& data) {
    // Empty input gives nullopt instead of an empty list.
    if (data.empty()) return std::nullopt;
    std::vector<int32_t> out;
    size_t from = 0;
    while (true) {
        size_t comma = data.find(',', from);
        std::string piece = data.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        long long v;
        // A "0x" or "0X" prefix selects base 16, otherwise base 10: "0x1F,7" gives {31, 7}.
        // strtoll stops at the first character it cannot use and gives 0 when it reads no digits.
        if (piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X'))
            v = std::strtoll(piece.c_str() + 2, nullptr, 16);
        else
            v = std::strtoll(piece.c_str(), nullptr, 10);
        // Only the low 32 bits are kept, so 0xFFFFFFFF gives -1.
        out.push_back(static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v))));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

std::optional<std::vector<double>> GxStringUtil::toFloatArray(const std::string& data) {
    if (data.empty()) return std::nullopt;
    std::vector<double> out;
    size_t from = 0;
    while (true) {
        size_t comma = data.find(',', from);
        std::string piece = data.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // Only plain decimal forms: blanks, sign, digits, point, exponent.
        size_t i = 0;
        while (i < piece.size() && isBlank(piece[i])) ++i;
        // Only the span from the sign up to the end of the accepted number is given to strtod, so
        // "1.5e3x" gives 1500. Forms strtod would accept otherwise, such as "inf", give NaN
        // because they contain no digit.
        size_t begin = i;
        if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) ++i;
        size_t digits = 0;
        while (i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i]))) ++i, ++digits;
        if (i < piece.size() && piece[i] == '.') {
            ++i;
            while (i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i]))) ++i, ++digits;
        }
        // An exponent is taken only when a digit follows it, so for "2e" and "2e+" only the "2" is
        // parsed.
        if (digits > 0 && i < piece.size() && (piece[i] == 'e' || piece[i] == 'E')) {
            size_t j = i + 1;
            if (j < piece.size() && (piece[j] == '+' || piece[j] == '-')) ++j;
            if (j < piece.size() && std::isdigit(static_cast<unsigned char>(piece[j]))) {
                while (j < piece.size() && std::isdigit(static_cast<unsigned char>(piece[j]))) ++j;
                i = j;
            }
        }
        // A piece with no digit in the integer or fraction part becomes NaN: "abc" and "." both
        // do.
        out.push_back(digits == 0 ? std::numeric_limits<double>::quiet_NaN()
                                  : std::strtod(piece.substr(begin, i - begin).c_str(), nullptr));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

std::string GxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
    std::string out;
    // A width of zero or less gives an empty string, and values after the last whole row are
    // dropped: 5 values with width 2 give 2 rows.
    if (width <= 0) return out;
    size_t rows = data.size() / static_cast<size_t>(width);
    size_t index = 0;
    for (size_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < width; ++col) {
            int32_t v = data[index++];
            // Inversion swaps only 0 and 1 and leaves other values as they are: {1, 0, 2, 3} with
            // width 2 and invert gives "0, 1\n2, 3".
            if (invert) v = v == 0 ? 1 : v == 1 ? 0 : v;
            if (index == 1) out += intToString(v);
            else if (col == 0) out += "\n" + intToString(v);
            else out += ", " + intToString(v);
        }
    }
    return out;
}

std::string GxStringUtil::valueToString(const DebugValue& value, bool roundNumbers) {
    // Numbers in debug strings keep the debugger's number of decimals.
    const int32_t debugPrecision = GxG::debugger ? GxG::debugger->precision : 3;
    struct Visitor {
        bool round;
        int32_t debugPrecision;
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const {
            return round ? numberToString(GxMath::roundDecimal(i, debugPrecision)) : intToString(i);
        }
        std::string operator()(double d) const {
            return numberToString(round ? GxMath::roundDecimal(d, debugPrecision) : d);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    // An empty value gives "null", and strings are returned as they are. Numbers are rounded only
    // when roundNumbers is set.
    return std::visit(Visitor{roundNumbers, debugPrecision}, value);
}

std::string GxStringUtil::getDebugString(std::initializer_list<Ref<LabelValuePair>> pairs) {
    // Copies the braced list into a vector and uses the vector overload.
    return getDebugString(std::vector<Ref<LabelValuePair>>(pairs));
}

std::string GxStringUtil::getDebugString(const std::vector<Ref<LabelValuePair>>& pairs) {
    std::string text = "(";
    for (const auto& pair : pairs) {
        // Null pairs are skipped.
        if (!pair) continue;
        text += pair->label + ": " + valueToString(pair->value, true) + " | ";
        LabelValuePair::_pool().put(pair);
    }
    // Cutting two characters from the final " | " leaves a trailing space, which the trim below
    // removes. Pairs x and y give "(x: ... | y: ...)".
    text = text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b) + ")";
}

} // namespace gx

#include "gx/GxError.h"
#include "platform/assets/BitmapAssets.h"
#include "platform/graphics/BitmapData.h"

namespace gx {

std::string GxStringUtil::bitmapToCSV(const platform::BitmapData& bitmap, bool invert, int32_t scale,
                                      const std::vector<int32_t>* colorMap) {
    const platform::BitmapData* source = &bitmap;
    std::shared_ptr<platform::BitmapData> scaled;
    // A scale of 1 or less uses the bitmap as it is. Otherwise the bitmap is drawn enlarged, so
    // each source pixel becomes scale by scale cells.
    if (scale > 1) {
        scaled = std::make_shared<platform::BitmapData>(bitmap.width() * scale, bitmap.height() * scale);
        platform::Matrix m;
        m.scale(scale, scale);
        scaled->draw(bitmap, &m);
        source = scaled.get();
    }
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(source->width()) * source->height());
    for (int32_t y = 0; y < source->height(); ++y)
        for (int32_t x = 0; x < source->width(); ++x) {
            uint32_t c = source->getPixel(x, y);
            // With a colour map, the value is the colour's position in the map, or -1 when the
            // colour is not in it; invert has no effect then.
            if (colorMap) {
                auto it = std::find(colorMap->begin(), colorMap->end(), static_cast<int32_t>(c));
                values.push_back(it == colorMap->end() ? -1 : static_cast<int32_t>(it - colorMap->begin()));
            } else {
                // Without a map, a pixel value of 0 gives 1; with invert, any non-zero pixel gives
                // 1 instead.
                values.push_back(invert ? (c > 0 ? 1 : 0) : (c == 0 ? 1 : 0));
            }
        }
    // invert is passed as false because inversion has already been applied to the values.
    return arrayToCSV(values, source->width(), false);
}

std::string GxStringUtil::imageToCSV(const std::string& assetId, bool invert, int32_t scale) {
    auto bmp = platform::BitmapAssets::getBitmapData(assetId, false);
    // Throws an Error naming the id when the asset lookup gives nothing.
    if (!bmp) throw Error("No picture asset with the id \"" + assetId + "\"");
    return bitmapToCSV(*bmp, invert, scale);
}

std::string GxStringUtil::imageToCSV(const std::shared_ptr<platform::BitmapClass>& image, bool invert,
                                     int32_t scale) {
    // Creates the bitmap with create(0, 0). A null image, a missing create function or a null
    // result throws an Error naming the class.
    auto bmp = image && image->create ? image->create(0, 0) : nullptr;
    if (!bmp) throw Error("No picture from the bitmap class \"" + (image ? image->name : std::string()) + "\"");
    return bitmapToCSV(*bmp, invert, scale);
}

} // namespace gx
