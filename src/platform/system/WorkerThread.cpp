/*
 * Implements the worker queue: push() and the worker loop share _jobs, _answers and _busy under
 * _mutex. _wake rouses the worker for a new job or a stop, and _idle wakes waitIdle() once the
 * queue drains with no job running. Each finished job leaves its answer, or a function rethrowing
 * its exception, for deliver() on the owner's thread.
 */
#include "platform/system/WorkerThread.h"

#include <exception>

namespace platform {

void WorkerThread::push(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_all();
}

void WorkerThread::start() {
    std::lock_guard control(_control);
    std::lock_guard lock(_mutex);
    // A second start while the thread runs changes nothing.
    if (_thread.joinable()) return;
    _quit = false;
    _thread = std::thread([this] { run(); });
}

void WorkerThread::stop() {
    std::lock_guard control(_control);
    std::thread ending;
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) return;
        _quit = true;
        // The thread is moved out under the lock, so running() reads false at once, and it is
        // joined without _mutex, which the worker still needs to finish its jobs.
        ending = std::move(_thread);
    }
    _wake.notify_all();
    // Every job queued before the stop is done by then, so joining is short.
    ending.join();
}

bool WorkerThread::running() const {
    std::lock_guard lock(_mutex);
    return _thread.joinable();
}

void WorkerThread::waitIdle() {
    {
        std::lock_guard lock(_mutex);
        if (_jobs.empty() && !_busy) return;
    }
    // Jobs wait but the thread may not run, and the wait below would then never end.
    start();
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

bool WorkerThread::idle() const {
    std::lock_guard lock(_mutex);
    return _jobs.empty() && !_busy;
}

int WorkerThread::deliver() {
    int ran = 0;
    for (;;) {
        Answer answer;
        {
            std::lock_guard lock(_mutex);
            // Each answer is taken under the lock and run outside it, so an answer may push new
            // jobs; if one throws, the rest stay queued.
            if (_answers.empty()) return ran;
            answer = std::move(_answers.front());
            _answers.pop_front();
        }
        ++ran;
        if (answer) answer();
    }
}

void WorkerThread::clear() {
    std::lock_guard lock(_mutex);
    _jobs.clear();
    _answers.clear();
}

void WorkerThread::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _quit || !_jobs.empty(); });
        // A stop with jobs still queued keeps the loop running them; only an empty queue ends it.
        if (_jobs.empty()) return; // stopping with nothing left
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // _busy covers the time from popping a job to queuing its answer, so idle() does not
        // report true while a job runs.
        _busy = true;
        lock.unlock();
        Answer answer;
        try {
            answer = job();
        } catch (...) {
            answer = [error = std::current_exception()] { std::rethrow_exception(error); };
        }
        // The job's captures go on this thread, outside the lock.
        job = nullptr;
        lock.lock();
        _busy = false;
        _answers.push_back(std::move(answer));
        if (_jobs.empty()) _idle.notify_all();
    }
}

} // namespace platform
