/*
 * Builds Tiled map inputs for the layer, map and object tests. Cell lists become little-endian
 * 32-bit bytes, are optionally zlib-compressed through ByteArray, then turn into padded base64
 * text. XML strings are parsed into documents, and levelTilesets supplies the shared pair of tile
 * sets that cells resolve against.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/ByteArray.h"
#include "platform/data/XmlDocument.h"
#include "support/ErrorText.h"

namespace tiled_test {

inline std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Encodes each full 3-byte group as four 6-bit indices into the alphabet; the condition i + 2
    // < size stops before a partial group, so 5 bytes give one group and leave i = 3.
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += abc[(v >> s) & 63];
    }
    // One leftover byte yields two characters plus "==" and two leftover bytes yield three plus
    // "=", so the output length is a multiple of four.
    if (i + 1 == in.size()) {
        uint32_t v = uint32_t(in[i]) << 16;
        out += abc[(v >> 18) & 63]; out += abc[(v >> 12) & 63]; out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8;
        out += abc[(v >> 18) & 63]; out += abc[(v >> 12) & 63]; out += abc[(v >> 6) & 63]; out += '=';
    }
    return out;
}

inline std::vector<uint8_t> cellBytes(const std::vector<uint32_t>& cells) {
    platform::ByteArray b;
    b.endian = platform::ByteArray::Endian::LittleEndian;
    // Each cell becomes four bytes, lowest first, so cell 1 becomes 1, 0, 0, 0.
    for (uint32_t c : cells) b.writeUnsignedInt(c);
    return b.data();
}

inline std::string cells64(const std::vector<uint32_t>& cells, bool zlib = false) {
    platform::ByteArray b(cellBytes(cells));
    if (zlib) b.compress();
    return base64(b.data());
}

inline std::shared_ptr<platform::XmlDocument> doc(const std::string& xml) { return platform::XmlDocument::parse(xml); }

// The two tile sets of a level map: "background" from 1 (384 tiles),
// "ruletiles32" from 385 (3 tiles).
inline std::string levelTilesets() {
    return R"(<tileset firstgid="1" name="background" tilewidth="32" tileheight="32">
  <image source="bg.png" width="384" height="1024"/>
 </tileset>
 <tileset firstgid="385" name="ruletiles32" tilewidth="32" tileheight="32">
  <image source="rules.png" width="96" height="32"/>
  <tile id="1"><properties><property name="kind" value="wall"/></properties></tile>
 </tileset>)";
}

} // namespace tiled_test
