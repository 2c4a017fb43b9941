#include "core/list_cleanup.h"

#include <utility>

namespace tovalune {
namespace {

constexpr std::size_t kWriteSize = std::size_t{1} << 16;
constexpr std::string_view kBreak = "\r\n";

}  // namespace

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
    : encoding_(encoding), file_(std::move(file)), write_(std::move(write)) {
    pending_.reserve(kWriteSize + kWriteSize / 2);
    pending_.append(EncodingMark(encoding));
}

void ListCleaner::Put(std::string_view text) {
    if (encoding_ == TextEncoding::utf16le || encoding_ == TextEncoding::utf16be) {
        AppendInEncoding(encoding_, text, pending_);
    } else {
        pending_.append(text);
    }
}

void ListCleaner::PutBreak() {
    Put(kBreak);
    if (pending_.size() >= kWriteSize) {
        write_(pending_);
        pending_.clear();
    }
}

void ListCleaner::Line(std::string_view line) {
    ++number_;
    if (blankEnded_) PutBreak();  // the list goes on, so the blank's empty rest is a line
    std::string_view cleaned = line;
    const std::uint32_t* at = nullptr;  // where each Shift-JIS character stands in line
    if (encoding_ != TextEncoding::shiftJis) {
        sjis_ = Utf8LineToSjis(line, file_, number_, &offsets_);
        cleaned = sjis_;
        at = offsets_.data();
    }
    // Characters that follow one another go out together, as one run of the line's bytes.
    std::size_t runFrom = 0;
    std::size_t runTo = 0;
    const auto endRun = [&] {
        if (runTo == runFrom) return;
        Put(at == nullptr ? line.substr(runFrom, runTo - runFrom)
                          : line.substr(at[runFrom], at[runTo] - at[runFrom]));
        runFrom = runTo;
    };
    blankEnded_ = CleanLine(
        cleaned,
        [&](std::size_t from, std::size_t to) {
            if (from != runTo) {
                endRun();
                runFrom = from;
            }
            runTo = to;
        },
        [&] {
            endRun();
            PutBreak();
        });
    endRun();
    if (!blankEnded_) PutBreak();
}

void ListCleaner::Finish() {
    if (!pending_.empty()) write_(pending_);
    pending_.clear();
}

}  // namespace tovalune
