#pragma once
// Writing lines by the tool's writing rules, a piece at a time, without holding them all.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace tovalune {

// Puts CR LF after every line it is given and hands the bytes, in order, to write in large
// pieces (one call per line would cost more than copying the bytes); a line longer than a piece
// is handed over on its own. write is called only from Line and Finish, and an exception from it
// passes through. The writer holds its own copy of write; what write refers to must outlive it.
//   LineWriter w(write); w.Line("a"); w.Line(""); w.Finish();  // write gets "a\r\n\r\n"
class LineWriter {
  public:
    explicit LineWriter(std::function<void(std::string_view)> write);
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void Line(std::string_view line) {
        if (used_ + line.size() + kBreak.size() > kPieceSize) return Spill(line);
        std::memcpy(piece_.get() + used_, line.data(), line.size());
        used_ += line.size();
        std::memcpy(piece_.get() + used_, kBreak.data(), kBreak.size());
        used_ += kBreak.size();
    }

    // Adds bytes already in the written form, such as a run of lines each followed by CR LF.
    void WrittenLines(std::string_view bytes) {
        if (used_ + bytes.size() > kPieceSize) return SpillWritten(bytes);
        std::memcpy(piece_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // Hands over what is still gathered. Call it after the last line: what is gathered when the
    // writer is destroyed without it is dropped.
    void Finish();

  private:
    static constexpr std::size_t kPieceSize = std::size_t{1} << 16;
    static constexpr std::string_view kBreak = "\r\n";

    void Spill(std::string_view line);
    void SpillWritten(std::string_view bytes);

    std::function<void(std::string_view)> write_;
    std::unique_ptr<char[]> piece_;
    std::size_t used_ = 0;
};

}  // namespace tovalune
