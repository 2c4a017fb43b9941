#pragma once
// The reading rules of the tool's text files, over bytes that arrive in pieces: the text ends at
// the first NUL byte; CR LF, a lone CR and a lone LF each end a line; a break at the very end adds
// no empty last line. The rules hold for Shift-JIS and for UTF-8 alike, in which these three bytes
// never stand inside a character.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tovalune {

class LineSplitter {
  public:
    // line receives each line in turn; the view lasts only for the call.
    explicit LineSplitter(std::function<void(std::string_view)> line) : line_(std::move(line)) {}

    // Returns false once the text has ended at a NUL byte; later pieces are then to be dropped.
    // A CR at the end of one piece may be the first half of a CR LF whose LF opens the next.
    bool Feed(std::string_view piece);

    // Hands on the text after the last break; a break at the very end leaves nothing.
    void Finish();

  private:
    std::function<void(std::string_view)> line_;
    std::string pending_;
    bool afterCr_ = false;
};

}  // namespace tovalune
