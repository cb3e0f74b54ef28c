/*
 * Opens a regular file read-only and owns its descriptor until the destructor closes it; reads go
 * through pread at explicit offsets, looping over short and interrupted reads. At open, fstat
 * fills a stamp of size, nanosecond modification time, device and inode. changed() and
 * describeChange() compare fresh stamps against it, and digest() brackets a piece-by-piece CRC-32
 * between two stamps, refusing when they disagree.
 */
#include "platform/system/RandomAccessFile.h"

#include "platform/system/PlatformError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace platform {

namespace {

RandomAccessFile::Stamp stampOf(const struct stat& st) {
    RandomAccessFile::Stamp s;
    s.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds fold into one count: 2 s and 500 ns give 2000000500.
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    return s;
}

} // namespace

std::shared_ptr<const RandomAccessFile> RandomAccessFile::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error("Cannot open \"" + path + "\": " + std::strerror(errno));
    struct stat st {};
    const char* why = nullptr;
    // Checked on the open descriptor rather than the path, so the reason fits the very file
    // opened.
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        why = "it is a folder, not a file";
    else if (!S_ISREG(st.st_mode))
        why = "it is not a regular file";
    // No object owns the descriptor yet, so it is closed here before throwing.
    if (why) {
        ::close(fd);
        throw Error("Cannot open \"" + path + "\": " + why);
    }
    // The constructor is private, so the object is built with new rather than make_shared.
    return std::shared_ptr<const RandomAccessFile>(new RandomAccessFile(fd, path, stampOf(st)));
}

RandomAccessFile::RandomAccessFile(int fd, std::string path, Stamp opened)
    : _fd(fd), _path(std::move(path)), _opened(opened) {}

RandomAccessFile::~RandomAccessFile() { ::close(_fd); }

bool RandomAccessFile::read(std::uint64_t offset, std::uint8_t* out, std::size_t size) const {
    while (size > 0) {
        const ssize_t got = ::pread(_fd, out, size, static_cast<off_t>(offset));
        // An interrupted call retries; end of file or another error returns false, leaving out
        // partly filled.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        offset += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool RandomAccessFile::stampNow(Stamp& out) const {
    struct stat st {};
    if (::fstat(_fd, &st) != 0) return false;
    out = stampOf(st);
    return true;
}

bool RandomAccessFile::changed(const Stamp& since) const {
    Stamp now;
    // A stamp that cannot be taken counts as a change.
    if (!stampNow(now)) return true;
    return !now.sameContentStamp(since);
}

std::optional<std::uint32_t> RandomAccessFile::digest(Stamp& at,
                                                      const std::function<void(std::uint64_t)>& beforePiece) const {
    Stamp before;
    if (!stampNow(before)) return std::nullopt;
    std::vector<std::uint8_t> piece(1u << 20);
    uLong crc = crc32_z(0L, Z_NULL, 0);
    // The loop is bounded by the size at the first stamp; a 2.5 MiB file is read as pieces of 1, 1
    // and 0.5 MiB.
    for (std::uint64_t offset = 0; offset < before.size;) {
        if (beforePiece) beforePiece(offset);
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), before.size - offset));
        if (!read(offset, piece.data(), n)) return std::nullopt;
        crc = crc32_z(crc, piece.data(), n);
        offset += n;
    }
    Stamp after;
    // Both a failed stamp and a moved size or time give none; otherwise at receives the later
    // stamp.
    if (!stampNow(after) || !after.sameContentStamp(before)) return std::nullopt;
    at = after;
    return static_cast<std::uint32_t>(crc);
}

std::string RandomAccessFile::describeChange() const {
    std::string what;
    auto add = [&](const std::string& part) { what += (what.empty() ? "" : ", ") + part; };
    Stamp now;
    if (!stampNow(now)) {
        add("it can no longer be asked for its size");
    } else {
        if (now.size != _opened.size)
            add("its size went from " + std::to_string(_opened.size) + " to " + std::to_string(now.size) +
                " bytes");
        if (now.modifiedNs != _opened.modifiedNs) add("it was written again");
    }
    // Renamed over or removed: the open file still holds what it held, but
    // the path no longer leads to it.
    struct stat st {};
    // stat resolves the path anew, while the checks above ask the open descriptor.
    if (::stat(_path.c_str(), &st) != 0)
        add("the path no longer names a file");
    else if (static_cast<std::uint64_t>(st.st_dev) != _opened.device ||
             static_cast<std::uint64_t>(st.st_ino) != _opened.inode)
        add("the path now names another file");
    return what;
}

} // namespace platform
