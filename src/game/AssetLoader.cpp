#include "game/AssetLoader.h"
#include "game/AssetError.h"
#include "game/Crypter.h"
#include "game/PackUnreadable.h"

#include "gx/GxError.h"
#include "gx/GxG.h"
#include "gx/system/frontEnds/BitmapFrontEnd.h"
#include "gx/util/loaders/CachedGraphics.h"
#include "platform/app/Lib.h"
#include "platform/data/Unserializer.h"
#include "platform/graphics/BitmapData.h"
#include "platform/sound/Sound.h"
#include "platform/system/PlatformError.h"
#include "platform/system/RandomAccessFile.h"
#include "platform/system/Report.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace game {

namespace {
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
using Stamp = platform::RandomAccessFile::Stamp;

// Waits until the file's size and time held still over settle pauses, from
// `now` on; `now` is then its stamp. False when pause says the waiting is
// over first, or the file cannot be asked.
bool holdsStill(const platform::RandomAccessFile& file, Stamp& now, int settle, const std::function<bool()>& pause) {
    for (int still = 0; still < settle;) {
        if (!pause()) return false;
        Stamp next;
        if (!file.stampNow(next)) return false;
        still = next.sameContentStamp(now) ? still + 1 : 0;
        now = next;
    }
    return true;
}
} // namespace

// The waiting of one open or one read: its pauses share one budget, and a
// close asked for ends them at once.
class AssetLoader::Waiting {
public:
    Waiting(const AssetLoader& loader, std::chrono::milliseconds budget)
        : _loader(loader), _until(loader.now() + budget) {}
    // Pauses once; false, without pausing, once the budget is spent or the
    // program is asked to close.
    bool pause() {
        _closing = platform::Lib::askedToClose();
        if (_closing || _loader.now() >= _until) return false;
        _loader.pause();
        return true;
    }
    bool closing() const { return _closing; }

private:
    const AssetLoader& _loader;
    std::chrono::steady_clock::time_point _until;
    bool _closing = false;
};

struct AssetLoader::Watch {
    // Asked by reads on the main thread and the asset library's worker.
    std::mutex mutex;
    // The CRC-32 of the file as opened.
    std::uint32_t atOpen = 0;
    // The size and time reads are checked against: as opened, or as last
    // found to hold the same bytes.
    Stamp reference;
    // The last size and time found with other bytes, so that reads of a
    // changed pack are refused without digesting it again.
    std::optional<Stamp> refused;
};

AssetLoader::AssetLoader() = default;

AssetLoader::~AssetLoader() = default;

void AssetLoader::clear(const std::string& what) {
    _path = what;
    _loadList.clear();
    _assets.clear();
    _sounds.clear();
    _file.reset();
    _watch.reset();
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

void AssetLoader::pause() const { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

void AssetLoader::load(const std::string& path, std::function<void()> onComplete) {
    _onComplete = onComplete ? std::move(onComplete) : [] {};
    clear(path);
    // Only the index is read now; assets are read from the file when asked
    // for. The digest is made now too, so that a later new time always has
    // something to be compared with: the index and the digest stand for the
    // pack only when the file held still while both were read, so a file
    // that moved meanwhile is opened and read again.
    const std::string cannot = "Cannot read the resource pack " + quoted(path);
    Waiting waiting(*this, OPEN_BUDGET);
    const auto keptChanging = [&](const platform::RandomAccessFile& file) {
        return gx::Error(cannot + ": it kept changing while it was read (" + file.describeChange() + ")");
    };
    try {
        for (int moved = 0;;) {
            std::shared_ptr<const platform::RandomAccessFile> file;
            try {
                file = platform::RandomAccessFile::open(path);
            } catch (const platform::Error& e) {
                // The reason without the path the message already names.
                std::string why = e.what();
                const std::string opening = "Cannot open " + quoted(path) + ": ";
                if (why.rfind(opening, 0) == 0) why.erase(0, opening.size());
                throw gx::Error(cannot + ": " + why);
            }
            std::optional<std::uint32_t> crc;
            Stamp at;
            try {
                readIndexOf(*file, cannot);
                crc = file->digest(at, [this](std::uint64_t done) { digesting(done); });
            } catch (const gx::Error&) {
                // Damaged, or a copy met halfway: called damaged only once
                // the file has held still as it was read.
                Stamp now = file->opened();
                const bool still = holdsStill(*file, now, SETTLE_PAUSES, [&] { return waiting.pause(); });
                if (still && now.sameContentStamp(file->opened())) throw;
                if (waiting.closing()) throw platform::Closing();
                if (!still || ++moved == MAX_READS) throw keptChanging(*file);
                continue;
            }
            if (crc && at.sameContentStamp(file->opened())) {
                _file = std::move(file);
                _watch = std::make_unique<Watch>();
                _watch->atOpen = *crc;
                _watch->reference = at;
                return;
            }
            if (!file->changed()) throw gx::Error(cannot + ": its bytes cannot be read");
            if (++moved == MAX_READS) throw keptChanging(*file);
            if (!waiting.pause()) {
                if (waiting.closing()) throw platform::Closing();
                throw keptChanging(*file);
            }
        }
    } catch (...) {
        clear(path);
        throw;
    }
}

void AssetLoader::readIndexOf(const platform::RandomAccessFile& file, const std::string& cannot) {
    const std::uint64_t size = file.size();
    std::uint8_t first4[4] = {};
    if (size >= 4 && !file.read(0, first4, 4)) throw gx::Error(cannot + ": its first bytes cannot be read");
    const std::uint64_t n = headerLength(first4, size);
    std::string header(static_cast<std::size_t>(n), '\0');
    if (!file.read(4, reinterpret_cast<std::uint8_t*>(header.data()), header.size()))
        throw gx::Error(cannot + ": its index cannot be read");
    Crypter::scrambleBytes(reinterpret_cast<std::uint8_t*>(header.data()), header.size());
    readIndex(header, size - 4 - n);
    _body = static_cast<std::size_t>(4 + n);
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
    Waiting waiting(*this, READ_BUDGET);
    for (int attempt = 1;; ++attempt) {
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
        if (attempt == MAX_READS || !sameBytesAsOpened(waiting))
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

bool AssetLoader::sameBytesAsOpened(Waiting& waiting) const {
    Watch& w = *_watch;
    std::lock_guard<std::mutex> lock(w.mutex);
    const std::string pack = "The resource pack " + quoted(_path);
    const auto keptChanging = [&] {
        platform::report("Pack", pack + (waiting.closing() ? " was still moving as the game was asked to close ("
                                                           : " kept changing while it was compared with the pack "
                                                             "as opened (") +
                                     _file->describeChange() + "): this read is refused");
        return false;
    };
    for (int moved = 0;;) {
        Stamp now;
        if (!_file->stampNow(now)) return false;
        if (now.sameContentStamp(w.reference)) return true; // another reader found it the same
        if (w.refused && now.sameContentStamp(*w.refused)) return false;
        if (now.size != w.reference.size) {
            // Another size, or a copy met halfway: called another size only
            // once it has held still.
            if (!holdsStill(*_file, now, SETTLE_PAUSES, [&] { return waiting.pause(); })) return keptChanging();
            if (now.size == w.reference.size) {
                if (++moved == MAX_READS) return keptChanging();
                continue;
            }
            w.refused = now;
            platform::report("Pack", pack + " changed since it was opened (" + _file->describeChange() +
                                         "): its assets are refused while it differs");
            return false;
        }
        Stamp at;
        const auto crc = _file->digest(at, [this](std::uint64_t done) { digesting(done); });
        if (crc && *crc == w.atOpen && at.size == w.reference.size) {
            w.reference = at;
            platform::report("Pack", pack + " was written again with the same bytes; reading on");
            return true;
        }
        if (crc) {
            w.refused = at;
            platform::report("Pack", pack + " changed since it was opened (" + _file->describeChange() +
                                         ") and holds other bytes: its assets are refused while it differs");
            return false;
        }
        // No digest although the file held still: it cannot be read.
        if (!_file->changed(now)) {
            platform::report("Pack", pack + " cannot be read to compare it with the pack as opened");
            return false;
        }
        // It moved while it was digested: digest it again.
        if (++moved == MAX_READS || !waiting.pause()) return keptChanging();
    }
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
