#pragma once
// Writing on a thread of its own, so that making the bytes and writing them go on at once.

#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "core/files/one_slot_worker.h"

namespace tovalune {

// Gathers the bytes it is given into blocks of 1 MiB and hands each to write, in order, on a
// second thread, while the caller goes on filling the next block. The two blocks are allocated
// once and reused for the whole text.
// - write is called on that thread only, one block at a time, except for bytes that never fill a
//   block: the thread is started with the first full block, and without one Finish writes the
//   bytes itself. Where no thread can be started, every block is written on the caller's thread.
// - An exception from write ends the writing: nothing more is written, and the first Write that
//   fills a block after it, or Finish, throws it on the caller's thread.
// - The writer holds its own copy of write; what write refers to must outlive the writer.
//   BackgroundWriter background([&file](std::string_view b) { file.Write(b); });
//   background.Write("a"); background.Finish();  // file got "a"
class BackgroundWriter {
  public:
    explicit BackgroundWriter(std::function<void(std::string_view)> write);
    // Waits for the block being written, if any, and drops what Finish was not called for.
    ~BackgroundWriter() = default;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes a copy of bytes. Throws what write threw for an earlier block.
    void Write(std::string_view bytes) {
        if (bytes.size() < kBlockSize - used_) {
            std::memcpy(filling_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        FillAndHand(bytes);
    }

    // Returns once every byte is written; throws what write threw.
    void Finish();

  private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    void FillAndHand(std::string_view bytes);
    void Hand();

    std::function<void(std::string_view)> write_;
    std::unique_ptr<char[]> filling_;  // the caller's
    std::unique_ptr<char[]> pending_;  // the writing thread's while a job is posted
    std::size_t used_ = 0;             // of filling_
    bool handed_ = false;              // a block has gone to the worker
    std::exception_ptr error_;         // of a write Finish made itself
    OneSlotWorker worker_;             // last: destroyed first, while the blocks still exist
};

}  // namespace tovalune
