#include "game/AssetLoader.h"
#include "game/AssetError.h"
#include "game/Crypter.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/BitmapData.h"
#include "platform/PlatformError.h"
#include "platform/RandomAccessFile.h"
#include "platform/Sound.h"
#include "platform/Unserializer.h"

namespace game {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
} // namespace

void AssetLoader::clear(const std::string& what) {
    _path = what;
    _loadList.clear();
    _assets.clear();
    _sounds.clear();
    _file.reset();
    _bytes.clear();
    _body = 0;
    _nAssets = 0;
}

std::uint64_t AssetLoader::headerLength(const std::uint8_t* first4, std::uint64_t size) const {
    const std::string pack = "Resource pack " + quoted(_path);
    if (size < 4) throw gx::Error(pack + " is damaged: it is too short to hold its header length");
    std::uint32_t raw = static_cast<std::uint32_t>(first4[0]) | (static_cast<std::uint32_t>(first4[1]) << 8) |
                        (static_cast<std::uint32_t>(first4[2]) << 16) | (static_cast<std::uint32_t>(first4[3]) << 24);
    const std::uint64_t n = static_cast<std::uint32_t>(Crypter::decrypt(static_cast<std::int32_t>(raw)));
    if (n > size - 4)
        throw gx::Error(pack + " is damaged: its header length " + std::to_string(n) + " runs past the end of the " +
                        std::to_string(size) + "-byte file");
    if (n > MAX_INDEX_BYTES)
        throw gx::Error(pack + " is damaged: its index takes " + std::to_string(n) + " bytes, more than the " +
                        std::to_string(MAX_INDEX_BYTES) + " an index may take");
    return n;
}

void AssetLoader::load(const std::string& path, std::function<void()> onComplete) {
    _onComplete = onComplete ? std::move(onComplete) : [] {};
    clear(path);
    // Only the index is read now; assets are read from the file when asked for.
    std::shared_ptr<const platform::RandomAccessFile> file;
    try {
        file = platform::RandomAccessFile::open(path);
    } catch (const platform::Error&) {
        throw gx::Error("Cannot read the resource pack " + quoted(path));
    }
    const std::uint64_t size = file->size();
    std::uint8_t first4[4] = {};
    if (size >= 4 && !file->read(0, first4, 4)) throw gx::Error("Cannot read the resource pack " + quoted(path));
    const std::uint64_t n = headerLength(first4, size);
    std::string header(static_cast<std::size_t>(n), '\0');
    if (!file->read(4, reinterpret_cast<std::uint8_t*>(header.data()), header.size()))
        throw gx::Error("Cannot read the resource pack " + quoted(path));
    Crypter::scrambleBytes(reinterpret_cast<std::uint8_t*>(header.data()), header.size());
    readIndex(header, size - 4 - n);
    _body = static_cast<std::size_t>(4 + n);
    _file = std::move(file);
}

void AssetLoader::loadBytes(std::vector<std::uint8_t> file, const std::string& what) {
    clear(what);
    const std::uint64_t n = headerLength(file.data(), file.size());
    Crypter::scrambleBytes(file.data() + 4, file.size() - 4);
    readIndex(std::string(reinterpret_cast<const char*>(file.data() + 4), static_cast<std::size_t>(n)),
              file.size() - 4 - n);
    // The body stays where it is in the buffer; the header bytes before it are
    // never used again.
    _body = static_cast<std::size_t>(4 + n);
    _bytes = std::move(file);
}

void AssetLoader::readIndex(const std::string& header, std::uint64_t bodySize) {
    const std::string pack = "Resource pack " + quoted(_path);
    if (header.empty() || header[0] != 'b') throw gx::Error(pack + " is damaged: its header is not an asset index");
    platform::Dynamic index;
    try {
        index = platform::Unserializer::run(header);
    } catch (const platform::Error& e) {
        throw gx::Error(pack + " has a damaged header: " + e.what());
    }
    if (!index.isObject()) throw gx::Error(pack + " is damaged: its header is not an asset index");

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
}

const AssetLoader::Range& AssetLoader::range(const std::string& name) const {
    auto it = _assets.find(name);
    if (it == _assets.end()) throw AssetError("The resource pack " + quoted(_path) + " has no asset " + quoted(name));
    return it->second;
}

std::vector<std::uint8_t> AssetLoader::read(const std::string& name) const {
    const Range& r = range(name);
    if (!_file) {
        auto b = _bytes.begin() + static_cast<std::ptrdiff_t>(_body + r.start);
        return std::vector<std::uint8_t>(b, b + static_cast<std::ptrdiff_t>(r.length));
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(r.length));
    const bool whole = _file->read(_body + static_cast<std::uint64_t>(r.start), out.data(), out.size());
    // Asked after the read: a write that began before it has changed the
    // file's time by now, so bytes that pass were read from the pack as it
    // was opened and never reach a decoder as something else.
    if (_file->changed())
        throw AssetError("Cannot read asset " + quoted(name) + ": the resource pack " + quoted(_path) +
                         " changed since it was opened (" + _file->describeChange() + ")");
    if (!whole)
        throw AssetError("Resource pack " + quoted(_path) + " cannot be read: asset " + quoted(name) +
                         " is missing from the file (was it changed or cut short while the game ran?)");
    Crypter::scrambleBytes(out.data(), out.size());
    return out;
}

std::string AssetLoader::changeSinceOpened() const { return _file ? _file->describeChange() : std::string(); }

std::vector<std::uint8_t> AssetLoader::getBytes(const std::string& name) const { return read(name); }

gx::Ref<gx::CachedGraphics> AssetLoader::getBitmapData(const std::string& name) {
    auto cache = gx::GxG::bitmap;
    if (!cache) throw gx::Error("The graphics cache is not set up");
    if (auto entry = cache->get(name); entry && entry->bitmap) return entry;
    const std::vector<std::uint8_t> png = read(name);
    std::shared_ptr<platform::BitmapData> bmp;
    try {
        bmp = platform::BitmapData::fromPNG(png, name);
    } catch (const platform::Error& e) {
        throw AssetError("Picture " + quoted(name) + " of the resource pack cannot be decoded: " + e.what());
    }
    cache->addWithSpaces(bmp, 0, 0, 1, 1, false, name);
    return cache->get(name);
}

std::shared_ptr<platform::Sound> AssetLoader::getSound(const std::string& name) {
    auto it = _sounds.find(name);
    if (it != _sounds.end()) return it->second;
    std::vector<std::uint8_t> ogg = read(name);
    std::shared_ptr<platform::Sound> s;
    try {
        s = platform::Sound::fromBytes(std::move(ogg), name);
    } catch (const platform::Error& e) {
        throw AssetError("Sound " + quoted(name) + " of the resource pack cannot be decoded: " + e.what());
    }
    _sounds[name] = s;
    return s;
}

std::string AssetLoader::getText(const std::string& name) {
    const std::vector<std::uint8_t> bytes = read(name);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace game
