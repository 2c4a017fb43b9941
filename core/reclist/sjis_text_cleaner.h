#pragma once
// Cleaning a Shift-JIS list straight from its bytes as read, many bytes at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tovalune {

// Reads a Shift-JIS list's bytes, in pieces of any size as they arrive, and writes the bytes that
// CleanList would give for the lines they hold (see CleanLine), CR LF after every line. The
// reading rules are applied here, as LineSplitter applies them (the text ends at the first NUL;
// CR LF, CR and LF each end a line; a break at the very end adds no empty line), so no line is
// ever cut out and handed on: the bytes are scanned 64 at a time, whatever the lines' lengths.
// Memory stays the same whatever the list's size.
class SjisTextCleaner {
  public:
    // write receives the result in order, in large pieces; an exception from it passes through.
    explicit SjisTextCleaner(std::function<void(std::string_view)> write);
    SjisTextCleaner(const SjisTextCleaner&) = delete;
    SjisTextCleaner& operator=(const SjisTextCleaner&) = delete;

    // The next piece of the list. Returns false once the text has ended at a NUL byte; later
    // pieces are then ignored.
    bool Feed(std::string_view piece);
    // Cleans what is still held and writes the rest of the result; call it once, after the last
    // piece.
    void Finish();

  private:
    static constexpr std::size_t kBlock = 64;

    // What the last byte cleaned so far was, which decides how the result ends.
    enum class Last : unsigned char { nothing, lineBreak, blank, other };

    // Cleans the first size (at most kBlock) bytes at in; in[size] is the byte after them, which
    // decides how the last of them is read, and must be readable.
    void Block(const unsigned char* in, std::size_t size);
    void Flush();
    // Whether the bytes held for the next block hold a NUL, which ends the text.
    bool HoldsNul();

    std::function<void(std::string_view)> write_;
    std::unique_ptr<char[]> out_;
    std::size_t used_ = 0;
    // The bytes of the last piece that lacked the byte after them, with room for that byte.
    unsigned char held_[kBlock + 16];
    std::size_t heldSize_ = 0;
    // Carried from one block to the next: whether its first byte is the second byte of a
    // character, and whether the byte before it was a CR, 0x81, or the end of a blank.
    std::uint64_t secondByte_ = 0;
    std::uint64_t afterCr_ = 0;
    std::uint64_t after81_ = 0;
    std::uint64_t afterBlank_ = 0;
    Last last_ = Last::nothing;
    bool lastBreakAfterBlank_ = false;  // the last line break followed a blank
    bool ended_ = false;
};

}  // namespace tovalune
