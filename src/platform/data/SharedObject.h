#pragma once
#include "platform/data/Dynamic.h"
#include "platform/data/SharedObjectFlushStatus.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// A named record of the local store: an object of keys and values kept
// between runs in the file "<name>.sol" of the store folder, as the tagged
// text form of its data object.
//
// The store folder is the environment variable DRUMHOLLOWSTEAD_SAVE_DIR when
// set (tests use a temporary folder), otherwise the per-user folder that SDL
// names for the package's company and file (on Linux
// ~/.local/share/vorq/Drumhollowstead/).
//
// Writes are atomic: a temporary file beside the record is written, flushed
// and synced, then renamed over the record, so an interrupted write leaves
// the old record whole. A record file that cannot be read back, or that is
// larger than MAX_RECORD_BYTES, is moved aside to
// "<name>.sol.damaged-<date>-<time>" (never deleted) and the record opens
// empty.
//
// A writer killed between writing and renaming leaves its temporary
// "<name>.sol.tmp-<pid>-<n>" behind; the first record opened in a folder
// removes those whose writing process is gone.
class SharedObject {
public:
    static constexpr const char* SAVE_DIR_ENV = "DRUMHOLLOWSTEAD_SAVE_DIR";
    // The game writes records of a few KB; a file far larger is not one of
    // ours, and parsing it whole would take memory out of all proportion.
    static constexpr std::uintmax_t MAX_RECORD_BYTES = 1u << 20;

    // The record of that name; the same object for the same name and folder
    // for the whole run, so every holder sees the same data. Throws
    // platform::Error for a name that is empty, too long or holds characters
    // other than letters, digits, "_", "-" and "." (or starts with "."), when
    // the folder cannot be made, or when a damaged record can be neither read
    // nor moved aside.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // The folder records live in (created on first use), with a trailing "/".
    static std::string storeFolder();
    // Forgets the records opened so far (tests switching folders).
    static void resetCache();
    // A free name "<path>.damaged-<date>-<time>" (local time, with "-<n>"
    // added while one is taken) to keep a damaged record file under.
    static std::string damagedName(const std::string& path);
    // Reads a record file as getLocal does: its data object, or
    // platform::Error saying what is wrong (unreadable, larger than
    // MAX_RECORD_BYTES, not a record, not an object).
    static Dynamic readRecordFile(const std::string& path);

    // The record's data object; change it in place, then flush.
    Dynamic data = Dynamic::object();

    // Writes data to the store; answers FLUSHED when it is on disk. Throws
    // platform::Error naming the record and the reason when the write fails
    // (a record larger than MAX_RECORD_BYTES, which could not be read back,
    // is not written); the previous record then stays as it was. minDiskSpace is accepted for
    // the familiar signature and not used.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);

    // Takes a copy of data now and writes it on the store's writer thread, so
    // the caller never waits for the disk. Writes of every record land in the
    // order they were asked for (a flush() waits for queued ones first), each
    // as atomic as flush(). done gets the failure text, or an empty one, on
    // the main thread (dispatchWriteResults, or waitForWrites). Throws
    // platform::Error at once when data cannot be written as text.
    void flushInBackground(std::function<void(const std::string& error)> done = nullptr);
    // Blocks until every queued write is on disk, then delivers their results.
    static void waitForWrites();
    static bool writesPending();
    // Main thread: delivers the results of finished background writes.
    static int dispatchWriteResults();
    // How many flush() calls this process made, each waiting for the disk;
    // tests of steps that must not wait read it.
    static int writesWaitedFor();

    // Removes the stored record and empties data. Throws platform::Error when
    // the file exists and cannot be removed.
    void clear();

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    // When the record file was damaged at opening: what was wrong and where
    // the file was moved; empty otherwise.
    const std::string& damageReport() const { return _damageReport; }

    SharedObject(std::string name, std::string path);

private:
    void load();
    void checkRecordSize(const std::string& bytes) const;
    std::string _name;
    std::string _path;
    std::string _damageReport;
};

} // namespace platform
