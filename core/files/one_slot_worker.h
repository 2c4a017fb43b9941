#pragma once
// One job at a time on a second thread, while the caller goes on with its own work.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tovalune {

// Runs the jobs one caller gives it one at a time, in order, on a thread of its own. The one slot
// holds a job from Post until the job has run, so a second Post waits for the first job.
// - The thread is started with the first job. When it cannot be started (the system has no thread
//   to spare), that job and every later one run on the caller's thread before Post returns: the
//   work is done either way, only not beside the caller's.
// - An exception from a job is kept: no later job runs, and Wait and every later Post throw it on
//   the caller's thread (a job run on the caller's thread throws it from its own Post at once).
// - Lifetime: a job runs after Post has returned, so what it refers to must outlive it. Wait ends
//   that; so does the destructor, which waits for the job in the slot and throws nothing. Declare
//   the worker after the objects its jobs use, so that it is destroyed before them.
//   OneSlotWorker worker;  // after block
//   worker.Post([&block] { Write(block); });  ...  worker.Wait();  // block is free again
class OneSlotWorker {
  public:
    OneSlotWorker() = default;
    ~OneSlotWorker();
    OneSlotWorker(const OneSlotWorker&) = delete;
    OneSlotWorker& operator=(const OneSlotWorker&) = delete;

    // Waits for the slot to be free and puts job in it.
    void Post(std::function<void()> job);
    // Puts job in the slot only if it is free; returns whether it did, at once.
    bool PostIfFree(std::function<void()>& job);
    // Returns once the slot is free: every job posted has run.
    void Wait();

  private:
    // Called with the lock held and the slot free; takes job.
    void Start(std::unique_lock<std::mutex>& lock, std::function<void()>& job);
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;  // the slot
    bool stop_ = false;
    bool onCallersThread_ = false;  // no thread could be started
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace tovalune
