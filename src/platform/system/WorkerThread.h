#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One thread of its own that runs queued jobs one at a time, in the order
// they were queued. What a job answers is a function for the owner's thread,
// kept until the owner calls deliver(), so that the job's results reach the
// owner's thread in the same order. A job that throws answers a function
// that throws the same error.
//
// The thread starts when asked (start(), or waitIdle() with jobs queued) and
// ends at stop() or when the worker goes, after finishing every job queued
// by then: queued work is never lost while the thread runs.
class WorkerThread {
public:
    using Answer = std::function<void()>;
    using Job = std::function<Answer()>;

    WorkerThread() = default;
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; it runs once the thread is started.
    void push(Job job);
    // Starts the thread unless it runs.
    void start();
    // Lets the thread finish every queued job, then ends it. Answers not yet
    // delivered stay.
    void stop();
    bool running() const;

    // Blocks until every queued job has run (starting the thread if jobs wait).
    void waitIdle();
    // True when no job waits or runs.
    bool idle() const;

    // On the owner's thread: runs the answers of finished jobs in order and
    // answers how many ran. An answer that throws leaves the later ones for
    // the next call.
    int deliver();
    // Drops the jobs not yet started and the answers not yet delivered.
    void clear();

private:
    void run();

    // Held by start() and stop(), so a start never meets a thread still ending.
    std::mutex _control;
    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    std::deque<Answer> _answers;
    bool _busy = false;
    bool _quit = false;
    std::thread _thread;
};

} // namespace platform
