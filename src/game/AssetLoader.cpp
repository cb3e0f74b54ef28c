#include "game/AssetLoader.h"
#include "game/AssetError.h"
#include "game/Crypter.h"
#include "game/PackUnreadable.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/data/Unserializer.h"
#include "platform/graphics/BitmapData.h"
#include "platform/sound/Sound.h"
#include "platform/system/PlatformError.h"
#include "platform/system/RandomAccessFile.h"
#include "platform/system/Report.h"
#include "platform/system/WorkerThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace game {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
using Stamp = platform::RandomAccessFile::Stamp;
} // namespace

struct AssetLoader::Watch {
    std::shared_ptr<const platform::RandomAccessFile> file;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable digestDone;
    bool digested = false;
    // The CRC-32 of the file as opened; none when it moved while digested.
    std::optional<std::uint32_t> atOpen;
    // The size and time reads are checked against: as opened, or as last
    // found to hold the same bytes.
    Stamp reference;
    // The last size and time found with other bytes, so that reads of a
    // changed pack are refused without digesting it again.
    std::optional<Stamp> refused;
};

AssetLoader::AssetLoader() = default;

AssetLoader::~AssetLoader() { stopDigest(); }

void AssetLoader::stopDigest() {
    if (_watch) _watch->stop = true;
    // Waits for the job, which stops at its next piece.
    _digester.reset();
    _watch.reset();
}

void AssetLoader::clear(const std::string& what) {
    stopDigest();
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
    const std::string cannot = "Cannot read the resource pack " + quoted(path);
    try {
        file = platform::RandomAccessFile::open(path);
    } catch (const platform::Error& e) {
        // The reason without the path the message already names.
        std::string why = e.what();
        const std::string opening = "Cannot open " + quoted(path) + ": ";
        if (why.rfind(opening, 0) == 0) why.erase(0, opening.size());
        throw gx::Error(cannot + ": " + why);
    }
    const std::uint64_t size = file->size();
    std::uint8_t first4[4] = {};
    if (size >= 4 && !file->read(0, first4, 4)) throw gx::Error(cannot + ": its first bytes cannot be read");
    const std::uint64_t n = headerLength(first4, size);
    std::string header(static_cast<std::size_t>(n), '\0');
    if (!file->read(4, reinterpret_cast<std::uint8_t*>(header.data()), header.size()))
        throw gx::Error(cannot + ": its index cannot be read");
    Crypter::scrambleBytes(reinterpret_cast<std::uint8_t*>(header.data()), header.size());
    readIndex(header, size - 4 - n);
    _body = static_cast<std::size_t>(4 + n);
    _file = std::move(file);

    // The digest of the file as opened is only needed once its time moves,
    // and reading tens of MB would hold up the first screen: it is made
    // beside the game, which reads on meanwhile.
    _watch = std::make_shared<Watch>();
    _watch->file = _file;
    _watch->reference = _file->opened();
    _digester = std::make_unique<platform::WorkerThread>();
    _digester->push([watch = _watch]() -> platform::WorkerThread::Answer {
        Stamp at;
        const auto crc = watch->file->digest(at, &watch->stop);
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (crc && at.sameContentStamp(watch->file->opened())) watch->atOpen = crc;
        watch->digested = true;
        watch->digestDone.notify_all();
        return nullptr;
    });
    _digester->start();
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
    bool whole = false;
    for (int attempt = 0;; ++attempt) {
        Stamp reference;
        {
            std::lock_guard<std::mutex> lock(_watch->mutex);
            reference = _watch->reference;
        }
        whole = _file->read(_body + static_cast<std::uint64_t>(r.start), out.data(), out.size());
        // Asked after the read: a write that began before it has changed the
        // file's time by now, so bytes that pass were read from the pack as it
        // was opened and never reach a decoder as something else.
        if (!_file->changed(reference)) break;
        // The same bytes under a new time: read again, since this read may
        // have met the file halfway through being written.
        if (attempt > 0 || !sameBytesAsOpened())
            throw PackUnreadable("Cannot read asset " + quoted(name) + ": the resource pack " + quoted(_path) +
                                     " changed since it was opened (" + _file->describeChange() + ")",
                                 true);
    }
    if (!whole)
        throw PackUnreadable("Resource pack " + quoted(_path) + " cannot be read: asset " + quoted(name) +
                                 " is missing from the file (was it changed or cut short while the game ran?)",
                             false);
    Crypter::scrambleBytes(out.data(), out.size());
    return out;
}

bool AssetLoader::waitForDigest() const {
    if (!_watch) return false;
    std::unique_lock<std::mutex> lock(_watch->mutex);
    _watch->digestDone.wait(lock, [&] { return _watch->digested; });
    return _watch->atOpen.has_value();
}

bool AssetLoader::sameBytesAsOpened() const {
    Watch& w = *_watch;
    std::unique_lock<std::mutex> lock(w.mutex);
    Stamp now;
    if (!_file->stampNow(now)) return false;
    if (now.sameContentStamp(w.reference)) return true;  // another reader found it the same
    if (w.refused && now.sameContentStamp(*w.refused)) return false;
    if (now.size == _file->opened().size) {
        w.digestDone.wait(lock, [&] { return w.digested; });
        Stamp at;
        const auto crc = w.atOpen ? _file->digest(at) : std::nullopt;
        if (crc && *crc == *w.atOpen && at.size == _file->opened().size) {
            w.reference = at;
            platform::report("Pack", "The resource pack " + quoted(_path) +
                                         " was written again with the same bytes; reading on");
            return true;
        }
    }
    w.refused = now;
    platform::report("Pack", "The resource pack " + quoted(_path) + " changed since it was opened (" +
                                 _file->describeChange() + "): its assets are refused while it differs");
    return false;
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
