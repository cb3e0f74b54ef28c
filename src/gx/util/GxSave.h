#pragma once
#include "gx/GxDynamic.h"
#include <functional>
#include <memory>
#include <string>

namespace platform { class SharedObject; }

namespace gx {

// A named save record of the local store: bind to a record by name, read and
// change data, write it back with flush. Results are told by the return
// values and the completion callback, never by logging. A write that fails
// is reported as failed (ERROR), never as written.
class GxSave {
public:
    static constexpr int SUCCESS = 0;
    static constexpr int PENDING = 1;
    static constexpr int ERROR = 2;

    using OnComplete = std::function<void(bool)>;

    GxSave();
    virtual ~GxSave() = default;

    // The record's data object (shared with the store, so keys set here are
    // what the next flush writes); null while unbound.
    Dynamic data;
    // The bound record's name; empty while unbound.
    std::string name;

    // Drops the binding; the stored record is not touched.
    virtual void destroy();
    // Binds to the named record; false (and unbound) when the store refuses
    // it. A damaged record file opens as an empty record (the store keeps the
    // file aside).
    virtual bool bind(const std::string& recordName);
    // Writes the record, then drops the binding once the result is reported.
    virtual bool close(int minFileSize = 0, OnComplete onComplete = nullptr);
    // Writes the record; true only when the store wrote it. The callback is
    // called with the same answer before flush returns.
    virtual bool flush(int minFileSize = 0, OnComplete onComplete = nullptr);
    // Writes the record without waiting for the disk: data is copied now and
    // written in order with every other write. The callback gets the answer
    // later, on the main thread. False at once when the record is unbound or
    // its data cannot be written.
    bool flushInBackground(OnComplete onComplete = nullptr);
    // While one lives, flush() queues its write as flushInBackground does and
    // answers true for a queued write; a failure is reported when it is known.
    // For a step that must not wait for the disk.
    class WriteInBackground {
    public:
        WriteInBackground();
        ~WriteInBackground();
        WriteInBackground(const WriteInBackground&) = delete;
        WriteInBackground& operator=(const WriteInBackground&) = delete;
    };
    // Removes the stored record and empties data; false when unbound or when
    // the stored file cannot be removed.
    virtual bool erase();
    virtual bool onDone(int result);
    virtual bool checkBinding();

protected:
    std::shared_ptr<platform::SharedObject> _sharedObject;
    OnComplete _onComplete;
    bool _closeRequested = false;
};

} // namespace gx
