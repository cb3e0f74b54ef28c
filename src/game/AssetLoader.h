#pragma once
#include <chrono>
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
} // namespace platform

namespace game {

// Opens the scrambled resource pack, keeps its index, and reads and
// unscrambles one asset at a time on request. A pack opened from a file stays
// open and only its index is held in memory: the body is read asset by asset.
// Opening also makes a CRC-32 of the whole file (a few milliseconds for the
// shipped pack); the index and the CRC count only when the file held still
// while both were read, else it is opened and read again. Each read is
// checked against the file's size and time as they were then. A new time
// over the same size (a touch, a backup tool, a copy of the same bytes) is
// checked against that CRC by digesting the file again, again until it held
// still while read: the same bytes are read on, under the new time. A copy
// in place passes through an empty and a half-written file, so a pack is
// called damaged, or of another size, only once it has held still for
// SETTLE_PAUSES pauses. All the waiting for one open or one read shares one
// budget (OPEN_BUDGET, READ_BUDGET): a pack still moving then is given up as
// changing; a close asked for (Lib::askedToClose) ends the wait at once. A
// pack written over with other bytes or another size
// raises PackUnreadable (changed) saying so, naming the pack and the asset,
// and never hands a decoder bytes of another pack; a read that comes short
// raises PackUnreadable too. A pack given in memory is kept whole,
// unscrambled.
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
    // How often the pack is read again while it moves under the reader
    // before it is given up as changing.
    static constexpr int MAX_READS = 20;
    // How many pauses a pack found damaged or of another size must hold
    // still before it is called so.
    static constexpr int SETTLE_PAUSES = 20;
    // How long all the waiting for one open, or one read, may take before the
    // pack is given up as changing. Opening holds up start-up, with its window
    // blank; a read in play holds up its screen (or a background request).
    static constexpr std::chrono::milliseconds OPEN_BUDGET{3000};
    static constexpr std::chrono::milliseconds READ_BUDGET{1000};

    struct Range {
        std::int64_t start = 0;
        std::int64_t length = 0;
    };

    AssetLoader();
    virtual ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Opens the file at path and reads its index and its digest, again while
    // the file moves meanwhile. The callback is kept, never called. A close
    // asked for while it waits raises platform::Closing.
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

protected:
    // Called before each piece of a digest of the pack file is read, with
    // the bytes read so far; a test changes the file here.
    virtual void digesting(std::uint64_t /*done*/) const {}
    // Waits a moment (5 ms) before the pack file is looked at again while
    // it moves; a test changes the file here instead.
    virtual void pause() const;
    // The clock the budgets are spent on; a test's own moves at its pauses.
    virtual std::chrono::steady_clock::time_point now() const { return std::chrono::steady_clock::now(); }

private:
    const Range& range(const std::string& name) const;
    void clear(const std::string& what);
    // Checks the header length read from the pack's first 4 bytes.
    std::uint64_t headerLength(const std::uint8_t* first4, std::uint64_t fileSize) const;
    // Reads the index of the open file; cannot starts its errors.
    void readIndexOf(const platform::RandomAccessFile& file, const std::string& cannot);
    // Reads the unscrambled index text against the body's size.
    void readIndex(const std::string& header, std::uint64_t bodySize);
    // The unscrambled bytes of one asset.
    std::vector<std::uint8_t> read(const std::string& name) const;
    // The waiting of one open or one read.
    class Waiting;
    // After a read saw the file's size or time move: whether it now holds the
    // bytes it held when opened (then its stamp is the new reference).
    bool sameBytesAsOpened(Waiting& waiting) const;

    std::string _path;
    // A pack from a file: the open file, its body from _body on.
    std::shared_ptr<const platform::RandomAccessFile> _file;
    // A pack from memory: the unscrambled pack, its body from _body on.
    std::vector<std::uint8_t> _bytes;
    std::size_t _body = 0;
    // What reads of the file are checked against.
    struct Watch;
    std::unique_ptr<Watch> _watch;
    int _nAssets = 0;
    std::vector<std::string> _loadList;
    std::map<std::string, Range> _assets;
    std::function<void()> _onComplete;
    std::map<std::string, std::shared_ptr<platform::Sound>> _sounds;
};

} // namespace game
