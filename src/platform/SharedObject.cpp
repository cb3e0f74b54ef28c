/*
 * Keeps named records, each an object value serialized to a .sol file in a save folder, and hands
 * out one shared instance per file path from a process-wide cache. getLocal checks the name,
 * builds the path and loads the file once. A file that cannot be read or decoded into an object is
 * renamed aside, and the record starts empty. Writes go through writeRecordFile, which replaces
 * the file with a synced temporary and a rename, either at once in flush or queued on
 * RecordWriter's single thread by flushInBackground. Results of queued writes wait until
 * dispatchWriteResults or waitForWrites is called.
 */
#include "platform/SharedObject.h"
#include "platform/Report.h"
#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/Serializer.h"
#include "platform/Unserializer.h"
#include <SDL.h>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Keyed by full path rather than name, so a different save folder yields fresh instances;
// resetCache empties it.
std::map<std::string, std::shared_ptr<SharedObject>>& cache() {
    static std::map<std::string, std::shared_ptr<SharedObject>> c;
    return c;
}

// Allows 1 to 200 characters of letters, digits, underscore, hyphen and dot, not starting with a
// dot. So no slash or leading-dot name can be formed: "save_1.v2" passes, while "../x" and ".cfg"
// do not.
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

// Writes all bytes or reports why not.
bool writeAll(int fd, const std::string& bytes, int& err) {
    // Loops because write may take fewer bytes than asked. EINTR retries; any other error stores
    // errno in err and stops with the file partly written.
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

// The folder named by the environment variable wins; a slash is appended and the folder is created
// if missing. Otherwise SDL's per-user preference path is built from the package's company and
// file names, with fixed defaults when either is empty. getLocal appends the record name directly
// to the result.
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
        const PackageRecord& pkg = Lib::package();
        std::string company = pkg.company.empty() ? "vorq" : pkg.company;
        std::string file = pkg.file.empty() ? "Drumhollowstead" : pkg.file;
        char* pref = SDL_GetPrefPath(company.c_str(), file.c_str()); // creates it
        if (!pref) throw Error(std::string("Could not find the save folder: ") + SDL_GetError());
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

void SharedObject::resetCache() { cache().clear(); }

// Every call for one path returns the same instance, so changes made through one handle show
// through all. The instance is cached only after load returns, so a load that throws caches
// nothing and the next call tries again.
std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (!validName(name)) throw Error("Invalid record name \"" + name + "\"");
    std::string path = storeFolder() + name + ".sol";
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
    // A missing file, or one whose existence cannot be checked, is a new record, and data is left
    // as constructed.
    if (!fs::exists(_path, ec)) return; // a new record
    std::string problem;
    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        problem = "the file could not be read";
    } else {
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.bad()) {
            problem = "the file could not be read";
        } else {
            try {
                Dynamic v = Unserializer::run(ss.str());
                // Only an object is accepted. Any other kind, like a parse error, sends the file
                // aside below.
                if (v.isObject()) {
                    data = v;
                    return;
                }
                problem = std::string("the record holds ") + Dynamic::kindName(v.kind()) + ", not an object";
            } catch (const Error& e) {
                problem = e.what();
            }
        }
    }
    // Keep the damaged file for inspection; never delete it.
    char stamp[32];
    // The damaged file is renamed to the path plus ".damaged-" and the local time as
    // YYYYMMDD-HHMMSS. If that name exists, -1, -2 and so on are tried until one is free, so an
    // earlier damaged copy is never overwritten.
    std::time_t t = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::string aside = _path + ".damaged-" + stamp;
    for (int i = 1; fs::exists(aside, ec); i++) aside = _path + ".damaged-" + stamp + "-" + std::to_string(i);
    fs::rename(_path, aside, ec);
    // If the rename fails, load throws with data unchanged, so getLocal caches nothing and the
    // file stays where it was.
    if (ec)
        throw Error("The record \"" + _name + "\" is damaged (" + problem + ") and could not be moved aside: " +
                    ec.message());
    // The message is kept on the record and reported, and the record continues as an empty object.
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
    // The per-process counter adds uniqueness between threads of one process. O_EXCL below refuses
    // an existing file rather than writing into it.
    std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    // Each failure after the temporary exists removes it before throwing, so partial .tmp- files
    // do not pile up. A failed open just below throws directly because there is nothing to remove.
    auto failWith = [&](const std::string& why) {
        ::unlink(tmp.c_str());
        throw Error("Could not write the record \"" + name + "\" to \"" + path + "\": " + why);
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        throw Error("Could not write the record \"" + name + "\" to \"" + path + "\": " + errnoText(err));
    }
    int err = 0;
    if (!writeAll(fd, bytes, err)) {
        ::close(fd);
        failWith(errnoText(err));
    }
    // The data is synced before the rename, so after a crash the path holds either the whole old
    // file or the whole new one.
    if (::fsync(fd) != 0) {
        err = errno;
        ::close(fd);
        failWith(errnoText(err));
    }
    // close can report a delayed write error, so its result is checked too.
    if (::close(fd) != 0) failWith(errnoText(errno));
    if (std::rename(tmp.c_str(), path.c_str()) != 0) failWith(errnoText(errno));
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    // Syncing the folder is best effort: a failure to open or sync it is ignored, since the record
    // is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// One thread writes queued records in the order they were queued; results
// wait for the main thread. It drains its queue before the program ends.
class RecordWriter {
public:
    using Done = std::function<void(const std::string& error)>;

    // Sets _quit and joins. run keeps taking jobs until the queue is empty before it acts on
    // _quit, so writes queued before exit still land. Results not yet dispatched are dropped
    // without running their callbacks.
    ~RecordWriter() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _quit = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    void push(std::string name, std::string path, std::string bytes, Done done) {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(Job{std::move(name), std::move(path), std::move(bytes), std::move(done)});
        // The thread starts on the first push and then serves every later one.
        if (!_thread.joinable()) _thread = std::thread([this] { run(); });
        _wake.notify_all();
    }

    // Waits until nothing is queued or being written. _busy covers the job already taken off the
    // queue, which an empty queue alone would miss.
    void waitIdle() {
        std::unique_lock<std::mutex> lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    }

    bool idle() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _queue.empty() && !_busy;
    }

    // Swaps the results out under the lock and runs the callbacks after releasing it, so a
    // callback may queue another write without deadlock. Each callback gets an empty string on
    // success or the error text. The count includes results whose callback is empty.
    int dispatch() {
        std::vector<std::pair<Done, std::string>> results;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            results.swap(_results);
        }
        for (auto& [done, error] : results)
            if (done) done(error);
        return static_cast<int>(results.size());
    }

private:
    struct Job {
        std::string name, path, bytes;
        Done done;
    };

    // Holds the lock except while writing, so push and idle are not blocked by disk work. A thrown
    // exception becomes the job's error text instead of ending the thread.
    void run() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _quit || !_queue.empty(); });
            if (_queue.empty()) return;  // quitting with nothing left
            Job job = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
            lock.unlock();
            std::string error;
            try {
                writeRecordFile(job.name, job.path, job.bytes);
            } catch (const std::exception& e) {
                error = e.what();
            }
            lock.lock();
            _busy = false;
            _results.emplace_back(std::move(job.done), std::move(error));
            // _idle is signalled only when the queue has run dry, which is the condition waitIdle
            // waits for.
            if (_queue.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _queue;
    std::vector<std::pair<Done, std::string>> _results;
    bool _busy = false;
    bool _quit = false;
    std::thread _thread;
};

RecordWriter& recordWriter() {
    static RecordWriter writer;
    return writer;
}

} // namespace

SharedObjectFlushStatus SharedObject::flush(int minDiskSpace) {
    (void)minDiskSpace;
    // Serializing first means a refusal throws before anything waits or is written.
    std::string bytes = Serializer::run(data); // may refuse (functions): nothing is written then
    // Writes queued before this one land first.
    recordWriter().waitIdle();
    writeRecordFile(_name, _path, bytes);
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::flushInBackground(std::function<void(const std::string& error)> done) {
    // The bytes are taken now, so later changes to data are not part of this write. done runs only
    // when results are dispatched.
    std::string bytes = Serializer::run(data);
    recordWriter().push(_name, _path, std::move(bytes), std::move(done));
}

void SharedObject::waitForWrites() {
    recordWriter().waitIdle();
    // After the wait, every pending result is delivered on the calling thread.
    recordWriter().dispatch();
}

bool SharedObject::writesPending() { return !recordWriter().idle(); }

int SharedObject::dispatchWriteResults() { return recordWriter().dispatch(); }

void SharedObject::clear() {
    recordWriter().waitIdle();  // a queued write must not bring the record back
    data = Dynamic::object();
    // A file already gone is not an error. The cached instance stays and now holds an empty
    // object.
    if (::unlink(_path.c_str()) != 0 && errno != ENOENT)
        throw Error("Could not remove the record \"" + _name + "\": " + errnoText(errno));
}

} // namespace platform
