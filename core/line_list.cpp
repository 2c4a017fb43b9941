/*
 * Keeps each line as a length followed by its bytes, packed into blocks, with lines_ holding one
 * pointer per line. Store writes the entries, and a block is not moved or resized once made, so
 * pointers and views stay good while the blocks live. Text is read by feeding pieces in order to a
 * LineSplitter and then calling Finish; it fills a fresh list that is swapped in last, so a failed
 * load leaves the former lines. Writing walks the pointers through a LineWriter.
 */
#include "core/line_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/file_error.h"
#include "core/line_writer.h"
#include "core/safe_file_writer.h"

namespace tovalune {
namespace {

constexpr std::size_t kFirstBlockSize = 256;
constexpr std::size_t kLargestBlockSize = std::size_t{1} << 20;

// The number of bytes PutVarint writes for n, at seven bits a byte: 127 takes 1, 128 takes 2 and
// 16384 takes 3. Store reserves its space by this, so the two must agree.
std::size_t VarintSize(std::size_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++size;
    }
    return size;
}

// Writes n with its low seven bits first and the top bit set on every byte but the last: 300
// becomes AC 02. Returns the place after it, where the text goes.
char* PutVarint(char* out, std::size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<char>(n);
    return out;
}

// Reads back what Store wrote: AC 02 gives 0x2C | 2 << 7 = 300, and entry then stands at the text.
// No end is checked, so entry must be a pointer that Store returned.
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

// The index of the first CR, LF or NUL at or after from, or text.size(). Lists run to millions of
// lines, so eight bytes are tested at a time.
std::size_t NextSpecial(std::string_view text, std::size_t from) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // Nonzero exactly when some byte of x is zero. XOR with a repeated CR or LF turns that
    // character into a zero byte, so one test serves all three.
    const auto hasZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // The text may start at any address, so the word is copied rather than read through a cast
        // pointer.
        std::memcpy(&word, text.data() + i, 8);
        if (hasZeroByte(word) | hasZeroByte(word ^ (kOnes * '\r')) |
            hasZeroByte(word ^ (kOnes * '\n'))) {
            // The word only tells that one of the three is among these eight bytes; the loop below
            // finds where.
            break;
        }
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\0') return i;
    }
    return i;
}

// Splits bytes fed in pieces into lines by the reading rules. A CR at the end of one piece may
// be the first half of a CR LF whose LF opens the next piece.
class LineSplitter {
  public:
    explicit LineSplitter(LineList& out) : out_(out) {}

    // Returns false once the text has ended at a NUL byte; later pieces are to be dropped.
    bool Feed(std::string_view piece) {
        std::size_t start = 0;
        // The CR already ended its line, so only an LF is left to skip. An empty piece keeps the
        // question open for the next one.
        if (afterCr_ && !piece.empty()) {
            afterCr_ = false;
            if (piece[0] == '\n') start = 1;
        }
        for (std::size_t i = NextSpecial(piece, start); i < piece.size();
             i = NextSpecial(piece, start)) {
            const char c = piece[i];
            const std::string_view tail = piece.substr(start, i - start);
            if (c == '\0') {
                // Text before the NUL still counts: Finish adds it as the last line.
                pending_.append(tail);
                return false;
            }
            // A line within one piece goes straight to the list; pending_ joins one that spans
            // pieces.
            if (pending_.empty()) {
                out_.Add(tail);
            } else {
                pending_.append(tail);
                out_.Add(pending_);
                pending_.clear();
            }
            if (c == '\r') {
                if (i + 1 == piece.size()) {
                    afterCr_ = true;
                } else if (piece[i + 1] == '\n') {
                    ++i;
                }
            }
            start = i + 1;
        }
        pending_.append(piece.substr(start));
        return true;
    }

    // Adds the text after the last break; a break at the very end leaves nothing to add.
    void Finish() {
        if (!pending_.empty()) out_.Add(pending_);
        pending_.clear();
    }

  private:
    LineList& out_;
    std::string pending_;
    bool afterCr_ = false;
};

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
        // Going through taken leaves other empty, and this list's former lines are freed with
        // taken instead of ending up in other.
        LineList taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

std::string_view LineList::operator[](std::size_t i) const { return ReadEntry(lines_[i]); }

void LineList::StartBlock(std::size_t need) {
    // Blocks double from 256 bytes to 1 MiB. A longer entry gets a block of its own size, and the
    // next block is back at 1 MiB at most.
    std::size_t size =
        blocks_.empty() ? kFirstBlockSize : std::min(blockSize_ * 2, kLargestBlockSize);
    size = std::max(size, need);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    blockSize_ = size;
    cursor_ = blocks_.back().get();
    limit_ = cursor_ + size;
}

const char* LineList::Store(std::string_view line) {
    const std::size_t size = line.size();
    const std::size_t need = (size < 0x80 ? 1 : VarintSize(size)) + size;
    // Even an empty line needs one byte, so a list without blocks, whose two pointers are null and
    // 0 apart, starts one here.
    if (static_cast<std::size_t>(limit_ - cursor_) < need) StartBlock(need);
    char* const entry = cursor_;
    char* text = entry;
    if (size < 0x80) {
        *text++ = static_cast<char>(size);
    } else {
        text = PutVarint(text, size);
    }
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (size != 0) std::memcpy(text, line.data(), size);
    cursor_ = entry + need;
    return entry;
}

void LineList::Set(std::size_t i, std::string_view line) {
    // The old bytes stay in their block until the list is cleared; lines are rarely replaced.
    lines_[i] = Store(line);
}

void LineList::Insert(std::size_t i, std::string_view line) {
    // The line may be a view of this same list, since Store leaves the older blocks in place.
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
    // Copied line by line, so the new pointers lead into the copy's own blocks and the bytes of
    // replaced lines are left behind.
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

void LineList::SetText(std::string_view bytes) {
    LineList lines;
    LineSplitter splitter(lines);
    // The whole text is one piece, so Feed's answer about later pieces does not matter.
    splitter.Feed(bytes);
    splitter.Finish();
    Swap(lines);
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

void LineList::LoadFromFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileOpenError(path, LastSystemError());
    LineList lines;
    LineSplitter splitter(lines);
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            const std::error_code error = LastSystemError();  // a folder opens but cannot be read
            ::close(fd);
            throw FileOpenError(path, error);
        }
        if (got == 0) break;
        if (!splitter.Feed({buffer.data(), static_cast<std::size_t>(got)})) break;
    }
    ::close(fd);
    splitter.Finish();
    Swap(lines);
}

void LineList::SaveToFile(const std::string& path) const {
    SaveFileSafely(path, [this](FileSink& sink) {
        WriteTo([&sink](std::string_view piece) { sink.Write(piece); });
    });
}

bool operator==(const LineList& a, const LineList& b) {
    if (a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Count(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace tovalune
