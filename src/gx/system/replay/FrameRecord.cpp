/*
 * Reads and writes one replay frame line. save writes the frame number, 'k', comma-separated
 * code:value pairs, 'm', then the four mouse fields. load splits the same text back, reading every
 * number with parseInt, so malformed fields become 0 or are skipped. create fills a record from
 * recorded input, and destroy empties its optional parts.
 */
#include "gx/system/replay/FrameRecord.h"

#include "gx/util/GxNumber.h"
#include "gx/util/GxStringUtil.h"

namespace gx {

namespace {

// Returns -1 for any character that ends a number, which stops the digit loop in parseInt. Letters
// a to f count only in hexadecimal.
int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int32_t FrameRecord::parseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool hex = false, negative = false;
    // A "0x" prefix takes the place of a sign. So "-0x10" reads as 0 (the 'x' ends the decimal
    // digits), and "0x-1" has no digits and gives 0.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Digits are summed in unsigned 32 bits so overflow wraps: for example, "4294967297" gives 1.
    uint32_t v = 0;
    for (; i < text.size(); ++i) {
        int d = digitValue(text[i], hex);
        if (d < 0) break;
        v = v * (hex ? 16u : 10u) + static_cast<uint32_t>(d);
    }
    // Negation is also unsigned: "-5" becomes 4294967291, which the cast turns back into -5.
    if (negative) v = 0u - v;
    return static_cast<int32_t>(v);
}

FrameRecord& FrameRecord::create(int32_t Frame, std::optional<std::vector<CodeValuePair>> Keys,
                                 std::optional<MouseRecord> Mouse) {
    frame = Frame;
    keys = std::move(Keys);
    mouse = std::move(Mouse);
    return *this;
}

void FrameRecord::destroy() {
    keys.reset();
    mouse.reset();
}

std::string FrameRecord::save() const {
    // The 'k' and 'm' markers are always written. For example, frame 7 with one key 65:1 and no
    // mouse saves "7k65:1m".
    std::string out = intToString(frame) + "k";
    if (keys) {
        for (size_t i = 0; i < keys->size(); ++i) {
            if (i > 0) out += ",";
            out += intToString((*keys)[i].code) + ":" + intToString((*keys)[i].value);
        }
    }
    out += "m";
    if (mouse) {
        out += numberToString(mouse->x) + "," + numberToString(mouse->y) + "," + intToString(mouse->button) + "," +
               intToString(mouse->wheel);
    }
    return out;
}

FrameRecord& FrameRecord::load(const std::string& line) {
    auto parts = GxStringUtil::split(line, 'k');
    frame = parseInt(parts[0]);
    // A line with no 'k' sets only the frame number and leaves keys and mouse as they were.
    if (parts.size() < 2) return *this;
    auto rest = GxStringUtil::split(parts[1], 'm');
    const std::string& keyPart = rest[0];
    const std::string mousePart = rest.size() > 1 ? rest[1] : std::string();
    if (!keyPart.empty()) {
        for (const auto& item : GxStringUtil::split(keyPart, ',')) {
            auto fields = GxStringUtil::split(item, ':');
            // Items without exactly one ':' are skipped. keys is created only when the first pair
            // is kept, so a key part with no valid pair adds nothing.
            if (fields.size() != 2) continue;
            if (!keys) keys.emplace();
            keys->emplace_back(parseInt(fields[0]), parseInt(fields[1]));
        }
    }
    if (!mousePart.empty()) {
        auto f = GxStringUtil::split(mousePart, ',');
        // Fewer than four mouse fields leave mouse as it was; fields past the fourth are ignored.
        if (f.size() >= 4) mouse = MouseRecord(parseInt(f[0]), parseInt(f[1]), parseInt(f[2]), parseInt(f[3]));
    }
    return *this;
}

} // namespace gx
