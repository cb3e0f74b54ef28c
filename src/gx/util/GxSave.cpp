/*
 * Binds a GxSave to a platform shared-object record and sends every write through one result path.
 * flush writes at once, or queues the write while a WriteInBackground scope is open. Store errors
 * are caught and passed to reportOnce rather than left to escape. onDone hands the answer to the
 * stored callback and finishes a close by dropping the binding.
 */
#include "gx/util/GxSave.h"
#include "platform/data/SharedObject.h"
#include "platform/system/PlatformError.h"
#include "platform/system/Report.h"

#include <mutex>
#include <string>

namespace gx {
namespace {

// A store that cannot be used is said once, not at every save: the game goes
// on without keeping what it saves.
void reportOnce(const std::string& text) {
    // Only the latest text is remembered, so a repeat of the same error stays silent, but two
    // errors that alternate are each reported every time.
    static std::mutex lock;
    static std::string last;
    std::lock_guard<std::mutex> guard(lock);
    if (text == last) return;
    last = text;
    platform::report("Save", text + "; the game goes on without saving");
}

} // namespace

GxSave::GxSave() { GxSave::destroy(); }

void GxSave::destroy() {
    _sharedObject.reset();
    name.clear();
    data = Dynamic();
    _onComplete = nullptr;
    _closeRequested = false;
}

// destroy runs first, so a failed bind leaves the record fully unbound, name included.
bool GxSave::bind(const std::string& recordName) {
    destroy();
    name = recordName;
    try {
        _sharedObject = platform::SharedObject::getLocal(recordName);
    } catch (const platform::Error& e) {
        reportOnce(e.what());
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

bool GxSave::close(int minFileSize, OnComplete onComplete) {
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

namespace {
// A counter rather than a flag, so scopes can nest: writes keep going to the background until the
// last scope closes.
int backgroundWrites = 0;  // open WriteInBackground scopes (main thread)
} // namespace

GxSave::WriteInBackground::WriteInBackground() { ++backgroundWrites; }
GxSave::WriteInBackground::~WriteInBackground() { --backgroundWrites; }

bool GxSave::flush(int minFileSize, OnComplete onComplete) {
    if (!checkBinding()) return false;
    if (backgroundWrites > 0) {
        const bool closing = _closeRequested;
        const bool queued = flushInBackground(std::move(onComplete));
        // The queued write carries its own copy of the callback, so a close can drop the binding
        // at once instead of waiting for the result.
        if (closing) destroy();
        return queued;
    }
    // Kept as a member so that onDone, not this frame, calls it.
    _onComplete = std::move(onComplete);
    platform::SharedObjectFlushStatus status;
    try {
        status = _sharedObject->flush(minFileSize);
    } catch (const platform::Error& e) {
        reportOnce(e.what());
        return onDone(ERROR);
    }
    // PENDING, meaning the store has not written yet, counts as failure: flush returns false and
    // the callback gets false.
    return onDone(status == platform::SharedObjectFlushStatus::FLUSHED ? SUCCESS : PENDING);
}

bool GxSave::flushInBackground(OnComplete onComplete) {
    if (!checkBinding()) return false;
    try {
        _sharedObject->flushInBackground([onComplete](const std::string& error) {
            if (!error.empty()) reportOnce(error);
            if (onComplete) onComplete(error.empty());
        });
    } catch (const platform::Error& e) {
        reportOnce(e.what());
        if (onComplete) onComplete(false);
        return false;
    }
    return true;
}

bool GxSave::erase() {
    if (!checkBinding()) return false;
    try {
        _sharedObject->clear();
    } catch (const platform::Error&) {
        return false;
    }
    // A fresh object, which the store also takes, so keys set after erasing
    // are what a later flush writes.
    data = Dynamic::object();
    _sharedObject->data = data;
    return true;
}

bool GxSave::onDone(int result) {
    if (_onComplete) {
        OnComplete cb = _onComplete; // the callback may rebind this record
        cb(result == SUCCESS);
    }
    if (_closeRequested) destroy();
    return result == SUCCESS;
}

bool GxSave::checkBinding() { return _sharedObject != nullptr; }

} // namespace gx
