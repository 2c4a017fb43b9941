// Cleaning a recording list: against the line-at-a-time algorithm that inserts the rest of a line
// after its first blank, against what a cleaned line may hold, and both streaming cleaners (line
// by line, and on the bytes as read) against the one in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/reclist/list_cleanup.h"
#include "core/reclist/sjis_text_cleaner.h"
#include "core/text/line_list.h"
#include "fuzz/fuzz_check.h"

namespace {

using tovalune::LineList;
using tovalune::fuzz::Check;

bool Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Scans line i from its first byte; at the first blank (0x20, or the pair 0x81 0x40) inserts
// the rest as line i + 1, to be cleaned on the next pass, and stops. Quadratic, which is fine at
// fuzzing sizes.
//
// One deliberate difference from that algorithm is kept here: the empty rest after a blank that
// ends the list's last line is not inserted, since it would only add a note with nothing before
// it.
std::vector<std::string> ReferenceClean(std::vector<std::string> lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i];
        std::string out;
        std::size_t p = 0;
        while (p < line.size()) {
            const auto b = static_cast<unsigned char>(line[p]);
            std::size_t blankSize = 0;
            if (b == 0x20) {
                blankSize = 1;
            } else if (line.compare(p, 2, "\x81\x40") == 0) {
                blankSize = 2;
            }
            if (blankSize != 0) {
                const std::string rest = line.substr(p + blankSize);
                if (!(rest.empty() && i + 1 == lines.size())) {
                    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
                }
                break;
            }
            if (Lead(b)) {
                out.append(line, p, 2);
                p += 2;
            } else {
                ++p;
            }
        }
        lines[i] = out;
    }
    return lines;
}

std::vector<std::string> Lines(const LineList& list) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
    return lines;
}

void CheckClean(std::string_view line) {
    for (std::size_t p = 0; p < line.size(); p += 2) {
        const auto b = static_cast<unsigned char>(line[p]);
        Check(Lead(b), "every character of a cleaned line is double-byte");
        Check(line.compare(p, 2, "\x81\x40") != 0, "no full-width blank stays");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LineList list;
    list.SetText(tovalune::fuzz::AsBytes(data, size));
    const std::vector<std::string> before = Lines(list);

    tovalune::CleanList(list);
    for (std::size_t i = 0; i < list.Count(); ++i) CheckClean(list[i]);
    Check(Lines(list) == ReferenceClean(before), "CleanList gives the reference's lines");

    std::string streamed;
    tovalune::ListCleaner cleaner(tovalune::TextEncoding::shiftJis, "fuzz",
                                  [&streamed](std::string_view piece) { streamed.append(piece); });
    for (const std::string& line : before) cleaner.Line(line);
    cleaner.Finish();
    Check(streamed == list.Text(), "the streaming cleaner writes the bytes of CleanList");

    // The raw bytes, in pieces whose size the first byte picks, so that their ends fall anywhere.
    const std::string_view text = tovalune::fuzz::AsBytes(data, size);
    const std::size_t pieceSize = size == 0 ? 1 : 1 + data[0] % 100;
    std::string scanned;
    tovalune::SjisTextCleaner scanner(
        [&scanned](std::string_view piece) { scanned.append(piece); });
    for (std::size_t at = 0; at < text.size() && scanner.Feed(text.substr(at, pieceSize));
         at += pieceSize) {
    }
    scanner.Finish();
    Check(scanned == list.Text(), "cleaning the bytes as read gives the bytes of CleanList");

    LineList twice(list);
    tovalune::CleanList(twice);
    Check(twice == list, "cleaning twice equals cleaning once");
    return 0;
}
