/*
 * Builds the tile-map XML the game reads for one battle map from a parsed layout, plus the base64
 * encoder it needs. writeMapXml writes the map header, the optional map properties and two tile
 * sets, then one layer per name in the layout's layer list. Each layer's cells become 32-bit tile
 * ids, which cellData packs little-endian and base64 encodes into the layer's data.
 */
#include "MapWriter.h"

#include <cstdint>
#include <sstream>

namespace mkmaps {

// Standard base64 with '=' padding and no line breaks; the reserved size is exact, 4 characters
// per started group of 3 bytes.
std::string base64(const std::string& bytes) {
    static const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Takes whole three-byte groups only, so the loop stops with 0, 1 or 2 bytes left over.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                     static_cast<uint8_t>(bytes[i + 2]);
        out += kChars[(v >> 18) & 63];
        out += kChars[(v >> 12) & 63];
        out += kChars[(v >> 6) & 63];
        out += kChars[v & 63];
    }
    // One leftover byte gives two characters and "==", two give three characters and "=": 5 input
    // bytes come out as 8 characters.
    if (i < bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kChars[(v >> 18) & 63];
        out += kChars[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kChars[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

namespace {

// Each id becomes four bytes, lowest first, so id 13 gives 0D 00 00 00.
std::string cellData(const std::vector<uint32_t>& ids) {
    std::string bytes;
    for (uint32_t id : ids)
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>((id >> (8 * b)) & 0xFF);
    return base64(bytes);
}

} // namespace

std::string writeMapXml(const MapLayout& layout) {
    const int rows = layout.height();
    // The rule tile set starts right after the picture's ids: with 15 rows the picture uses 1 to
    // 180, so blocked cells get 181 and placeable cells 182.
    const uint32_t ruleFirst = static_cast<uint32_t>(kColumns * rows + 1);
    // "level_3" gives "3"; with no '_' find_last_of returns npos, npos + 1 wraps to 0, and the
    // whole name is used.
    const std::string stage = layout.name.substr(layout.name.find_last_of('_') + 1);

    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kColumns
      << "\" height=\"" << rows << "\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile << "\">\n";
    if (!layout.mapProperties.empty()) {
        x << " <properties>\n";
        for (const auto& [k, v] : layout.mapProperties)
            x << "  <property name=\"" << k << "\" value=\"" << v << "\"/>\n";
        x << " </properties>\n";
    }
    x << " <tileset firstgid=\"1\" name=\"background\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile
      << "\">\n  <image source=\"l_" << stage << "_tileset.png\" width=\"" << kColumns * kTile << "\" height=\""
      << rows * kTile << "\"/>\n </tileset>\n";
    x << " <tileset firstgid=\"" << ruleFirst << "\" name=\"ruletiles32\" tilewidth=\"" << kTile
      << "\" tileheight=\"" << kTile << "\">\n  <image source=\"ruletiles.png\" width=\"" << 3 * kTile
      << "\" height=\"" << kTile << "\"/>\n </tileset>\n";

    for (const auto& name : layout.layers) {
        std::vector<uint32_t> ids;
        for (int y = 0; y < rows; ++y) {
            for (int c = 0; c < kColumns; ++c) {
                // The picture layer gives every cell its own tile in reading order, "collidable"
                // marks blocked cells, and any other layer name marks placeable ones, with 0 for
                // an empty cell.
                if (name == "background") ids.push_back(static_cast<uint32_t>(y * kColumns + c + 1));
                else if (name == "collidable") ids.push_back(layout.blocked(c, y) ? ruleFirst : 0);
                else ids.push_back(layout.placeable(c, y) ? ruleFirst + 1 : 0);
            }
        }
        x << " <layer name=\"" << name << "\" width=\"" << kColumns << "\" height=\"" << rows << "\">\n";
        if (name == "background")
            x << "  <properties>\n   <property name=\"tileset\" value=\"background\"/>\n  </properties>\n";
        x << "  <data encoding=\"base64\">" << cellData(ids) << "</data>\n </layer>\n";
    }
    x << "</map>\n";
    return x.str();
}

} // namespace mkmaps
