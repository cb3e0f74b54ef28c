/*
 * Builds a ranged text format. A given font colour and border colour are cut to 24 bits, so
 * 0xFF112233 becomes 0x112233. Bold and italic pass through as set or unset.
 */
#include "gx/text/GxTextFormat.h"

namespace gx {

GxTextFormat::GxTextFormat(std::optional<uint32_t> FontColor, std::optional<bool> Bold, std::optional<bool> Italic,
                           std::optional<uint32_t> BorderColor, std::optional<int> Start, std::optional<int> End) {
    if (Start) start = *Start;
    if (End) end = *End;
    format = std::make_shared<platform::TextFormat>();
    if (FontColor) format->color = *FontColor & 0xFFFFFF;
    format->bold = Bold;
    format->italic = Italic;
    borderColor = BorderColor ? (*BorderColor & 0xFFFFFF) : 0;
}

void GxTextFormat::destroy() { format = nullptr; }

} // namespace gx
