/*
 * Defines a log line's look and behaviour, and the five shared styles that staticSetup() replaces
 * each time it runs. rgb() turns the style's "RRGGBB" text into a number for text formats.
 * staticTable() exposes each field by name for the field-table access the console uses.
 */
#include "gx/system/debug/LogStyle.h"

#include <cctype>

namespace gx {

LogStyle::LogStyle(const std::optional<std::string>& Prefix, const std::optional<std::string>& Color, int Size,
                   bool Bold, bool Italic, bool Underlined, std::optional<std::string> ErrorSound, bool OpenConsole,
                   Dynamic CallbackFunction)
    : prefix(Prefix.value_or("")),
      color(Color.value_or("FFFFFF")),
      size(Size),
      bold(Bold),
      italic(Italic),
      underlined(Underlined),
      errorSound(std::move(ErrorSound)),
      openConsole(OpenConsole),
      callbackFunction(std::move(CallbackFunction)) {}

void LogStyle::staticSetup() {
    // Fresh objects are made on each call, so holders of the old Ref keep the old styles.
    NORMAL = std::make_shared<LogStyle>();
    WARNING = std::make_shared<LogStyle>("[WARNING] ", "FFFF00", 12, true, false, false, "assets/sounds/beep", true);
    ERROR = std::make_shared<LogStyle>("[ERROR] ", "FF0000", 12, true, false, false, "assets/sounds/beep", true);
    NOTICE = std::make_shared<LogStyle>("[NOTICE] ", "008000", 12, true);
    CONSOLE = std::make_shared<LogStyle>("&#62; ", "0000ff", 12, true);
}

uint32_t LogStyle::rgb() const {
    // Any text that is not exactly six hex digits gives white. "FF0000" gives 0xFF0000, and
    // lower-case "0000ff" gives 0x0000FF through tolower.
    if (color.size() != 6) return 0xFFFFFF;
    uint32_t v = 0;
    for (char c : color) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0xFFFFFF;
        v = v * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                        : std::tolower(c) - 'a' + 10);
    }
    return v;
}

const GxPropertyTable& LogStyle::staticTable() {
    // The table is built once, on first use, by the initializer lambda of a function-local static.
    static const GxPropertyTable table = [] {
        GxPropertyTable t;
        t.member(&LogStyle::prefix, "prefix");
        t.member(&LogStyle::color, "color");
        t.member(&LogStyle::size, "size");
        t.member(&LogStyle::bold, "bold");
        t.member(&LogStyle::italic, "italic");
        t.member(&LogStyle::underlined, "underlined");
        // errorSound is optional, so it gets a hand-written getter and setter: absent reads as
        // null, and writing null clears it.
        t.add(
            "errorSound",
            [](GxFields& o) {
                auto& s = static_cast<LogStyle&>(o);
                return s.errorSound ? Dynamic(*s.errorSound) : Dynamic();
            },
            [](GxFields& o, const Dynamic& v) {
                auto& s = static_cast<LogStyle&>(o);
                if (v.isNull()) s.errorSound.reset();
                else s.errorSound = GxPropertyTable::fromDynamic<std::string>(v, "errorSound");
            });
        t.member(&LogStyle::openConsole, "openConsole");
        t.member(&LogStyle::callbackFunction, "callbackFunction");
        return t;
    }();
    return table;
}

} // namespace gx
