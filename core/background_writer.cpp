/*
 * Writes blocks on a second thread while the caller fills the next one. The two buffers trade
 * places under the mutex: filling_ belongs to the caller, pending_ to the thread while hasPending_
 * is set. One condition variable signals both a block handed over and a block done, and an
 * exception from write_ returns to the caller through error_.
 */
#include "core/background_writer.h"

namespace tovalune {

BackgroundWriter::BackgroundWriter(const std::function<void(std::string_view)>& write)
    : write_(write) {
    filling_.reserve(kBlockSize);
    pending_.reserve(kBlockSize);
    thread_ = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        // Run looks at hasPending_ before it stops, so a block already handed over is still dealt
        // with.
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::Hand() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !hasPending_; });
    if (error_) std::rethrow_exception(error_);
    filling_.swap(pending_);
    hasPending_ = true;
    lock.unlock();
    changed_.notify_all();
    filling_.clear();
}

void BackgroundWriter::Finish() {
    if (!filling_.empty()) Hand();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !hasPending_; });
    if (error_) std::rethrow_exception(error_);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return hasPending_ || stop_; });
        if (!hasPending_) return;  // stopped, and nothing left to write
        lock.unlock();
        std::exception_ptr error;
        if (!error_) {  // only this thread sets it
            try {
                write_(pending_);
            } catch (...) {
                error = std::current_exception();
            }
        }
        lock.lock();
        // Stored before hasPending_ clears, so whoever waits for the block also sees its error.
        if (error) error_ = error;
        pending_.clear();
        hasPending_ = false;
        changed_.notify_all();
    }
}

}  // namespace tovalune
