#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gx/input/CodeValuePair.h"
#include "gx/input/MouseRecord.h"

namespace gx {

// The recorded input of one step: "<frame>k<code>:<value>,...m<x>,<y>,<button>,<wheel>".
class FrameRecord {
public:
    int32_t frame = 0;
    std::optional<std::vector<CodeValuePair>> keys;
    std::optional<MouseRecord> mouse;

    virtual ~FrameRecord() = default;
    virtual FrameRecord& create(int32_t Frame, std::optional<std::vector<CodeValuePair>> Keys = std::nullopt,
                                std::optional<MouseRecord> Mouse = std::nullopt);
    virtual void destroy();
    virtual std::string save() const;
    // Lenient: malformed parts are skipped or read as 0, never an error.
    virtual FrameRecord& load(const std::string& line);

    // The replay text's integer reading: leading blanks skipped, "0x" for
    // hexadecimal, an optional sign, digits up to the first other character;
    // 0 without digits. Values past 32 bits wrap.
    static int32_t parseInt(const std::string& text);
};

} // namespace gx
