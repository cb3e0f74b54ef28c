#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// Texts are UTF-8; where characters are counted, Unicode code points count.
size_t utf8Length(std::string_view s);
// The code points [start, start + count) as UTF-8 (clamped to the text).
std::string utf8Substr(std::string_view s, size_t start, size_t count = std::string::npos);
std::vector<uint32_t> utf8Decode(std::string_view s);
std::string utf8Encode(uint32_t codePoint);
// Byte offset of code point index i (the length in bytes when past the end).
size_t utf8Offset(std::string_view s, size_t index);

} // namespace gx
