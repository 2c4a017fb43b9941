#include "core/list_cleanup.h"

#include "core/sjis_string.h"

namespace tovalune {
namespace {

constexpr unsigned char kBlank = 0x20;
constexpr unsigned kFullWidthBlank = 0x8140;  // "　"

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
        bool restIsEmpty = false;  // the line ended with a blank
        std::size_t p = 0;
        while (p < line.size()) {
            const unsigned char b = ByteAt(line, p);
            std::size_t blankSize = 0;
            if (b == kBlank) {
                blankSize = 1;
            } else if (p + 1 < line.size() && PairCode(line, p) == kFullWidthBlank) {
                blankSize = 2;
            }
            if (blankSize != 0) {
                // What follows the blank is a line of its own, cleaned from its first byte.
                cleaned.Add({out, kept});
                kept = 0;
                p += blankSize;
                restIsEmpty = true;
                continue;
            }
            restIsEmpty = false;
            if (IsLeadByte(b)) {
                out[kept++] = line[p++];
                if (p < line.size()) out[kept++] = line[p++];  // a lone lead byte at the end stays
            } else {
                ++p;
            }
        }
        // Only the last line's empty rest is left out: elsewhere it stays as the empty line the
        // user's blank made, and at the end it would add a note with nothing before it.
        if (!(restIsEmpty && n + 1 == count)) cleaned.Add({out, kept});
    }
    lines.Swap(cleaned);
}

}  // namespace tovalune
