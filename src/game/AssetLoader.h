#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gx/GxRef.h"
#include "gx/util/loaders/CachedGraphics.h"

namespace platform {
class RandomAccessFile;
class Sound;
class WorkerThread;
} // namespace platform

namespace game {

// Opens the scrambled resource pack, keeps its index, and reads and
// unscrambles one asset at a time on request. A pack opened from a file stays
// open and only its index is held in memory: the body is read asset by asset.
// Each read is checked against the file's size and time as they were when it
// was opened. A new time over the same size (a touch, a backup tool, a copy
// of the same bytes) is checked once against a CRC-32 of the whole file made
// in the background right after opening, so start-up never waits for it:
// the same bytes are read on, under the new time. A pack written over with
// other bytes or another size raises PackUnreadable (changed) saying so,
// naming the pack and the asset, and never hands a decoder bytes of another
// pack; a read that comes short raises PackUnreadable too. A pack given in
// memory is kept whole, unscrambled.
//
// Pack layout: 4 bytes header length N (little-endian, XOR the key), N bytes
// of header text, then the body; header and body bytes XOR the key's low
// byte. The header is a serialized string map from asset name to
// {start, length}, counted from the first body byte.
//
// Everything is checked before use: the header length against the file and
// against MAX_INDEX_BYTES, the header's shape (a string map of objects with integer "start" and "length"
// only) and every entry's range against the body, in 64-bit arithmetic. A
// damaged pack raises gx::Error naming the pack (and the asset).
class AssetLoader {
public:
    // The shipped index (about a hundred assets) takes a few KB; a larger
    // one is refused before it is parsed, as its value tree takes many times
    // its size.
    static constexpr std::uint64_t MAX_INDEX_BYTES = 256u << 10;

    struct Range {
        std::int64_t start = 0;
        std::int64_t length = 0;
    };

    AssetLoader();
    virtual ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Opens the file at path and reads its index. The callback is kept, never called.
    virtual void load(const std::string& path, std::function<void()> onComplete = nullptr);
    // Loads a pack already in memory; what names it in errors.
    void loadBytes(std::vector<std::uint8_t> file, const std::string& what);

    virtual int getAssetNum() const { return _nAssets; }
    virtual bool isFinished() const { return _loadList.empty(); }

    // The picture as a graphics cache entry under the asset's name, decoded
    // on the first request while the cache has no entry for it.
    virtual gx::Ref<gx::CachedGraphics> getBitmapData(const std::string& name);
    // The decoded sound, kept for the whole run.
    virtual std::shared_ptr<platform::Sound> getSound(const std::string& name);
    // The text, cut and converted on every call.
    virtual std::string getText(const std::string& name);

    virtual bool has(const std::string& name) const { return _assets.count(name) != 0; }
    // The asset's bytes; an unknown name raises gx::Error naming it.
    std::vector<std::uint8_t> getBytes(const std::string& name) const;
    const std::vector<std::string>& names() const { return _loadList; }
    // How the pack file differs from when it was opened (its size or time,
    // or its path now naming another file); empty when it does not, or for
    // a pack in memory.
    std::string changeSinceOpened() const;
    // Blocks until the digest of the pack file as opened is made; false when
    // it could not be (the file moved meanwhile) or there is no file.
    bool waitForDigest() const;

private:
    const Range& range(const std::string& name) const;
    void clear(const std::string& what);
    // Checks the header length read from the pack's first 4 bytes.
    std::uint64_t headerLength(const std::uint8_t* first4, std::uint64_t fileSize) const;
    // Reads the unscrambled index text against the body's size.
    void readIndex(const std::string& header, std::uint64_t bodySize);
    // The unscrambled bytes of one asset.
    std::vector<std::uint8_t> read(const std::string& name) const;
    // After a read saw the file's size or time move: whether it now holds the
    // bytes it held when opened (then its stamp is the new reference).
    bool sameBytesAsOpened() const;
    // Ends the digest of the file before, if one runs.
    void stopDigest();

    std::string _path;
    // A pack from a file: the open file, its body from _body on.
    std::shared_ptr<const platform::RandomAccessFile> _file;
    // A pack from memory: the unscrambled pack, its body from _body on.
    std::vector<std::uint8_t> _bytes;
    std::size_t _body = 0;
    // What reads of the file are checked against; shared with the digest job.
    struct Watch;
    std::shared_ptr<Watch> _watch;
    std::unique_ptr<platform::WorkerThread> _digester;
    int _nAssets = 0;
    std::vector<std::string> _loadList;
    std::map<std::string, Range> _assets;
    std::function<void()> _onComplete;
    std::map<std::string, std::shared_ptr<platform::Sound>> _sounds;
};

} // namespace game
