#include "core/files/background_writer.h"

namespace tovalune {

BackgroundWriter::BackgroundWriter(const std::function<void(std::string_view)>& write)
    : write_(write) {}

BackgroundWriter::~BackgroundWriter() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::Hand() {
    if (!thread_.joinable()) {
        if (error_) std::rethrow_exception(error_);
        pending_.reserve(kBlockSize);
        thread_ = std::thread([this] { Run(); });
    }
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
    if (!thread_.joinable()) {
        // Less than a block in all: a thread would only cost time.
        if (error_) std::rethrow_exception(error_);
        if (filling_.empty()) return;
        try {
            write_(filling_);
        } catch (...) {
            error_ = std::current_exception();
            throw;
        }
        filling_.clear();
        return;
    }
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
        if (error) error_ = error;
        pending_.clear();
        hasPending_ = false;
        changed_.notify_all();
    }
}

}  // namespace tovalune
