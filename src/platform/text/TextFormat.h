#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A text look where every field may be unset; applying a format to a range
// of a text field changes only the fields that are set.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<int> size;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<std::string> align;  // "left", "right", "center", "justify"
    std::optional<int> leftMargin;
    std::optional<int> rightMargin;
    std::optional<int> indent;
    std::optional<int> leading;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<int> size = std::nullopt,
               std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt)
        : font(std::move(font)), size(size), color(color), bold(bold), italic(italic), underline(underline) {}

    // Copies every field that o has set.
    void merge(const TextFormat& o) {
        if (o.font) font = o.font;
        if (o.size) size = o.size;
        if (o.color) color = o.color;
        if (o.bold) bold = o.bold;
        if (o.italic) italic = o.italic;
        if (o.underline) underline = o.underline;
        if (o.url) url = o.url;
        if (o.target) target = o.target;
        if (o.align) align = o.align;
        if (o.leftMargin) leftMargin = o.leftMargin;
        if (o.rightMargin) rightMargin = o.rightMargin;
        if (o.indent) indent = o.indent;
        if (o.leading) leading = o.leading;
    }
    bool operator==(const TextFormat&) const = default;
};

} // namespace platform
