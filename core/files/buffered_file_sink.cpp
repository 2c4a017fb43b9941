#include "core/files/buffered_file_sink.h"

namespace tovalune {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

}  // namespace

BufferedFileSink::BufferedFileSink() { buffer_.reserve(kBufferSize); }

void BufferedFileSink::Write(std::string_view bytes) {
    // Large pieces (a line list hands over 64 KiB at a time) go straight out: copying them into
    // the buffer first would only copy every byte twice.
    if (bytes.size() >= kBufferSize / 2) {
        Flush();
        WriteOut(bytes);
        return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void BufferedFileSink::Flush() {
    if (buffer_.empty()) return;
    WriteOut({buffer_.data(), buffer_.size()});
    buffer_.clear();
}

}  // namespace tovalune
