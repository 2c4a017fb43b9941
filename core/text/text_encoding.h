#pragma once
// The encodings in which lists and templates arrive, their marks, and the conversions between a
// line's Unicode form (UTF-8) and its Shift-JIS form.
//
// Shift-JIS is the tool's working form: every line that reaches the editor or the UST builder is
// Shift-JIS. A UTF-8 or UTF-16 text is read as UTF-8 lines, each converted to Shift-JIS by the
// code-page-932 codec (Windows' choices, the JIS-style one-way characters included).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/sjis_string.h"
#include "core/text/text_fault.h"
#include "core/text/tovalune_error.h"

namespace tovalune {

// The encoding a text was read in; a text written back in it gets the same mark.
enum class TextEncoding { shiftJis, utf8, utf8WithMark, utf16le, utf16be };

// What the user asks for: automatic detection, Shift-JIS bytes as they are, or UTF-8 (a mark is
// then optional and dropped).
enum class EncodingChoice { automatic, shiftJis, utf8 };

// A text that cannot be read in its encoding, or holds a character that Shift-JIS lacks. The
// message (see TextFaultMessage) names the file, the line (1-based) and the character or byte.
class TextDecodeError : public TovaluneError {
  public:
    TextDecodeError(const TextFault& fault, std::string file, std::size_t line);
    const TextFault& Fault() const { return fault_; }
    const std::string& File() const { return file_; }
    std::size_t Line() const { return line_; }

  private:
    TextFault fault_;
    std::string file_;
    std::size_t line_;
};

// The bytes that open a text in encoding: EF BB BF, FF FE, FE FF, or none.
std::string_view EncodingMark(TextEncoding encoding);

// The encoding that a mark at the start of head gives (the first bytes of a text), and the mark's
// length through markSize; Shift-JIS with markSize 0 when head opens with no mark.
TextEncoding EncodingOfMark(std::string_view head, std::size_t& markSize);

// The Shift-JIS form of a UTF-8 line. When offsets is given, it receives for every byte index of
// the result that begins a character (and for the result's end) the index in utf8 where that
// character begins; other entries are unspecified. Throws TextDecodeError naming file and line
// for bytes that are not UTF-8 and for a character without a Shift-JIS form.
SjisString Utf8LineToSjis(std::string_view utf8, const std::string& file, std::size_t line,
                          std::vector<std::uint32_t>* offsets = nullptr);

// Writes the bytes of valid UTF-8 text in encoding, which is not Shift-JIS, to out and returns
// the end of what it wrote; out has room for twice utf8.size() bytes. UTF-8 is copied; no mark
// is written.
char* PutInEncoding(TextEncoding encoding, std::string_view utf8, char* out);

}  // namespace tovalune
