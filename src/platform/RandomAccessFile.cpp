/*
 * Opens a regular file read-only and serves reads at any offset through pread, so no shared file
 * position is moved and the object can stay const. At open it records a stamp of size,
 * modification time, device and inode. changed() compares the current size and time against that
 * stamp, and describeChange() spells out each difference, also checking whether the path still
 * leads to the same inode.
 */
#include "platform/RandomAccessFile.h"

#include "platform/PlatformError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The modification time becomes nanoseconds: seconds times 10^9 plus the nanosecond part, so 2 s
// and 5 ns give 2000000005.
RandomAccessFile::Stamp stampOf(const struct stat& st) {
    RandomAccessFile::Stamp s;
    s.size = static_cast<std::uint64_t>(st.st_size);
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
    // Anything but a regular file, such as a folder, device or pipe, is refused. The descriptor is
    // closed before throwing so it does not leak.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // errno is saved first because close may overwrite it.
        const int e = errno;
        ::close(fd);
        throw Error("Cannot open \"" + path + "\": " + (S_ISREG(st.st_mode) ? std::strerror(e) : "not a file"));
    }
    return std::shared_ptr<const RandomAccessFile>(new RandomAccessFile(fd, path, stampOf(st)));
}

RandomAccessFile::RandomAccessFile(int fd, std::string path, Stamp opened)
    : _fd(fd), _path(std::move(path)), _opened(opened) {}

RandomAccessFile::~RandomAccessFile() { ::close(_fd); }

// Fills out completely or returns false. Short reads continue from where they stopped, and an
// interrupted call is retried. An error, or end of file (pread giving 0) before size bytes arrive,
// yields false with out partly written.
bool RandomAccessFile::read(std::uint64_t offset, std::uint8_t* out, std::size_t size) const {
    while (size > 0) {
        const ssize_t got = ::pread(_fd, out, size, static_cast<off_t>(offset));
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

bool RandomAccessFile::changed() const {
    Stamp now;
    if (!stampNow(now)) return true;
    // Only size and modification time count. A rename over the path is not a change here, because
    // the open descriptor still reads the same file. A failed fstat counts as changed.
    return now.size != _opened.size || now.modifiedNs != _opened.modifiedNs;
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
    if (::stat(_path.c_str(), &st) != 0)
        add("the path no longer names a file");
    else if (static_cast<std::uint64_t>(st.st_dev) != _opened.device ||
             static_cast<std::uint64_t>(st.st_ino) != _opened.inode)
        add("the path now names another file");
    return what;
}

} // namespace platform
