/*
 * Runs one job at a time on a thread started with the first job. job_ is the slot: posting fills
 * it, Run empties it once the job has ended, and both sides wait on changed_. Once a job throws,
 * error_ is never cleared, so later calls of Post or Wait rethrow it.
 */
#include "core/files/one_slot_worker.h"

#include <system_error>
#include <utility>

namespace tovalune {

OneSlotWorker::~OneSlotWorker() {
    {
        const std::lock_guard lock(mutex_);
        // Run checks job_ before it ends, so a job already posted still runs.
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void OneSlotWorker::Post(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    Start(lock, job);
}

bool OneSlotWorker::PostIfFree(std::function<void()>& job) {
    std::unique_lock lock(mutex_);
    if (job_) return false;
    Start(lock, job);
    return true;
}

void OneSlotWorker::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    if (error_) std::rethrow_exception(error_);
}

// Called with lock held and job_ empty; the lock is released before the job runs or the thread is
// woken.
void OneSlotWorker::Start(std::unique_lock<std::mutex>& lock, std::function<void()>& job) {
    if (error_) std::rethrow_exception(error_);
    if (!onCallersThread_ && !thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // The flag stays set, so later jobs run on the caller's thread without another
            // attempt.
            onCallersThread_ = true;
        }
    }
    if (onCallersThread_) {
        lock.unlock();
        try {
            job();
        } catch (...) {
            const std::lock_guard relock(mutex_);
            error_ = std::current_exception();
            throw;
        }
        return;
    }
    job_ = std::move(job);
    lock.unlock();
    changed_.notify_all();
}

void OneSlotWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || stop_; });
        if (!job_) return;  // stopped, with no job left
        lock.unlock();
        std::exception_ptr error;
        try {
            job_();  // only Post fills the slot, and only when it is empty
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error) error_ = error;
        // Emptied only after the run, so a free slot also means that the job no longer uses its
        // data.
        job_ = nullptr;
        changed_.notify_all();
    }
}

}  // namespace tovalune
