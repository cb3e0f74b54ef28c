#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A regular file open for reading at any place. Reads name their offset, so
// threads may share one. The file's size, modification time and identity
// (device and inode) are kept as they were when it was opened, so a reader
// can tell whether the file was written in place (or its path given to
// another file) since then. A new time alone does not prove new bytes (a
// touch, a copy of the same bytes): digest() lets the reader compare.
class RandomAccessFile {
public:
    struct Stamp {
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;  // since the epoch
        std::uint64_t device = 0;
        std::uint64_t inode = 0;

        // Size and time: what a write in place changes.
        bool sameContentStamp(const Stamp& o) const { return size == o.size && modifiedNs == o.modifiedNs; }
    };

    // Opens path; throws platform::Error naming it and the reason when it
    // cannot be opened (the system's text), is a folder, or is not a
    // regular file.
    static std::shared_ptr<const RandomAccessFile> open(const std::string& path);

    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    const std::string& path() const { return _path; }
    // As it was when opened.
    const Stamp& opened() const { return _opened; }
    std::uint64_t size() const { return _opened.size; }

    // Fills out with size bytes from offset; false when the file now holds
    // fewer or cannot be read.
    bool read(std::uint64_t offset, std::uint8_t* out, std::size_t size) const;

    // Whether the open file's size or modification time differ from when it
    // was opened (or from `since`): it was written in place, so what it
    // holds may differ too. One fstat, cheap enough to ask before using each
    // read.
    bool changed() const { return changed(_opened); }
    bool changed(const Stamp& since) const;
    // How the file differs from when it was opened: its size or time (written
    // in place), or the path naming another file or none; empty when neither.
    std::string describeChange() const;

    // The open file as it is now; false when it cannot be asked.
    bool stampNow(Stamp& out) const;

    // The CRC-32 of every byte of the file as it is now, read in pieces, with
    // the stamp it was read under in `at`. None when a read fails or when the
    // size or time moved while it was read (the bytes may be of two writes).
    // beforePiece, if given, is called before each piece is read with the
    // number of bytes read so far. It tells the same bytes written again from
    // other bytes; it is no defence against a file made to match.
    std::optional<std::uint32_t> digest(Stamp& at,
                                        const std::function<void(std::uint64_t)>& beforePiece = nullptr) const;

private:
    RandomAccessFile(int fd, std::string path, Stamp opened);

    int _fd;
    std::string _path;
    Stamp _opened;
};

} // namespace platform
