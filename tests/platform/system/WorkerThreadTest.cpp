// The one worker queue under the asset library's requests and the record
// writer: jobs in order on a thread of their own, answers in order on the
// owner's thread, nothing queued lost when it stops.
#include "platform/system/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using platform::WorkerThread;

TEST(WorkerThread, JobsRunInOrderOffTheOwnersThreadAndAnswersComeBackInOrderOnIt) {
    WorkerThread worker;
    const auto owner = std::this_thread::get_id();
    std::vector<int> ran;  // written by the worker only, read after waitIdle
    std::vector<std::string> answered;
    for (int i = 0; i < 50; ++i)
        worker.push([&, i] {
            EXPECT_NE(std::this_thread::get_id(), owner);
            ran.push_back(i);
            return WorkerThread::Answer([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), owner);
                answered.push_back(std::to_string(i));
            });
        });
    // Nothing runs before the thread is started.
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(worker.idle());
    worker.waitIdle();
    EXPECT_TRUE(worker.running());
    EXPECT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(worker.deliver(), 50);
    EXPECT_EQ(answered.front(), "0");
    EXPECT_EQ(answered.back(), "49");
    EXPECT_EQ(worker.deliver(), 0);
}

// A job that throws answers the same error on the owner's thread; the
// answers after it wait for the next delivery instead of being lost.
TEST(WorkerThread, AThrowingJobRaisesAtDeliveryAndTheLaterAnswersStay) {
    WorkerThread worker;
    std::vector<std::string> answered;
    worker.push([&] { return WorkerThread::Answer([&] { answered.push_back("first"); }); });
    worker.push([]() -> WorkerThread::Answer { throw std::runtime_error("disk full"); });
    worker.push([&] { return WorkerThread::Answer([&] { answered.push_back("third"); }); });
    worker.start();
    worker.waitIdle();
    try {
        worker.deliver();
        ADD_FAILURE() << "the job's error was not raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
    EXPECT_EQ(answered, std::vector<std::string>{"first"});
    EXPECT_EQ(worker.deliver(), 1);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "third"}));
}

// Stopping (or the worker going, at the program's end) finishes every job
// queued by then; the thread can start again after a stop.
TEST(WorkerThread, StopAndTheEndFinishEveryQueuedJob) {
    std::atomic<int> ran{0};
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    {
        WorkerThread worker;
        worker.push([open, &ran] {
            open.wait();
            ++ran;
            return WorkerThread::Answer();
        });
        for (int i = 0; i < 9; ++i) worker.push([&ran] { ++ran; return WorkerThread::Answer(); });
        worker.start();
        std::thread opener([&] { gate.set_value(); });
        worker.stop();
        opener.join();
        EXPECT_EQ(ran, 10);
        EXPECT_FALSE(worker.running());
        EXPECT_EQ(worker.deliver(), 10);

        worker.push([&ran] { ++ran; return WorkerThread::Answer(); });
        worker.start();
        worker.push([&ran] { ++ran; return WorkerThread::Answer(); });
    }
    EXPECT_EQ(ran, 12);

    // clear() drops jobs not yet started and answers not yet delivered.
    WorkerThread idle;
    idle.push([&ran] { ++ran; return WorkerThread::Answer(); });
    idle.clear();
    EXPECT_TRUE(idle.idle());
    idle.stop();
    EXPECT_EQ(ran, 12);
}
