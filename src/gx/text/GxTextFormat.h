#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gx/GxRef.h"
#include "gx/interfaces/IGxDestroyable.h"
#include "platform/text/TextFormat.h"

namespace gx {

// One format over a range [start, end) of a text sprite's characters, with
// the border colour used for that range.
class GxTextFormat : public IGxDestroyable {
public:
    GxTextFormat(std::optional<uint32_t> FontColor = std::nullopt, std::optional<bool> Bold = std::nullopt,
                 std::optional<bool> Italic = std::nullopt, std::optional<uint32_t> BorderColor = std::nullopt,
                 std::optional<int> Start = std::nullopt, std::optional<int> End = std::nullopt);

    uint32_t borderColor = 0;
    int start = -1;
    int end = -1;
    Ref<platform::TextFormat> format;

    void destroy() override;
};

} // namespace gx
