/*
 * Cuts bytes arriving in pieces into lines and hands each to line_. Feed keeps an unfinished line
 * in pending_ and remembers a closing CR in afterCr_, so the next call can carry on; Finish,
 * called last, hands over a line that had no break.
 */
#include "core/text/line_splitter.h"

#include <cstdint>
#include <cstring>

namespace tovalune {
namespace {

// The index of the first CR, LF or NUL at or after from, or text.size(). Lists run to millions of
// lines, so eight bytes are tested at a time.
std::size_t NextSpecial(std::string_view text, std::size_t from) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // Nonzero exactly when some byte of x is zero; the XOR below turns each CR or LF into such a
    // byte.
    const auto hasZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (hasZeroByte(word) | hasZeroByte(word ^ (kOnes * '\r')) |
            hasZeroByte(word ^ (kOnes * '\n'))) {
            break;
        }
    }
    // Finds the exact byte within the word that stopped the loop above, or scans the last few
    // bytes.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\0') return i;
    }
    return i;
}

}  // namespace

bool LineSplitter::Feed(std::string_view piece) {
    std::size_t start = 0;
    // An empty piece leaves the flag set, so "a\r", "", "\nb" still gives one break.
    if (afterCr_ && !piece.empty()) {
        afterCr_ = false;
        if (piece[0] == '\n') start = 1;
    }
    for (std::size_t i = NextSpecial(piece, start); i < piece.size();
         i = NextSpecial(piece, start)) {
        const char c = piece[i];
        const std::string_view tail = piece.substr(start, i - start);
        if (c == '\0') {
            pending_.append(tail);
            return false;
        }
        // A line lying wholly inside this piece is passed on without copying.
        if (pending_.empty()) {
            line_(tail);
        } else {
            pending_.append(tail);
            line_(pending_);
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

void LineSplitter::Finish() {
    if (!pending_.empty()) line_(pending_);
    pending_.clear();
}

}  // namespace tovalune
