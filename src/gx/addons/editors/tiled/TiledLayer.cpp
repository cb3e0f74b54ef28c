/*
 * Reads one tile layer's attributes and keeps its data element, then turns that data into tile ids
 * on demand. get_tileArray goes through getByteArrayData, which base64-decodes the text and
 * inflates it when zlib is named, then reads little-endian 32-bit cells. Each cell goes to
 * resolveTile, and resolveCsvTiles does the same for comma-separated text. resolveTile matches a
 * cell against the tile sets copied from the map at construction, in the map's order, and appends
 * the decoded tile or null to tiles, so tiles grows on every resolve call.
 */
#include "gx/addons/editors/tiled/TiledLayer.h"

#include <array>

#include "gx/GxError.h"
#include "gx/addons/editors/tiled/TiledMap.h"
#include "gx/addons/editors/tiled/TiledReader.h"
#include "platform/data/EOFError.h"

namespace gx {

const std::string TiledLayer::BASE64_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// The map's tile sets are copied here, so the map must have read them before its layers.
TiledLayer::TiledLayer(const platform::XmlElement& e, const TiledMap& owner) {
    properties = std::make_shared<TiledPropertySet>();
    for (const auto& ts : owner.tilesets) _tilesets.push_back(ts.second);
    name = e.att("name");
    if (e.has("x")) x = TiledReader::readInt(e.att("x"));
    if (e.has("y")) y = TiledReader::readInt(e.att("y"));
    width = TiledReader::readInt(e.att("width"));
    height = TiledReader::readInt(e.att("height"));
    visible = !(e.has("visible") && e.att("visible") == "0");
    opacity = e.has("opacity") ? TiledReader::readFloat(e.att("opacity")) : 1.0;
    for (const auto& p : e.nodes("properties")) properties->extend(p);
    // A layer without a data element is refused at load rather than on first read.
    if (!e.hasNode("data")) throw Error("Error loading TiledLayer level data");
    _xmlData = e.node("data");
}

std::shared_ptr<platform::ByteArray> TiledLayer::base64ToByteArray(const std::string& text) {
    // Built once: each alphabet character maps to its index, '=' to 64, and every other byte to 0.
    static const std::array<uint8_t, 256> lookup = [] {
        std::array<uint8_t, 256> t{};
        for (size_t i = 0; i < BASE64_CHARS.size(); ++i) t[static_cast<uint8_t>(BASE64_CHARS[i])] = static_cast<uint8_t>(i);
        return t;
    }();
    auto out = std::make_shared<platform::ByteArray>();
    auto& bytes = out->data();
    bytes.reserve(text.size() / 4 * 3);
    size_t n = text.size();
    size_t i = 0;
    // Reads groups of four characters and stops once fewer than four remain after i. White space
    // is skipped only where a group would start. Example: "TWE=" gives T=19, W=22, E=4 and '='=64,
    // so two bytes, 77 and 97, come out and the padding yields none.
    while (n >= 3 && i < n - 3) {
        char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r') { ++i; continue; }
        uint32_t a0 = lookup[static_cast<uint8_t>(text[i])], a1 = lookup[static_cast<uint8_t>(text[i + 1])];
        uint32_t a2 = lookup[static_cast<uint8_t>(text[i + 2])], a3 = lookup[static_cast<uint8_t>(text[i + 3])];
        // An index of 64 ('=') in the second, third or fourth place drops the byte that place
        // would complete.
        if (a1 < 64) bytes.push_back(static_cast<uint8_t>((a0 << 2) | ((a1 & 0x30) >> 4)));
        if (a2 < 64) bytes.push_back(static_cast<uint8_t>((a1 << 4) | ((a2 & 0x3C) >> 2)));
        if (a3 < 64) bytes.push_back(static_cast<uint8_t>(((a2 << 6) & 0xC0) + a3));
        i += 4;
    }
    out->position = 0;
    return out;
}

std::shared_ptr<platform::ByteArray> TiledLayer::getByteArrayData() {
    if (_xmlData.att("encoding") != "base64") return nullptr;
    auto bytes = base64ToByteArray(_xmlData.innerData());
    // Set before inflating and again after, so the returned array is little-endian whichever path
    // ran.
    bytes->endian = platform::ByteArray::Endian::LittleEndian;
    if (_xmlData.has("compression")) {
        if (_xmlData.att("compression") != "zlib") throw Error("TiledLayer - data compression type not supported!");
        bytes->uncompress();
    }
    bytes->endian = platform::ByteArray::Endian::LittleEndian;
    bytes->position = 0;
    return bytes;
}

// Example: cell 0x80000005 decodes to id 5 with the horizontal flip. The first set whose range
// holds 5 wins and 5 is returned; otherwise null is appended and 0 returned.
int32_t TiledLayer::resolveTile(int32_t cell) {
    auto tile = std::make_shared<TiledTile>(cell);
    int32_t id = tile->tilesetID;
    for (const auto& ts : _tilesets) {
        if (ts->hasGid(id)) {
            tiles.push_back(tile);
            return id;
        }
    }
    tiles.push_back(nullptr);
    return 0;
}

const std::vector<int32_t>& TiledLayer::get_tileArray() {
    if (_tileArray) return *_tileArray;
    auto bytes = getByteArrayData();
    if (!bytes) throw Error("Must use Base64 encoding (with or without zlip compression) in order to get 1D Array.");
    // A partial last cell would leave a half-read layer behind; refuse it
    // whole, the same way every time.
    if (bytes->length() % 4 != 0) throw platform::EOFError();
    std::vector<int32_t> cells;
    cells.reserve(bytes->length() / 4);
    while (bytes->position < bytes->length()) cells.push_back(resolveTile(static_cast<int32_t>(bytes->readUnsignedInt())));
    _tileArray = std::move(cells);
    return *_tileArray;
}

const std::string& TiledLayer::get_csvData() {
    if (_csvData) return *_csvData;
    if (_xmlData.att("encoding") != "csv") throw Error("Must use CSV encoding in order to get CSV data.");
    _csvData = _xmlData.innerData();
    return *_csvData;
}

// Each non-empty comma piece becomes its resolved id plus ',', and every line, the last included,
// ends in '\n'. For example, "1,2\n3" gives "1,2,\n3,\n" when all three ids have a set. Each call
// appends to tiles again.
std::string TiledLayer::resolveCsvTiles(const std::string& text) {
    std::string out;
    size_t lineStart = 0;
    while (true) {
        size_t lineEnd = text.find('\n', lineStart);
        std::string line = text.substr(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
        size_t p = 0;
        while (true) {
            size_t comma = line.find(',', p);
            std::string piece = line.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
            if (!piece.empty()) {
                out += std::to_string(resolveTile(TiledReader::readGid(piece)));
                out += ',';
            }
            if (comma == std::string::npos) break;
            p = comma + 1;
        }
        out += '\n';
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + 1;
    }
    return out;
}

} // namespace gx
