/*
 * Produces the build's output files: the scrambled resource pack, the manifest, scripts with CR LF
 * line ends, and a decode check for pictures, with writeFileAtomically to store them. writePack
 * first builds an index of byte ranges and serializes it as the header. It then lays out the
 * header and the bodies, and scrambles everything after the four-byte length.
 */
#include "PackWriter.h"

#include "game/Crypter.h"
#include "platform/data/Dynamic.h"
#include "platform/data/Serializer.h"
#include "platform/graphics/BitmapData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mkpack {

std::vector<std::uint8_t> writePack(const std::vector<PackAsset>& assets) {
    auto index = platform::Dynamic::object();
    // start is the running offset into the bodies, counted from the byte after the header: assets
    // of 10 and 5 bytes get {start 0, length 10} and {start 10, length 5}.
    std::int64_t start = 0;
    for (const auto& a : assets) {
        if (index.has(a.name)) throw std::runtime_error("asset \"" + a.name + "\" is listed twice");
        // Offsets and lengths are stored as int, so the running end must stay at most 0x7FFFFFFF;
        // adding in 64 bits keeps the sum from wrapping before the check.
        if (start + static_cast<std::int64_t>(a.bytes.size()) > 0x7FFFFFFF)
            throw std::runtime_error("the pack would exceed 2 GiB at asset \"" + a.name + "\"");
        auto e = platform::Dynamic::object();
        e.set("start", static_cast<int>(start));
        e.set("length", static_cast<int>(a.bytes.size()));
        index.set(a.name, e);
        start += static_cast<std::int64_t>(a.bytes.size());
    }
    platform::Serializer s;
    s.serializeStringMap(index);
    const std::string& header = s.toString();

    std::vector<std::uint8_t> out;
    out.reserve(4 + header.size() + static_cast<std::size_t>(start));
    // The header length goes through Crypter::encrypt and is written as four bytes, lowest first;
    // these four bytes are left out of the scramble below.
    const std::uint32_t n = static_cast<std::uint32_t>(
        game::Crypter::encrypt(static_cast<std::int32_t>(static_cast<std::uint32_t>(header.size()))));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    out.insert(out.end(), header.begin(), header.end());
    for (const auto& a : assets) out.insert(out.end(), a.bytes.begin(), a.bytes.end());
    // Scrambles the header and bodies together in place, so it must run after every body has been
    // appended.
    game::Crypter::scrambleBytes(out.data() + 4, out.size() - 4);
    return out;
}

// A serialized array of {id, path, type} objects, in the given order.
std::string writeManifest(const std::vector<ManifestEntry>& entries) {
    auto list = platform::Dynamic::array();
    for (const auto& e : entries) {
        auto o = platform::Dynamic::object();
        o.set("id", e.id);
        o.set("path", e.path);
        o.set("type", e.type);
        list.push(o);
    }
    return platform::Serializer::run(list);
}

std::vector<std::uint8_t> prepareScript(const std::string& name, const std::vector<std::uint8_t>& text) {
    if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF)
        throw std::runtime_error("script \"" + name + "\" starts with a byte-order mark; save it as UTF-8 without one");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() + text.size() / 16 + 2);
    // CR LF, a lone CR and a lone LF each become one CR LF, so "a\rb\n" gives "a\r\nb\r\n".
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.push_back('\r');
            out.push_back('\n');
        } else if (c == '\n') {
            out.push_back('\r');
            out.push_back('\n');
        } else {
            out.push_back(c);
        }
    }
    // A non-empty text whose last line has no ending gets one CR LF; empty input stays empty.
    if (!out.empty() && out.back() != '\n') {
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

// Decodes the picture and throws the result away; only exceptions derived from std::exception
// become the returned text.
std::string pictureFault(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    try {
        platform::BitmapData::fromPNG(bytes, name);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    // A failure to create the directories is not thrown here; it shows up when the temporary file
    // cannot be written.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) throw std::runtime_error("cannot write \"" + tmp + "\"");
    }
    // The temporary is renamed over the target only after a good write, so a failed write leaves
    // any earlier file at path as it was.
    fs::rename(tmp, path, ec);
    if (ec) throw std::runtime_error("cannot write \"" + path + "\": " + ec.message());
}

} // namespace mkpack
