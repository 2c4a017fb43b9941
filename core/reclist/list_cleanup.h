#pragma once
// Cleaning a recording list before a UST is made from it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/line_list.h"
#include "core/text/sjis_string.h"
#include "core/text/text_encoding.h"

namespace tovalune {

// The clean-up of one line in its Shift-JIS form, which every way of cleaning shares: every
// half-width blank (0x20) or full-width blank ("　", 0x8140) at a character boundary ends a line
// of the result there and the rest begins the next; every other single-byte character is dropped;
// every double-byte character but the full-width blank stays (a blank that is the second byte of
// a character is part of it, and a lone lead byte at the end stays). Calls keep(from, to) for
// each character [from, to) that stays, in order, and cut() at each blank. Returns true when
// the line ends with a blank, that is, when the result's last line from it is empty.
// Inlined into each caller whole, so that keep costs no more than copying a character's bytes.
template <class Keep, class Cut>
[[gnu::always_inline]] inline bool CleanLine(std::string_view line, Keep&& keep, Cut&& cut) {
    constexpr unsigned char kBlank = 0x20;
    constexpr unsigned kFullWidthBlank = 0x8140;  // "　"
    const std::size_t size = line.size();
    bool endsWithBlank = false;
    std::size_t p = 0;
    while (p < size) {
        const unsigned char b = ByteAt(line, p);
        if (b == kBlank || (p + 1 < size && PairCode(line, p) == kFullWidthBlank)) {
            cut();
            p += b == kBlank ? 1 : 2;
            endsWithBlank = true;
            continue;
        }
        endsWithBlank = false;
        if (!IsLeadByte(b)) {
            ++p;
            continue;
        }
        const std::size_t length = p + 1 < size ? 2 : 1;
        keep(p, p + length);
        p += length;
    }
    return endsWithBlank;
}

// Whether CleanLine would drop or cut at a byte of line: a byte at a character boundary that does
// not open a double-byte character (the half-width blank among them). A lead byte that is the
// line's last byte is kept by CleanLine, so it does not count; nor does the full-width blank,
// which is a double-byte character though CleanLine cuts at it.
bool HoldsSingleByteCharacter(std::string_view line);

// Rewrites lines so that they hold double-byte characters only, one recording per line, by
// CleanLine. A line other than the last that ends in a blank is followed by a new empty line; the
// last line's empty rest after a final blank is not added. Empty lines stay. Linear in the size
// of the list; cleaning a clean list changes nothing.
void CleanList(LineList& lines);

// Cleans a list line by line as it is read, with the result of CleanList, writing the result as
// it goes in the list's own encoding: the encoding's mark first (see EncodingMark), CR LF after
// every line. Lines of a Shift-JIS list are its bytes; lines of any other encoding are UTF-8 (see
// TextReader), cleaned by their Shift-JIS form, and every character that stays is written as it
// was read (U+301C stays U+301C, though its Shift-JIS form reads back as U+FF5E). Only the blank
// that ends the last line needs the end of the list to be known, so nothing but the current
// line is held.
class ListCleaner {
  public:
    // write receives the bytes in order, in pieces. file names the list in messages.
    ListCleaner(TextEncoding encoding, std::string file,
                std::function<void(std::string_view)> write);
    ListCleaner(const ListCleaner&) = delete;
    ListCleaner& operator=(const ListCleaner&) = delete;

    // The next line. Throws TextDecodeError naming the file and the line for a UTF-8 line that is
    // not UTF-8 or holds a character without a Shift-JIS form.
    void Line(std::string_view line);
    // Writes what is still held; call it after the last line.
    void Finish();
    // For a text whose encoding is settled while it is read (see TextReader::Encoding): the
    // lines from now on are in encoding. Only a change between Shift-JIS and UTF-8 without a
    // mark is meant, after lines that were all ASCII, which both clean and write alike.
    void FollowEncoding(TextEncoding encoding) { encoding_ = encoding; }

  private:
    // Makes room for size more bytes, handing on what is gathered when it does not fit.
    char* Room(std::size_t size);
    void Break();

    TextEncoding encoding_;
    std::string file_;
    std::function<void(std::string_view)> write_;
    std::unique_ptr<char[]> buffer_;  // bytes gathered for the next write
    std::size_t capacity_;
    std::size_t used_ = 0;
    std::size_t number_ = 0;
    bool blankEnded_ = false;  // the last line ended in a blank; its empty rest is not yet written
    SjisString sjis_;
    std::vector<std::uint32_t> offsets_;
};

}  // namespace tovalune
