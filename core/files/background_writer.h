#pragma once
// Writing on a thread of its own, so that making the bytes and writing them go on at once.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tovalune {

// Gathers the bytes it is given into large blocks and hands each to write, in order, on a second
// thread, while the caller goes on making the next block. write is called on that thread only,
// one block at a time, except for bytes that never fill a block: the thread is started with the
// first full block, and without one Finish writes the bytes itself. An exception from write ends
// the writing: the next Write or Finish throws it on the caller's thread, and nothing more is
// written. The writer keeps a reference to write, which must outlive it.
class BackgroundWriter {
  public:
    explicit BackgroundWriter(const std::function<void(std::string_view)>& write);
    // Waits for the block being written, if any, and drops what Finish was not called for.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes a copy of bytes. Throws what write threw for an earlier block.
    void Write(std::string_view bytes) {
        filling_.append(bytes);
        if (filling_.size() >= kBlockSize) Hand();
    }

    // Returns once every byte is written; throws what write threw.
    void Finish();

  private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    void Hand();
    void Run();

    const std::function<void(std::string_view)>& write_;
    std::string filling_;  // the caller's
    std::string pending_;  // the writing thread's while hasPending_
    std::mutex mutex_;
    std::condition_variable changed_;
    bool hasPending_ = false;
    bool stop_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace tovalune
