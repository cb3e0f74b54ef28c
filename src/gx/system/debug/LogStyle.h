#pragma once
#include <optional>
#include <string>

#include "gx/GxDynamic.h"
#include "gx/GxRef.h"
#include "gx/util/GxFields.h"

namespace gx {

// How one kind of log line is shown: a prefix, a colour ("RRGGBB"), a size
// and emphasis, a sound, whether it brings up the console, and a callback.
// The five shared styles are variables: changing one changes it for every
// later user.
class LogStyle : public GxFields {
public:
    explicit LogStyle(const std::optional<std::string>& Prefix = std::nullopt,
                      const std::optional<std::string>& Color = std::nullopt, int Size = 12, bool Bold = false,
                      bool Italic = false, bool Underlined = false,
                      std::optional<std::string> ErrorSound = std::nullopt, bool OpenConsole = false,
                      Dynamic CallbackFunction = Dynamic());

    std::string prefix;
    std::string color;
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    std::optional<std::string> errorSound;
    bool openConsole = false;
    Dynamic callbackFunction;

    static inline Ref<LogStyle> NORMAL;
    static inline Ref<LogStyle> WARNING;
    static inline Ref<LogStyle> ERROR;
    static inline Ref<LogStyle> NOTICE;
    static inline Ref<LogStyle> CONSOLE;
    // Makes the five shared styles anew (the class's static set-up).
    static void staticSetup();

    // The colour as 0xRRGGBB; FFFFFF when the text is no colour.
    uint32_t rgb() const;

    static const GxPropertyTable& staticTable();
    const GxPropertyTable& fieldTable() const override { return staticTable(); }
};

} // namespace gx
