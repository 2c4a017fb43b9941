#pragma once
// Cleaning a Shift-JIS list straight from its bytes as read, many bytes at a time.

#include <functional>
#include <memory>
#include <string_view>

namespace tovalune {

// Reads a Shift-JIS list's bytes, in pieces of any size as they arrive, and writes the bytes that
// CleanList would give for the lines they hold (see CleanLine), CR LF after every line. The
// reading rules are applied here, as LineSplitter applies them (the text ends at the first NUL;
// CR LF, CR and LF each end a line; a break at the very end adds no empty line). Where the
// processor has SSE2 (every x86-64), no line is ever cut out and handed on: the bytes are scanned
// 64 at a time, whatever the lines' lengths; elsewhere the lines are cleaned one by one as
// ListCleaner cleans them. Memory stays the same whatever the list's size, but for the longest
// line where lines are cut out.
class SjisTextCleaner {
  public:
    // write receives the result in order, in large pieces; an exception from it passes through.
    explicit SjisTextCleaner(std::function<void(std::string_view)> write);
    ~SjisTextCleaner();
    SjisTextCleaner(const SjisTextCleaner&) = delete;
    SjisTextCleaner& operator=(const SjisTextCleaner&) = delete;

    // The next piece of the list. Returns false once the text has ended at a NUL byte; later
    // pieces are then ignored.
    bool Feed(std::string_view piece);
    // Cleans what is still held and writes the rest of the result; call it once, after the last
    // piece.
    void Finish();

  private:
    // The processor's way of cleaning: one source for processors with SSE2, one for the others,
    // chosen by the build.
    class Scanner;
    std::unique_ptr<Scanner> scanner_;
};

}  // namespace tovalune
