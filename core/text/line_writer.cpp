/*
 * Handles what does not fit in LineWriter's buffer: the gathered bytes go out first, which keeps
 * the order, and oversized input then bypasses the buffer.
 */
#include "core/text/line_writer.h"

#include <utility>

namespace tovalune {

LineWriter::LineWriter(std::function<void(std::string_view)> write)
    : write_(std::move(write)), piece_(std::make_unique_for_overwrite<char[]>(kPieceSize)) {}

void LineWriter::Spill(std::string_view line) {
    Finish();
    if (line.size() + kBreak.size() > kPieceSize) {
        write_(line);
        write_(kBreak);
        return;
    }
    // The buffer is now empty and the line fits, so Line cannot call Spill again.
    Line(line);
}

void LineWriter::SpillWritten(std::string_view bytes) {
    Finish();
    if (bytes.size() > kPieceSize) {
        write_(bytes);
        return;
    }
    WrittenLines(bytes);
}

void LineWriter::Finish() {
    if (used_ == 0) return;
    // Cleared first: should write throw, nothing is handed over twice.
    const std::size_t used = used_;
    used_ = 0;
    write_({piece_.get(), used});
}

}  // namespace tovalune
