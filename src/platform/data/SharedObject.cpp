#include "platform/data/SharedObject.h"
#include "platform/system/Report.h"
#include "platform/system/PackageRecord.h"
#include "platform/system/PlatformError.h"
#include "platform/data/Serializer.h"
#include "platform/data/Unserializer.h"
#include "platform/system/WorkerThread.h"
#include <SDL.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <signal.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::map<std::string, std::shared_ptr<SharedObject>>& cache() {
    static std::map<std::string, std::shared_ptr<SharedObject>> c;
    return c;
}

bool validName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string errnoText(int err) { return std::strerror(err); }

// Folders whose stale temporaries were already looked for in this run.
std::set<std::string>& sweptFolders() {
    static std::set<std::string> s;
    return s;
}

// The writer's pid when name is a temporary of ours, "<record>.sol.tmp-<pid>-<n>"
// with a valid record name; 0 otherwise.
pid_t temporaryWriter(const std::string& name) {
    const std::string mark = ".sol.tmp-";
    std::size_t at = name.rfind(mark);
    if (at == std::string::npos || !validName(name.substr(0, at))) return 0;
    std::size_t pos = at + mark.size();
    auto digits = [&](std::uint64_t limit, std::uint64_t& value) {
        std::size_t start = pos;
        value = 0;
        while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9') {
            value = value * 10 + static_cast<std::uint64_t>(name[pos] - '0');
            if (value > limit) return false;
            ++pos;
        }
        return pos > start;
    };
    std::uint64_t pid = 0, serial = 0;
    if (!digits(0x7FFFFFFF, pid) || pos >= name.size() || name[pos] != '-') return 0;
    ++pos;
    if (!digits(0xFFFFFFFF, serial) || pos != name.size()) return 0;
    return static_cast<pid_t>(pid);
}

// Whether no process of that id runs any more. A process we may not signal
// still runs; only "no such process" counts as gone.
bool writerGone(pid_t pid) {
    if (pid <= 0 || pid == ::getpid()) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporaries of writers that were killed before they renamed
// them. A live writer's temporary stays; so does anything not named as ours.
void removeStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t pid = temporaryWriter(name);
        if (pid == 0) continue;
        std::error_code kindEc;
        if (!it->is_regular_file(kindEc) || it->is_symlink(kindEc)) continue;
        if (!writerGone(pid)) continue;
        if (::unlink(it->path().c_str()) == 0)
            report("Save", "Removed \"" + name + "\", left by a writer that stopped before finishing");
    }
}

std::string tooLarge(const std::string& size) {
    return "the file holds " + size + " bytes, more than the " + std::to_string(SharedObject::MAX_RECORD_BYTES) +
           " a record may hold";
}

// Writes all bytes or reports why not.
bool writeAll(int fd, const std::string& bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string SharedObject::storeFolder() {
    std::string folder;
    const char* env = std::getenv(SAVE_DIR_ENV);
    if (env && *env) {
        folder = env;
        if (folder.back() != '/') folder += '/';
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) throw Error("Could not create the save folder \"" + folder + "\": " + ec.message());
    } else {
        const PackageRecord& pkg = PackageRecord::current();
        std::string company = pkg.company.empty() ? "vorq" : pkg.company;
        std::string file = pkg.file.empty() ? "Drumhollowstead" : pkg.file;
        char* pref = SDL_GetPrefPath(company.c_str(), file.c_str()); // creates it
        if (!pref) throw Error(std::string("Could not find the save folder: ") + SDL_GetError());
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

void SharedObject::resetCache() {
    cache().clear();
    sweptFolders().clear();
}

std::string SharedObject::damagedName(const std::string& path) {
    char stamp[32];
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    std::string aside = path + ".damaged-" + stamp;
    for (int i = 1; fs::exists(fs::symlink_status(aside, ec)); i++)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(i);
    return aside;
}

Dynamic SharedObject::readRecordFile(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // Refused before a byte is parsed: the tree of a large record takes many
    // times its size.
    if (!ec && size > MAX_RECORD_BYTES) throw Error(tooLarge(std::to_string(size)));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("the file could not be read");
    // The size may change meanwhile (or be unknown): never read past the limit.
    std::string bytes;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MAX_RECORD_BYTES) throw Error(tooLarge("more than " + std::to_string(MAX_RECORD_BYTES)));
    }
    if (in.bad()) throw Error("the file could not be read");
    Dynamic v = Unserializer::run(bytes);
    if (!v.isObject()) throw Error(std::string("the record holds ") + Dynamic::kindName(v.kind()) + ", not an object");
    return v;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (!validName(name)) throw Error("Invalid record name \"" + name + "\"");
    const std::string folder = storeFolder();
    std::string path = folder + name + ".sol";
    if (sweptFolders().insert(folder).second) removeStaleTemporaries(folder);
    auto& c = cache();
    auto it = c.find(path);
    if (it != c.end()) return it->second;
    auto so = std::make_shared<SharedObject>(name, path);
    so->load();
    c.emplace(path, so);
    return so;
}

SharedObject::SharedObject(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}

void SharedObject::load() {
    std::error_code ec;
    if (!fs::exists(_path, ec)) return; // a new record
    std::string problem;
    try {
        data = readRecordFile(_path);
        return;
    } catch (const Error& e) {
        problem = e.what();
    }
    // Keep the damaged file for inspection; never delete it.
    const std::string aside = damagedName(_path);
    fs::rename(_path, aside, ec);
    if (ec)
        throw Error("The record \"" + _name + "\" is damaged (" + problem + ") and could not be moved aside: " +
                    ec.message());
    _damageReport = "The record \"" + _name + "\" was damaged (" + problem + "); it was kept as " + aside;
    report("Save", _damageReport);
    data = Dynamic::object();
}

namespace {

// Writes bytes as the record's file atomically: a temporary file of this
// writer's own, synced, then renamed over the record; the folder is synced
// too. Throws platform::Error naming the record and the reason.
void writeRecordFile(const std::string& name, const std::string& path, const std::string& bytes) {
    // A temporary name of this writer's own, so that two processes flushing
    // the same record never write into one file; the rename stays atomic.
    static std::atomic<unsigned> serial{0};
    std::string tmp;
    int fd = -1;
    // A killed writer that had this process's id may have left a temporary
    // of the same name; take the next number then.
    for (int tries = 0; fd < 0 && tries < 64; ++tries) {
        tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    auto failWith = [&](const std::string& why) {
        ::unlink(tmp.c_str());
        throw Error("Could not write the record \"" + name + "\" to \"" + path + "\": " + why);
    };
    if (fd < 0) {
        int err = errno;
        throw Error("Could not write the record \"" + name + "\" to \"" + path + "\": " + errnoText(err));
    }
    int err = 0;
    if (!writeAll(fd, bytes, err)) {
        ::close(fd);
        failWith(errnoText(err));
    }
    if (::fsync(fd) != 0) {
        err = errno;
        ::close(fd);
        failWith(errnoText(err));
    }
    if (::close(fd) != 0) failWith(errnoText(errno));
    if (std::rename(tmp.c_str(), path.c_str()) != 0) failWith(errnoText(errno));
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// One thread writes queued records in the order they were queued; results
// wait for the main thread. It drains its queue before the program ends.
WorkerThread& recordWriter() {
    static WorkerThread writer;
    return writer;
}

} // namespace

// What could not be read back would be lost at the next start.
void SharedObject::checkRecordSize(const std::string& bytes) const {
    if (bytes.size() > MAX_RECORD_BYTES)
        throw Error("Could not write the record \"" + _name + "\" to \"" + _path + "\": it would take " +
                    std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(MAX_RECORD_BYTES) +
                    " a record may hold");
}

namespace {
std::atomic<int> waitedWrites{0};
} // namespace

int SharedObject::writesWaitedFor() { return waitedWrites.load(); }

SharedObjectFlushStatus SharedObject::flush(int minDiskSpace) {
    (void)minDiskSpace;
    ++waitedWrites;
    std::string bytes = Serializer::run(data); // may refuse (functions): nothing is written then
    checkRecordSize(bytes);
    // Writes queued before this one land first.
    recordWriter().waitIdle();
    writeRecordFile(_name, _path, bytes);
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::flushInBackground(std::function<void(const std::string& error)> done) {
    std::string bytes = Serializer::run(data);
    checkRecordSize(bytes);
    recordWriter().push([name = _name, path = _path, bytes = std::move(bytes), done = std::move(done)] {
        std::string error;
        try {
            writeRecordFile(name, path, bytes);
        } catch (const std::exception& e) {
            error = e.what();
        }
        return WorkerThread::Answer([done, error] {
            if (done) done(error);
        });
    });
    recordWriter().start();
}

void SharedObject::waitForWrites() {
    recordWriter().waitIdle();
    recordWriter().deliver();
}

bool SharedObject::writesPending() { return !recordWriter().idle(); }

int SharedObject::dispatchWriteResults() { return recordWriter().deliver(); }

void SharedObject::clear() {
    recordWriter().waitIdle();  // a queued write must not bring the record back
    data = Dynamic::object();
    if (::unlink(_path.c_str()) != 0 && errno != ENOENT)
        throw Error("Could not remove the record \"" + _name + "\": " + errnoText(errno));
}

} // namespace platform
