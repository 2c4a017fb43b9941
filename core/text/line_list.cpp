/*
 * Keeps each line as a varint length followed by its bytes, packed into blocks, with a deque of
 * pointers holding the order. Add, Insert and Set all write through Store, which opens a new block
 * when the current one lacks room and never moves an entry already written, so the pointers stay
 * good as blocks are added. Assign and SetText build a second list and swap it in, so an exception
 * on the way leaves the old content whole.
 */
#include "core/text/line_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/text/line_splitter.h"
#include "core/text/line_writer.h"

namespace tovalune {
namespace {

constexpr std::size_t kFirstBlockSize = 256;
constexpr std::size_t kLargestBlockSize = std::size_t{1} << 20;

// Seven bits go in each byte: 127 takes one byte, 128 two, 16384 three. Must agree with PutVarint,
// since Store reserves room by it.
std::size_t VarintSize(std::size_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++size;
    }
    return size;
}

// Lowest seven bits first, with the high bit set on every byte but the last: 300 becomes 0xAC
// 0x02.
char* PutVarint(char* out, std::size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<char>(n);
    return out;
}

// Undoes PutVarint: 0xAC 0x02 gives 0x2C + (2 << 7) = 300, and the text starts right after.
std::string_view ReadEntry(const char* entry) {
    std::size_t size = 0;
    unsigned shift = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*entry++);
        size |= static_cast<std::size_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
        shift += 7;
    }
    return {entry, size};
}

}  // namespace

LineList::LineList(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) Add(line);
}

LineList::LineList(const LineList& other) { Assign(other); }

LineList& LineList::operator=(const LineList& other) {
    if (this != &other) Assign(other);
    return *this;
}

// A moved-from list is empty and usable: its block pointers go with the blocks.
LineList::LineList(LineList&& other) noexcept { Swap(other); }

LineList& LineList::operator=(LineList&& other) noexcept {
    if (this != &other) {
        // The old content ends up in taken and is freed on return, leaving other empty.
        LineList taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

std::string_view LineList::operator[](std::size_t i) const { return ReadEntry(lines_[i]); }

void LineList::StartBlock(std::size_t need) {
    std::size_t size =
        blocks_.empty() ? kFirstBlockSize : std::min(blockSize_ * 2, kLargestBlockSize);
    // A line too big for the planned size gets a block that just fits it; the next block is again
    // held to the 1 MiB cap.
    size = std::max(size, need);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    blockSize_ = size;
    cursor_ = blocks_.back().get();
    limit_ = cursor_ + size;
}

const char* LineList::Store(std::string_view line) {
    const std::size_t size = line.size();
    const std::size_t need = (size < 0x80 ? 1 : VarintSize(size)) + size;
    // With no block yet both pointers are null and the room is 0, while need is at least 1, so the
    // first line opens a block.
    if (static_cast<std::size_t>(limit_ - cursor_) < need) StartBlock(need);
    char* const entry = cursor_;
    char* text = entry;
    if (size < 0x80) {
        *text++ = static_cast<char>(size);
    } else {
        text = PutVarint(text, size);
    }
    // An empty view may carry a null pointer, which memcpy must not be given.
    if (size != 0) std::memcpy(text, line.data(), size);
    cursor_ = entry + need;
    return entry;
}

void LineList::Set(std::size_t i, std::string_view line) {
    // The old bytes stay in their block until the list is cleared; lines are rarely replaced.
    lines_[i] = Store(line);
}

void LineList::Insert(std::size_t i, std::string_view line) {
    // Only pointers shift in the deque; the text itself stays put.
    const char* entry = Store(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i), entry);
}

void LineList::Add(std::string_view line) { lines_.push_back(Store(line)); }

void LineList::Clear() {
    lines_.clear();
    blocks_.clear();
    blockSize_ = 0;
    cursor_ = nullptr;
    limit_ = nullptr;
}

void LineList::Assign(const LineList& other) {
    if (this == &other) return;
    LineList copy;
    for (std::size_t i = 0; i < other.Count(); ++i) copy.Add(other[i]);
    Swap(copy);
}

void LineList::Swap(LineList& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(blockSize_, other.blockSize_);
    std::swap(cursor_, other.cursor_);
    std::swap(limit_, other.limit_);
    lines_.swap(other.lines_);
}

SjisString LineList::Text() const {
    SjisString text;
    WriteTo([&text](std::string_view piece) { text.append(piece); });
    return text;
}

void LineList::WriteTo(const std::function<void(std::string_view)>& write) const {
    LineWriter writer(write);
    for (const char* entry : lines_) writer.Line(ReadEntry(entry));
    writer.Finish();
}

void LineList::SetText(std::string_view bytes) {
    LineList lines;
    // bytes may view this list's own text, which lives until the swap.
    LineSplitter splitter([&lines](std::string_view line) { lines.Add(line); });
    splitter.Feed(bytes);
    splitter.Finish();
    Swap(lines);
}

bool operator==(const LineList& a, const LineList& b) {
    if (a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Count(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace tovalune
