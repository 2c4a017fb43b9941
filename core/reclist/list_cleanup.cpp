#include "core/reclist/list_cleanup.h"

#include <cstring>
#include <utility>

namespace tovalune {
namespace {

constexpr std::size_t kWriteSize = std::size_t{1} << 16;
constexpr std::string_view kBreak = "\r\n";

}  // namespace

bool HoldsSingleByteCharacter(std::string_view line) {
    for (std::size_t p = 0; p < line.size(); p += 2) {
        if (!IsLeadByte(ByteAt(line, p))) return true;
    }
    return false;
}

void CleanList(LineList& lines) {
    LineList cleaned;
    std::string buffer;  // the kept bytes of the current piece; never longer than its line
    const std::size_t count = lines.Count();
    for (std::size_t n = 0; n < count; ++n) {
        const std::string_view line = lines[n];
        if (buffer.size() < line.size()) buffer.resize(line.size());
        char* const out = buffer.data();
        std::size_t kept = 0;
        const bool endsWithBlank = CleanLine(
            line,
            [&](std::size_t from, std::size_t to) {
                for (std::size_t k = from; k < to; ++k) out[kept++] = line[k];
            },
            [&] {
                cleaned.Add({out, kept});
                kept = 0;
            });
        // Only the last line's empty rest is left out: elsewhere it stays as the empty line the
        // user's blank made, and at the end it would add a note with nothing before it.
        if (!(endsWithBlank && n + 1 == count)) cleaned.Add({out, kept});
    }
    lines.Swap(cleaned);
}

ListCleaner::ListCleaner(TextEncoding encoding, std::string file,
                         std::function<void(std::string_view)> write)
    : encoding_(encoding),
      file_(std::move(file)),
      write_(std::move(write)),
      buffer_(std::make_unique_for_overwrite<char[]>(kWriteSize)),
      capacity_(kWriteSize) {
    const std::string_view mark = EncodingMark(encoding);
    if (!mark.empty()) std::memcpy(buffer_.get(), mark.data(), mark.size());
    used_ = mark.size();
}

char* ListCleaner::Room(std::size_t size) {
    if (used_ + size > capacity_) {
        if (used_ != 0) write_({buffer_.get(), used_});
        used_ = 0;
        if (size > capacity_) {
            buffer_ = std::make_unique_for_overwrite<char[]>(size);
            capacity_ = size;
        }
    }
    return buffer_.get() + used_;
}

void ListCleaner::Break() {
    char* const out = Room(2 * kBreak.size());
    used_ = static_cast<std::size_t>(PutInEncoding(encoding_, kBreak, out) - buffer_.get());
}

void ListCleaner::Line(std::string_view line) {
    ++number_;
    if (blankEnded_) Break();  // the list goes on, so the blank's empty rest is a line
    if (encoding_ == TextEncoding::shiftJis) {
        // A blank of one byte becomes a break of two, and nothing else grows.
        char* const base = Room(2 * line.size() + kBreak.size());
        char* out = base;
        blankEnded_ = CleanLine(
            line,
            [&](std::size_t from, std::size_t to) {
                for (std::size_t k = from; k < to; ++k) *out++ = line[k];
            },
            [&] {
                *out++ = '\r';
                *out++ = '\n';
            });
        if (!blankEnded_) {
            *out++ = '\r';
            *out++ = '\n';
        }
        used_ += static_cast<std::size_t>(out - base);
        return;
    }
    sjis_ = Utf8LineToSjis(line, file_, number_, &offsets_);
    const std::uint32_t* const at = offsets_.data();  // where each character stands in line
    // In UTF-16 every byte of UTF-8 takes at most two, and a blank's break four.
    char* const base = Room(4 * line.size() + 2 * kBreak.size());
    char* out = base;
    // Characters that follow one another go out together, as one run of the line's bytes.
    std::size_t runFrom = 0;
    std::size_t runTo = 0;
    const auto endRun = [&] {
        if (runTo == runFrom) return;
        out = PutInEncoding(encoding_, line.substr(at[runFrom], at[runTo] - at[runFrom]), out);
        runFrom = runTo;
    };
    blankEnded_ = CleanLine(
        sjis_,
        [&](std::size_t from, std::size_t to) {
            if (from != runTo) {
                endRun();
                runFrom = from;
            }
            runTo = to;
        },
        [&] {
            endRun();
            out = PutInEncoding(encoding_, kBreak, out);
        });
    endRun();
    if (!blankEnded_) out = PutInEncoding(encoding_, kBreak, out);
    used_ += static_cast<std::size_t>(out - base);
}

void ListCleaner::Finish() {
    if (used_ != 0) write_({buffer_.get(), used_});
    used_ = 0;
}

}  // namespace tovalune
