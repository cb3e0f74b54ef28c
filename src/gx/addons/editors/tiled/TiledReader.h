#pragma once
#include <cstdint>
#include <string>

namespace gx {

// The number rules of tile-map files, shared by the map, layer and object readers.
class TiledReader {
public:
    // Base 10 after leading white space, optional sign, stops at the first
    // other character, saturating at the 32-bit signed bounds; "0x"/"0X"
    // reads unsigned hexadecimal after the prefix. Nothing readable: 0.
    static int32_t readInt(const std::string& text);
    // A tile reference: like readInt, but decimal values up to 4294967295 are
    // taken as unsigned 32-bit so the flip flags in the high bits survive.
    static int32_t readGid(const std::string& text);
    // The longest leading decimal floating-point number after white space;
    // nothing readable: NaN.
    static double readFloat(const std::string& text);
    // Characters 9 to 13 and space.
    static bool isSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }
};

} // namespace gx
