#pragma once
// Reading a list or a template in whatever encoding it came in, line by line.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/text_encoding.h"

namespace tovalune {

// Bytes read in order from somewhere: a file, standard input.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into buffer and returns how many; 0 only at the end. Throws the
    // source's own error when the bytes cannot be read (FileOpenError for the sources of
    // core/files/file_source.h).
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Goes back to where reading started and returns true, or returns false and stays where it is
    // when the source cannot go back (a pipe, a terminal).
    virtual bool Rewind() = 0;
};

// A text read line by line in whatever encoding it came in. The encoding follows choice:
//   automatic: a mark EF BB BF, FF FE or FE FF gives UTF-8 or UTF-16 (LE, BE); without one, bytes
//     that are UTF-8 as a whole and hold a byte of 0x80 or more are UTF-8; anything else is
//     Shift-JIS. The bytes read to decide are held, up to the first one that UTF-8 forbids (the
//     first kana of a Shift-JIS list); past 4 MiB a source that can rewind is read through and
//     rewound instead, and any other is held whole.
//   shiftJis: the bytes as they are, a mark included. utf8: UTF-8, an EF BB BF mark dropped.
class TextReader {
  public:
    // Chooses the encoding, reading as far as that takes. name is the file as the user gave it,
    // for messages. FileOpenError from the source passes through.
    TextReader(ByteSource& source, EncodingChoice choice, std::string name);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    TextEncoding Encoding() const { return encoding_; }
    const std::string& Name() const { return name_; }

    // Reads the rest of the text and hands each line to line in turn, by the reading rules applied
    // to its characters (U+0000 ends the text; CR LF, CR and LF end a line; a final break adds no
    // empty line). Shift-JIS lines are handed on as read; UTF-8 and UTF-16 lines as UTF-8 without
    // the mark, whose validity and Shift-JIS form the caller checks with Utf8LineToSjis. Throws
    // TextDecodeError naming the file and the line for UTF-16 that is not whole (a lone
    // surrogate, an odd last byte); FileOpenError from the source and exceptions from line pass
    // through. Call it once.
    void ReadLines(const std::function<void(std::string_view)>& line);

    // For a Shift-JIS text, in place of ReadLines: hands the rest of its bytes to piece in turn as
    // they are read, none of the reading rules applied, until piece returns false or the bytes
    // end. Throws std::logic_error for a text in another encoding; FileOpenError from the source
    // and exceptions from piece pass through. Call it once.
    void ReadBytes(const std::function<bool(std::string_view)>& piece);

  private:
    class PieceReader;
    std::unique_ptr<PieceReader> reader_;
    std::string name_;
    TextEncoding encoding_;
};

}  // namespace tovalune
