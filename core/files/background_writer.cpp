/*
 * Collects bytes into a block and passes full ones to a one-slot worker, swapping two buffers
 * instead of copying. Text shorter than a block never reaches the worker; Finish writes it
 * directly.
 */
#include "core/files/background_writer.h"

#include <utility>

namespace tovalune {

BackgroundWriter::BackgroundWriter(std::function<void(std::string_view)> write)
    : write_(std::move(write)), filling_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

void BackgroundWriter::FillAndHand(std::string_view bytes) {
    // A piece that exactly fills the block is handed on at once, so used_ is below kBlockSize
    // after a normal return. With used_ at 1048570, a 10-byte piece puts 6 bytes here and 4 in the
    // next block.
    while (bytes.size() >= kBlockSize - used_) {
        const std::size_t room = kBlockSize - used_;
        std::memcpy(filling_.get() + used_, bytes.data(), room);
        used_ = kBlockSize;
        bytes.remove_prefix(room);
        Hand();
    }
    std::memcpy(filling_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void BackgroundWriter::Hand() {
    if (!pending_) pending_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
    worker_.Wait();  // the block written before is free again
    std::swap(filling_, pending_);
    // The view stays valid while the job runs, because the next swap waits for it first.
    const std::string_view block(pending_.get(), used_);
    used_ = 0;
    handed_ = true;
    worker_.Post([this, block] { write_(block); });
}

void BackgroundWriter::Finish() {
    if (!handed_) {
        // Less than a block in all: a thread would only cost time.
        if (error_) std::rethrow_exception(error_);
        if (used_ == 0) return;
        try {
            write_({filling_.get(), used_});
        } catch (...) {
            error_ = std::current_exception();
            throw;
        }
        used_ = 0;
        return;
    }
    if (used_ != 0) Hand();
    worker_.Wait();
}

}  // namespace tovalune
