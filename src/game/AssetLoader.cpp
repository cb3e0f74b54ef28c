#include "game/AssetLoader.h"
#include "game/Crypter.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/BitmapData.h"
#include "platform/PlatformError.h"
#include "platform/Sound.h"
#include "platform/Unserializer.h"

#include <fstream>

namespace game {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
} // namespace

void AssetLoader::load(const std::string& path, std::function<void()> onComplete) {
    _onComplete = onComplete ? std::move(onComplete) : [] {};
    // One whole-file read into a buffer of the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw gx::Error("Cannot read the resource pack " + quoted(path));
    const std::streamoff size = in.tellg();
    if (size < 0) throw gx::Error("Cannot read the resource pack " + quoted(path));
    std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(file.data()), size))
        throw gx::Error("Cannot read the resource pack " + quoted(path));
    loadBytes(std::move(file), path);
}

void AssetLoader::loadBytes(std::vector<std::uint8_t> file, const std::string& what) {
    _path = what;
    _loadList.clear();
    _assets.clear();
    _sounds.clear();
    _bytes.clear();
    _body = 0;
    _nAssets = 0;
    const std::string pack = "Resource pack " + quoted(what);

    if (file.size() < 4) throw gx::Error(pack + " is damaged: it is too short to hold its header length");
    std::uint32_t raw = static_cast<std::uint32_t>(file[0]) | (static_cast<std::uint32_t>(file[1]) << 8) |
                        (static_cast<std::uint32_t>(file[2]) << 16) | (static_cast<std::uint32_t>(file[3]) << 24);
    const std::uint64_t n = static_cast<std::uint32_t>(Crypter::decrypt(static_cast<std::int32_t>(raw)));
    const std::uint64_t size = file.size();
    if (n > size - 4)
        throw gx::Error(pack + " is damaged: its header length " + std::to_string(n) + " runs past the end of the " +
                        std::to_string(size) + "-byte file");
    if (n > MAX_INDEX_BYTES)
        throw gx::Error(pack + " is damaged: its index takes " + std::to_string(n) + " bytes, more than the " +
                        std::to_string(MAX_INDEX_BYTES) + " an index may take");

    Crypter::scrambleBytes(file.data() + 4, file.size() - 4);
    std::string header(reinterpret_cast<const char*>(file.data() + 4), static_cast<std::size_t>(n));
    if (header.empty() || header[0] != 'b') throw gx::Error(pack + " is damaged: its header is not an asset index");
    platform::Dynamic index;
    try {
        index = platform::Unserializer::run(header);
    } catch (const platform::Error& e) {
        throw gx::Error(pack + " has a damaged header: " + e.what());
    }
    if (!index.isObject()) throw gx::Error(pack + " is damaged: its header is not an asset index");

    const std::uint64_t bodySize = size - 4 - n;
    std::map<std::string, Range> assets;
    std::vector<std::string> names;
    for (const auto& name : index.keys()) {
        platform::Dynamic e = index.get(name);
        platform::Dynamic start = e.get("start"), length = e.get("length");
        if (!e.isObject() || e.size() != 2 || !start.isInt() || !length.isInt())
            throw gx::Error(pack + " is damaged: the index entry of asset " + quoted(name) +
                            " is not {start, length}");
        std::int64_t s = start.asInt(), l = length.asInt();
        if (s < 0 || l < 0 || static_cast<std::uint64_t>(s) + static_cast<std::uint64_t>(l) > bodySize)
            throw gx::Error(pack + " is damaged: asset " + quoted(name) + " (start " + std::to_string(s) +
                            ", length " + std::to_string(l) + ") lies outside the " + std::to_string(bodySize) +
                            "-byte body");
        assets[name] = Range{s, l};
        names.push_back(name);
    }
    _assets = std::move(assets);
    _loadList = std::move(names);
    _nAssets = static_cast<int>(_loadList.size());
    // The body stays where it is in the buffer; the header bytes before it are
    // never used again.
    _body = static_cast<std::size_t>(4 + n);
    _bytes = std::move(file);
}

const AssetLoader::Range& AssetLoader::range(const std::string& name) const {
    auto it = _assets.find(name);
    if (it == _assets.end())
        throw gx::Error("The resource pack " + quoted(_path) + " has no asset " + quoted(name));
    return it->second;
}

std::vector<std::uint8_t> AssetLoader::getBytes(const std::string& name) const {
    const Range& r = range(name);
    auto b = _bytes.begin() + static_cast<std::ptrdiff_t>(_body + r.start);
    return std::vector<std::uint8_t>(b, b + static_cast<std::ptrdiff_t>(r.length));
}

gx::Ref<gx::CachedGraphics> AssetLoader::getBitmapData(const std::string& name) {
    auto cache = gx::GxG::bitmap;
    if (!cache) throw gx::Error("The graphics cache is not set up");
    if (auto entry = cache->get(name); entry && entry->bitmap) return entry;
    const Range& r = range(name);
    std::shared_ptr<platform::BitmapData> bmp;
    try {
        bmp = platform::BitmapData::fromPNG(_bytes.data() + _body + r.start, static_cast<std::size_t>(r.length), name);
    } catch (const platform::Error& e) {
        throw gx::Error("Picture " + quoted(name) + " of the resource pack cannot be decoded: " + e.what());
    }
    cache->addWithSpaces(bmp, 0, 0, 1, 1, false, name);
    return cache->get(name);
}

std::shared_ptr<platform::Sound> AssetLoader::getSound(const std::string& name) {
    auto it = _sounds.find(name);
    if (it != _sounds.end()) return it->second;
    const Range& r = range(name);
    std::shared_ptr<platform::Sound> s;
    try {
        s = platform::Sound::fromBytes(_bytes.data() + _body + r.start, static_cast<std::size_t>(r.length), name);
    } catch (const platform::Error& e) {
        throw gx::Error("Sound " + quoted(name) + " of the resource pack cannot be decoded: " + e.what());
    }
    _sounds[name] = s;
    return s;
}

std::string AssetLoader::getText(const std::string& name) {
    const Range& r = range(name);
    return std::string(reinterpret_cast<const char*>(_bytes.data() + _body + r.start), static_cast<std::size_t>(r.length));
}

} // namespace game
