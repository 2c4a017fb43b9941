#pragma once
// Reading a list or a template in whatever encoding it came in, line by line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/lifetime_bound.h"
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

// How far the bytes after a NUL are read, to count them.
inline constexpr std::uint64_t kMostCountedAfterNul = std::uint64_t{1} << 20;

// A text that ended at a NUL (U+0000) with more after it: the line the NUL stands in (1-based)
// and how many bytes of the source came after it, none of them read as text; past
// kMostCountedAfterNul, that many and more.
struct TextAfterNul {
    std::size_t line;
    std::uint64_t bytes;
    bool more;  // the source held more than bytes after the NUL
};

// A text read line by line in the encoding that choice gives it.
// - automatic: a mark EF BB BF, FF FE or FE FF gives UTF-8 or UTF-16 (LE, BE). Without one the
//   text ends at its first NUL, and bytes that are UTF-8 as a whole and hold a byte of 0x80 or
//   more are UTF-8; anything else is Shift-JIS.
// - automatic holds the bytes read to decide, up to the first one UTF-8 forbids (the first kana
//   of a Shift-JIS list). Past 4 MiB a source that can rewind is read through (up to a NUL) and
//   rewound instead; on one that cannot (a pipe) a text all ASCII so far is left undecided and
//   read on without holding its bytes, ASCII being the same in both (see Encoding), and any other
//   is held on.
// - shiftJis: the bytes as they are, a mark included. utf8: UTF-8, an EF BB BF mark dropped.
// - Throws FileOpenError naming the file, with the reason that memory ran out, when a line or the
//   bytes held do not fit in memory.
class TextReader {
  public:
    // Chooses the encoding, reading as far as that takes. name is the file as the user gave it,
    // for messages. FileOpenError from the source passes through.
    TextReader(ByteSource& source TOVALUNE_LIFETIME_BOUND, EncodingChoice choice, std::string name);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The encoding of the lines read so far. While the text is undecided (!EncodingSettled()) it
    // is shiftJis, and it turns utf8 during ReadLines, before the first line that is not all
    // ASCII is handed on, when the rest of the text is UTF-8; every line before that is ASCII,
    // which reads the same in both. Final once ReadLines returns.
    TextEncoding Encoding() const { return encoding_; }
    // False while the choice of encoding waits for a byte not yet read.
    bool EncodingSettled() const;
    const std::string& Name() const { return name_; }

    // Reads the rest of the text and hands each line to line in turn; call it once.
    // - The reading rules apply to the characters: U+0000 ends the text; CR LF, CR and LF end a
    //   line; a final break adds no empty line.
    // - Shift-JIS lines go on as read; UTF-8 and UTF-16 ones as UTF-8 without the mark, whose
    //   validity and Shift-JIS form the caller checks with Utf8LineToSjis (or reads through
    //   ReadSjisLines).
    // - Nothing is held but the line being cut out and what the choice of encoding holds.
    // - Throws TextDecodeError naming the file and the line for UTF-16 that is not whole (a lone
    //   surrogate, an odd last byte); FileOpenError from the source and exceptions from line
    //   pass through.
    void ReadLines(const std::function<void(std::string_view)>& line);

    // For a text known to be Shift-JIS (settled), in place of ReadLines: hands the rest of its
    // bytes to piece in turn as they are read, none of the reading rules applied, until piece
    // returns false or the bytes end. Throws std::logic_error for any other text; FileOpenError
    // from the source and exceptions from piece pass through. Call it once.
    void ReadBytes(const std::function<bool(std::string_view)>& piece);

    // Once ReadLines or ReadBytes has returned: where the text ended at a NUL that more bytes
    // followed (the source is read on to count them, up to kMostCountedAfterNul), so that a caller
    // can say what was left out; none when the text held no NUL or nothing after its first.
    const std::optional<TextAfterNul>& IgnoredAfterNul() const { return afterNul_; }

  private:
    class PieceReader;
    void SplitLines(const std::function<void(std::string_view)>& line);
    // Records that the text ended at a NUL on line, textBytes of the source (the mark included)
    // having been read as text, the NUL with them.
    void EndedAtNul(std::size_t line, std::uint64_t textBytes);

    std::unique_ptr<PieceReader> reader_;
    std::string name_;
    TextEncoding encoding_ = TextEncoding::shiftJis;
    std::optional<TextAfterNul> afterNul_;
};

// Reads the rest of the text as ReadLines does and hands each line to line in its Shift-JIS form
// with its number (1-based): Shift-JIS lines as read, the others converted by Utf8LineToSjis,
// which throws TextDecodeError naming the file and the line. The one way lists are read line by
// line, so that a list of any length costs no more memory than its longest line.
void ReadSjisLines(TextReader& reader,
                   const std::function<void(std::string_view, std::size_t)>& line);

// The same, each line handed on also as it was read when the text is not Shift-JIS (its UTF-8,
// for showing the line in the list's own characters), or as empty when it is.
void ReadSjisLinesKeepingUtf8(
    TextReader& reader,
    const std::function<void(std::string_view sjis, std::string_view utf8, std::size_t)>& line);

}  // namespace tovalune
